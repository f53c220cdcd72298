#include "DirectPresenter.h"

#include <QGuiApplication>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace telvo {

namespace {

// The server's pixel layout for a depth must be what QImage::Format_RGB32 is
// in memory on this machine: 32 bits a pixel, blue in the lowest byte.
bool serverTakesRgb32(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool thirtyTwoBits = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == screen->root_depth)
            thirtyTwoBits = f.data->bits_per_pixel == 32;
    }
    if (!thirtyTwoBits)
        return false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != screen->root_depth)
            continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id != screen->root_visual)
                continue;
            return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000 &&
                   v.data->green_mask == 0x00ff00 && v.data->blue_mask == 0x0000ff;
        }
    }
    return false;
}

} // namespace

DirectPresenter& DirectPresenter::instance()
{
    // Never destroyed: pictures in its blocks may outlive everything else.
    static DirectPresenter* const presenter = new DirectPresenter;
    return *presenter;
}

void DirectPresenter::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started)
        return;
    m_started = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !connectToServer()) {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
    m_available = m_connection != nullptr;
}

bool DirectPresenter::available() const
{
    return m_available.load();
}

bool DirectPresenter::connectToServer()
{
    // The program's own connection is Qt's; the presenter keeps one of its
    // own to the same display, so that its requests and errors never mix
    // with Qt's event stream.
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (!m_connection || xcb_connection_has_error(m_connection))
        return false;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(m_connection, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem || !serverTakesRgb32(setup, screens.data))
        return false;
    m_depth = screens.data->root_depth;
    m_gc = xcb_generate_id(m_connection);
    const uint32_t noExposures = 0;
    xcb_generic_error_t* error = xcb_request_check(
        m_connection, xcb_create_gc_checked(m_connection, m_gc, screens.data->root,
                                            XCB_GC_GRAPHICS_EXPOSURES, &noExposures));
    if (error) {
        std::free(error);
        return false;
    }
    return true;
}

uint8_t* DirectPresenter::allocate(size_t bytes)
{
    if (uint8_t* shared = allocateShared(bytes))
        return shared;
    return PixelBuffers::heap().allocate(bytes);
}

uint8_t* DirectPresenter::allocateShared(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_connection || m_sharingRefused || bytes == 0)
        return nullptr;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return nullptr;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    // The server maps the block read-only; once it has, the block is marked
    // for removal, so that it goes with the last of the two mappings even if
    // this process ends abruptly.
    const uint32_t segment = xcb_generate_id(m_connection);
    xcb_generic_error_t* error = xcb_request_check(
        m_connection, xcb_shm_attach_checked(m_connection, segment, uint32_t(id), 1));
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        // A server elsewhere (or one that may not map this process's memory)
        // refuses every block: the pictures go through the widgets from now on.
        std::free(error);
        m_sharingRefused = true;
        m_available = false;
        shmdt(address);
        return nullptr;
    }
    auto* buffer = static_cast<uint8_t*>(address);
    m_blocks[buffer] = SharedBlock{bytes, segment};
    return buffer;
}

void DirectPresenter::release(uint8_t* buffer)
{
    if (!buffer)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_blocks.find(buffer);
        if (it != m_blocks.end()) {
            // The server finishes every request sent before the detach.
            xcb_shm_detach(m_connection, it->second.segment);
            xcb_flush(m_connection);
            m_waitingPictures = 0;
            m_blocks.erase(it);
            shmdt(buffer);
            return;
        }
    }
    PixelBuffers::heap().release(buffer);
}

bool DirectPresenter::accepts(unsigned long window, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_connection || window == 0 || width <= 0 || height <= 0)
        return false;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        m_connection, xcb_get_geometry(m_connection, xcb_drawable_t(window)), nullptr);
    if (!geometry)
        return false;
    const bool fits =
        geometry->depth == m_depth && geometry->width == width && geometry->height == height;
    std::free(geometry);
    return fits;
}

bool DirectPresenter::present(unsigned long window, const QImage& picture)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_connection || picture.isNull() || picture.format() != QImage::Format_RGB32 ||
        picture.bytesPerLine() % 4 != 0)
        return false;
    const uint8_t* bits = picture.constBits();
    auto it = m_blocks.upper_bound(bits);
    if (it == m_blocks.begin())
        return false;
    --it;
    const size_t offset = size_t(bits - it->first);
    const size_t used = size_t(picture.bytesPerLine()) * size_t(picture.height());
    if (offset + used > it->second.bytes)
        return false;
    xcb_shm_put_image(m_connection, xcb_drawable_t(window), m_gc,
                      uint16_t(picture.bytesPerLine() / 4), uint16_t(picture.height()), 0, 0,
                      uint16_t(picture.width()), uint16_t(picture.height()), 0, 0, m_depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, it->second.segment, uint32_t(offset));
    if (++m_waitingPictures >= kMaxWaitingPictures)
        send(lock);
    return true;
}

void DirectPresenter::sendPending()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    send(lock);
}

void DirectPresenter::send(std::unique_lock<std::mutex>& lock)
{
    if (!m_connection || m_waitingPictures == 0)
        return;
    m_waitingPictures = 0;
    drainErrors();
    lock.unlock();
    // The write wakes the server, which may take this thread's processor at
    // once: the other workers go on presenting meanwhile (xcb orders the
    // requests itself).
    xcb_flush(m_connection);
}

void DirectPresenter::drainErrors()
{
    // A window that went between the check and the request answers with an
    // error; nothing else comes on this connection. Dropping them keeps the
    // connection's queue empty. They are read from the socket when a send
    // finds them there (xcb waits for the socket to take the requests and reads
    // what came meanwhile): looking for them costs no call into the kernel.
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection))
        std::free(event);
}

int DirectPresenter::sharedBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_blocks.size());
}

} // namespace telvo
