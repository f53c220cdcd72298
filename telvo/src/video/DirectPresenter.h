// Puts finished pictures straight onto a play window's native X11 window.
//
// The scaler's last pass writes a window's picture into memory the X server
// shares with this process (MIT-SHM); presenting it is then one request, and
// the server's copy into the window is the only copy after scaling. Drawn
// through the widget instead, the picture is copied into the top-level
// window's backing store and from there to the server once more.
//
// Used only where the program shows on an X server on this machine (the xcb
// platform with shared memory); everywhere else (offscreen, another
// platform, a remote display) the presenter stays unavailable, its pixel
// buffers are plain heap blocks and every picture goes through the widget.
//
// The presenter lives as long as the process, as the heap's pixel buffers
// do: a widget may hold a picture after the library has been let go.
#pragma once

#include "FrameScaler.h"

#include <QImage>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

struct xcb_connection_t;

namespace telvo {

class DirectPresenter : public PixelBuffers
{
public:
    static DirectPresenter& instance();

    // GUI thread. Connects to the X server the program shows on, once.
    void start();
    // Whether pictures can be put onto the server's windows from shared memory.
    bool available() const;

    // PixelBuffers: blocks the server shares while available, else heap
    // blocks. Any thread.
    uint8_t* allocate(size_t bytes) override;
    void release(uint8_t* buffer) override;

    // Whether `window` (an X window id) is a window of this server that
    // takes the presenter's pictures as they are: the screen's depth and a
    // size of `width` x `height` pixels. One round trip; ask again when the
    // window or its size changed.
    bool accepts(unsigned long window, int width, int height);

    // Puts `picture` at the window's top left corner. False, with nothing
    // sent, when the picture's pixels are not in a shared block (the caller
    // then draws it the usual way). The request waits in the connection's
    // buffer for sendPending(), or until a few pictures are waiting: one
    // write (and one wake-up of the server) carries a burst of pictures.
    bool present(unsigned long window, const QImage& picture);
    // Sends the pictures waiting since the last send and drops the errors
    // the server answered meanwhile. Any thread; the decode workers call it
    // before they rest.
    void sendPending();

    // Shared blocks held at the moment (for tests).
    int sharedBlocks() const;

private:
    DirectPresenter() = default;
    ~DirectPresenter() override = default;
    bool connectToServer();
    uint8_t* allocateShared(size_t bytes); // null where no shared block is to be had
    void drainErrors();
    // Sends the pictures waiting; m_mutex held by `lock`, let go for the write.
    void send(std::unique_lock<std::mutex>& lock);

    // Pictures put but not yet sent before present() sends them itself:
    // a worker with a long queue does not hold the first ones back for long.
    static constexpr int kMaxWaitingPictures = 8;

    struct SharedBlock
    {
        size_t bytes = 0;
        uint32_t segment = 0;
    };

    mutable std::mutex m_mutex;
    bool m_started = false;
    xcb_connection_t* m_connection = nullptr; // null until started on a usable server
    bool m_sharingRefused = false;            // the server would not map a block
    std::atomic<bool> m_available{false};     // connected, and sharing not refused
    uint32_t m_gc = 0;
    uint8_t m_depth = 0;
    int m_waitingPictures = 0; // put since the last send
    std::map<const uint8_t*, SharedBlock> m_blocks;
};

} // namespace telvo
