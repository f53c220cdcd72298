/*
 * Plays the answering side of a device search over one non-blocking loopback UDP socket. Requests
 * read from it leave their id and sender in atomics, and answer() sends to whatever these hold at
 * that moment, so flood threads turn to a newer search without restarting. The threads also share
 * the counter that numbers the devices, so no two of them take the same number. Nothing can be
 * answered before a first request has been read.
 */
#include "SearchFlooder.h"

#include <QByteArray>
#include <QtGlobal>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace kova::wire;

namespace {

// Monotonic, so a change of the system's clock neither shortens nor stretches a wait or a flood.
int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

SearchFlooder::SearchFlooder()
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    // The port is still 0 from the memset, so the kernel picks a free one; getsockname then tells
    // which.
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(addr.sin_port);
}

SearchFlooder::~SearchFlooder()
{
    // The threads use the socket, so they must be joined before it is closed.
    stop();
    if (m_fd >= 0)
        ::close(m_fd);
}

void SearchFlooder::pointLibraryHere() const
{
    qputenv("TELVO_SEARCH_PORT", QByteArray::number(m_port));
    qputenv("TELVO_SEARCH_ADDRESSES", "127.0.0.1");
}

// Drains the socket until recvfrom has nothing more, so of several waiting requests the last valid
// one wins. Datagrams that don't decode as a search request are skipped and don't count as one.
bool SearchFlooder::readRequests()
{
    bool got = false;
    uint8_t buf[2048];
    for (;;) {
        sockaddr_in from;
        socklen_t len = sizeof(from);
        const ssize_t n =
            ::recvfrom(m_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0)
            return got;
        FrameView frame;
        std::string error;
        SearchRequest req;
        if (!decodeDatagram(buf, size_t(n), frame, error) ||
            frame.type != uint16_t(MessageType::SearchRequest) ||
            !decode(frame.payload, frame.size, req))
            continue;
        // Only loopback peers are ever answered.
        if ((ntohl(from.sin_addr.s_addr) >> 24) != 127)
            continue;
        m_clientAddress = from.sin_addr.s_addr;
        m_clientPort = from.sin_port;
        m_searchId = req.searchId;
        got = true;
    }
}

bool SearchFlooder::waitForRequest(int timeoutMs)
{
    const int64_t deadline = steadyMs() + timeoutMs;
    for (;;) {
        if (readRequests())
            return true;
        const int64_t left = deadline - steadyMs();
        if (left <= 0)
            return false;
        // Any datagram ends the poll, also one that readRequests() rejects; the loop then waits
        // only for the time left.
        pollfd p{m_fd, POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
}

DeviceIdentity SearchFlooder::floodDevice(uint64_t n)
{
    char serial[32];
    std::snprintf(serial, sizeof(serial), "FLOOD%08X", unsigned(n & 0xffffffffu));
    char mac[32];
    std::snprintf(mac, sizeof(mac), "02:00:%02X:%02X:%02X:%02X", unsigned(n >> 24) & 0xff,
                  unsigned(n >> 16) & 0xff, unsigned(n >> 8) & 0xff, unsigned(n) & 0xff);
    char ip[32];
    std::snprintf(ip, sizeof(ip), "127.%u.%u.%u", unsigned(100 + (n >> 16) % 100),
                  unsigned(n >> 8) & 0xff, unsigned(n & 0xff) | 1u);
    DeviceIdentity d;
    d.serial = serial;
    d.mac = mac;
    d.name = std::string("Flood ") + serial;
    d.ip = ip;
    d.mask = "255.0.0.0";
    d.gateway = "127.0.0.1";
    d.tcpPort = 34567;
    d.httpPort = 80;
    d.localChannels = 1;
    return d;
}

bool SearchFlooder::answer(const DeviceIdentity& identity, int32_t searchIdDelta)
{
    // Port 0 stands for no request read so far.
    if (m_clientPort.load() == 0)
        return false;
    SearchResponse resp;
    // Unsigned arithmetic wraps, so a delta of -1 gives the id before, and 0xffffffff for id 0.
    resp.searchId = m_searchId.load() + uint32_t(searchIdDelta);
    resp.identity = identity;
    const std::vector<uint8_t> frame = frameOf(MessageType::SearchResponse, 0, resp);
    sockaddr_in to;
    std::memset(&to, 0, sizeof(to));
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = m_clientAddress.load();
    to.sin_port = m_clientPort.load();
    return ::sendto(m_fd, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&to),
                    sizeof(to)) == ssize_t(frame.size());
}

void SearchFlooder::start(int threads, int durationMs, uint64_t maxAnswers)
{
    // Joins the threads of an earlier flood first; only then may the stop flag be cleared, or they
    // could miss it.
    stop();
    m_stopping = false;
    const int64_t deadline = steadyMs() + durationMs;
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this, deadline, maxAnswers] { flood(deadline, maxAnswers); });
}

void SearchFlooder::stop()
{
    m_stopping = true;
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
}

void SearchFlooder::flood(int64_t deadlineMs, uint64_t maxAnswers)
{
    while (!m_stopping.load() && steadyMs() < deadlineMs) {
        readRequests(); // follow a new search
        // The stop flag and deadline are looked at once per batch of 64, so a flood can run
        // slightly past them.
        for (int i = 0; i < 64; ++i) {
            const uint64_t n = m_next.fetch_add(1);
            if (n >= maxAnswers)
                return;
            if (!answer(floodDevice(n)))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else
                m_sent.fetch_add(1);
        }
    }
}
