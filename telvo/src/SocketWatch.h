// The sockets the network thread waits on, kept in one epoll set: a socket is
// handed to the kernel once and again only when what it waits for changes,
// and a wait costs the sockets that have something to say, not every socket
// of every device on each wake-up (as poll() does).
//
// Each socket is watched under a key (a device, or one of the engine's own
// sockets) with its generation: a socket closed and opened again under the
// same key may get the same number, and a wait's answer names the socket it
// is for, so that the caller acts only on the socket it still has.
//
// Sockets are closed before they are forgotten (closing takes a socket out
// of the set); set() with a new number or generation, or forget(), assumes
// that the key's earlier socket is closed. Should a copy of it outlive the
// close for a moment (a child process between fork and exec), what the
// kernel still reports of it is not taken for the key's new socket.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace telvo {

class SocketWatch
{
public:
    struct Ready
    {
        long key = 0;
        int fd = -1;
        uint32_t generation = 0;
        short revents = 0; // poll()'s flags: POLLIN, POLLOUT, POLLERR, POLLHUP
    };

    SocketWatch() = default;
    ~SocketWatch();
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    // False when the kernel gives no epoll set.
    bool open();
    void close();

    // The key's socket waits for `events` (POLLIN, POLLOUT); fd -1: the key has
    // none. Calls the kernel only when something changed.
    void set(long key, int fd, uint32_t generation, short events);
    void forget(long key);

    // Waits up to timeoutMs (0: not at all) for the watched sockets; `ready`
    // gets those that have something, as they were watched when the wait
    // ended. False on an error other than an interrupting signal.
    bool wait(int timeoutMs, std::vector<Ready>& ready);

    // Calls into the kernel to change the set so far (for tests).
    int changes() const { return m_changes; }

private:
    struct Watched
    {
        int fd = -1;
        uint32_t generation = 0;
        short events = 0;
        uint64_t serial = 0; // what the kernel names it by
    };
    int m_epoll = -1;
    std::map<long, Watched> m_watched;
    std::map<uint64_t, long> m_keys; // serial -> key
    uint64_t m_lastSerial = 0;
    std::vector<uint8_t> m_events; // room for the kernel's answer
    int m_changes = 0;
};

} // namespace telvo
