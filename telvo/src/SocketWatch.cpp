#include "SocketWatch.h"

#include <cerrno>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace telvo {

namespace {

// Sockets answered by one wait; more wait for the next one.
constexpr int kMaxReady = 128;

uint32_t epollEvents(short events)
{
    return ((events & POLLIN) ? uint32_t(EPOLLIN) : 0u) |
           ((events & POLLOUT) ? uint32_t(EPOLLOUT) : 0u);
}

short pollEvents(uint32_t events)
{
    return static_cast<short>(
        ((events & EPOLLIN) ? POLLIN : 0) | ((events & EPOLLOUT) ? POLLOUT : 0) |
        ((events & EPOLLERR) ? POLLERR : 0) | ((events & EPOLLHUP) ? POLLHUP : 0));
}

} // namespace

SocketWatch::~SocketWatch()
{
    close();
}

bool SocketWatch::open()
{
    if (m_epoll >= 0)
        return true;
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_events.resize(sizeof(epoll_event) * kMaxReady);
    return m_epoll >= 0;
}

void SocketWatch::close()
{
    if (m_epoll >= 0)
        ::close(m_epoll);
    m_epoll = -1;
    m_watched.clear();
    m_keys.clear();
}

void SocketWatch::set(long key, int fd, uint32_t generation, short events)
{
    if (fd < 0) {
        forget(key);
        return;
    }
    const auto found = m_watched.find(key);
    const bool sameSocket = found != m_watched.end() && found->second.fd == fd &&
                            found->second.generation == generation;
    if (sameSocket && found->second.events == events)
        return;
    Watched w{fd, generation, events, sameSocket ? found->second.serial : ++m_lastSerial};
    if (!sameSocket)
        forget(key);
    epoll_event e{};
    e.events = epollEvents(events);
    e.data.u64 = w.serial;
    ++m_changes;
    // A socket new to the set: the key's earlier one is closed, and closing
    // took it out of the set, even where the new one has its number.
    int rc = epoll_ctl(m_epoll, sameSocket ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &e);
    if (rc != 0 && errno == EEXIST)
        rc = epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &e);
    if (rc != 0 && errno == ENOENT)
        rc = epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
    if (rc != 0) {
        forget(key); // tried again on the next set()
        return;
    }
    m_watched[key] = w;
    m_keys[w.serial] = key;
}

void SocketWatch::forget(long key)
{
    const auto it = m_watched.find(key);
    if (it == m_watched.end())
        return;
    m_keys.erase(it->second.serial);
    m_watched.erase(it);
}

bool SocketWatch::wait(int timeoutMs, std::vector<Ready>& ready)
{
    ready.clear();
    auto* events = reinterpret_cast<epoll_event*>(m_events.data());
    const int n = epoll_wait(m_epoll, events, kMaxReady, timeoutMs);
    if (n < 0)
        return errno == EINTR;
    for (int i = 0; i < n; ++i) {
        const auto key = m_keys.find(events[i].data.u64);
        if (key == m_keys.end())
            continue; // a socket forgotten since, or one the key had before
        const Watched& w = m_watched.at(key->second);
        ready.push_back({key->second, w.fd, w.generation, pollEvents(events[i].events)});
    }
    return true;
}

} // namespace telvo
