/*
 * Changes the size of the X screen during a test, over an xcb connection of its own, and puts it
 * back when the object goes. The constructor records the starting size; resizeTo() lets apply()
 * switch the server, then waits until Qt has noticed too. A root of 0 means there is no usable
 * screen: resizeTo() then returns false and the destructor restores nothing. Modes created on the
 * way are remembered, so that the destructor can remove them.
 */
#include "ScreenResize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb hands out replies allocated with malloc, so they go back through free(), not delete.
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Takes over the error and frees it, so the caller must not touch it afterwards. A null error, as
// when the connection broke and no answer came, is shown as -1.
QString errorText(const char* step, xcb_generic_error_t* error)
{
    const QString text = QStringLiteral("RandR: %1 failed (X error %2)")
                             .arg(QLatin1String(step))
                             .arg(error ? error->error_code : -1);
    std::free(error);
    return text;
}

} // namespace

ScreenResize::ScreenResize()
{
    m_connection = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, so the state is asked for here and the
    // destructor can disconnect in either case.
    if (xcb_connection_has_error(m_connection)) {
        fail(QStringLiteral("no X server"));
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    Reply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
        m_connection, xcb_randr_query_version(m_connection, 1, 2), nullptr));
    if (!screen || !version || (version->major_version == 1 && version->minor_version < 2)) {
        fail(QStringLiteral("the X server has no RandR 1.2"));
        return;
    }
    // Set only after both checks, as a root other than 0 is what permits resizing.
    m_root = screen->root;
    m_original = m_current = QSize(screen->width_in_pixels, screen->height_in_pixels);
    m_originalMillimetres = QSize(screen->width_in_millimeters, screen->height_in_millimeters);
}

ScreenResize::~ScreenResize()
{
    // The old size comes back first: the server refuses to destroy a mode that a CRTC or an output
    // still uses. For the same reason each mode is taken off the outputs before it is destroyed.
    if (m_root != 0 && m_current != m_original && !resizeTo(m_original))
        qWarning().noquote() << "The screen was left at" << m_current << ":" << m_error;
    for (const quint32 mode : qAsConst(m_madeModes)) {
        for (const quint32 output : qAsConst(m_outputs))
            xcb_randr_delete_output_mode(m_connection, output, mode);
        xcb_randr_destroy_mode(m_connection, mode);
    }
    // A round trip: the server has taken the requests before the connection ends.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    xcb_disconnect(m_connection);
}

// Returns false in every case, so that callers can store the text and leave in one statement.
bool ScreenResize::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool ScreenResize::resizeTo(const QSize& size)
{
    if (m_root == 0)
        return false;
    // Taken as the screen's size before it is applied: a change that fails halfway
    // (the CRTC set, the screen not) is still undone at the end.
    m_current = size;
    if (!apply(size))
        return false;
    // Qt learns of the change through its own connection, so its events must be processed before
    // QScreen shows the new size; this waits up to ten seconds.
    const bool seen = QTest::qWaitFor(
        [size] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen && screen->geometry().size() == size;
        },
        10000);
    return seen || fail(QStringLiteral("the application's screen did not become %1 x %2")
                            .arg(size.width())
                            .arg(size.height()));
}

bool ScreenResize::apply(const QSize& size)
{
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            m_connection, xcb_randr_get_screen_resources_current(m_connection, m_root), &error));
    if (!resources)
        return fail(errorText("GetScreenResourcesCurrent", error));

    // The CRTC that shows the screen.
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    xcb_randr_crtc_t crtc = 0;
    Reply<xcb_randr_get_crtc_info_reply_t> crtcInfo;
    for (int i = 0; i < xcb_randr_get_screen_resources_current_crtcs_length(resources.get()); ++i) {
        crtcInfo.reset(xcb_randr_get_crtc_info_reply(
            m_connection,
            xcb_randr_get_crtc_info(m_connection, crtcs[i], resources->config_timestamp), nullptr));
        if (crtcInfo && crtcInfo->mode != XCB_NONE) {
            crtc = crtcs[i];
            break;
        }
    }
    if (crtc == 0)
        return fail(QStringLiteral("RandR: no CRTC shows the screen"));
    // This list lies inside crtcInfo's memory and is used again for SetCrtcConfig, so crtcInfo has
    // to live until then. m_outputs is a copy that outlasts the call.
    const xcb_randr_output_t* outputs = xcb_randr_get_crtc_info_outputs(crtcInfo.get());
    const int outputCount = xcb_randr_get_crtc_info_outputs_length(crtcInfo.get());
    m_outputs = QVector<quint32>(outputs, outputs + outputCount);

    // A mode of the size: the server's own, or one made for it.
    xcb_randr_mode_t mode = XCB_NONE;
    const xcb_randr_mode_info_t* modes =
        xcb_randr_get_screen_resources_current_modes(resources.get());
    for (int i = 0; i < xcb_randr_get_screen_resources_current_modes_length(resources.get()); ++i)
        if (modes[i].width == size.width() && modes[i].height == size.height())
            mode = modes[i].id;
    if (mode == XCB_NONE) {
        const QByteArray name =
            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toLatin1();
        xcb_randr_mode_info_t info{};
        info.width = uint16_t(size.width());
        info.height = uint16_t(size.height());
        // No blanking: the totals equal the visible size, so a clock of width x height x 60 gives
        // 60 frames a second. For 1280x720 that is 55296000.
        info.htotal = info.width;
        info.vtotal = info.height;
        info.dot_clock = uint32_t(size.width()) * uint32_t(size.height()) * 60;
        info.name_len = uint16_t(name.size());
        Reply<xcb_randr_create_mode_reply_t> made(xcb_randr_create_mode_reply(
            m_connection,
            xcb_randr_create_mode(m_connection, m_root, info, uint32_t(name.size()), name.data()),
            &error));
        if (!made)
            return fail(errorText("CreateMode", error));
        mode = made->mode;
        // Remembered before the outputs get it, so the destructor also removes a mode that an
        // output refused.
        m_madeModes.append(mode);
        for (int i = 0; i < outputCount; ++i)
            if ((error = xcb_request_check(m_connection, xcb_randr_add_output_mode_checked(
                                                             m_connection, outputs[i], mode))))
                return fail(errorText("AddOutputMode", error));
    }

    // The CRTC always lies inside the screen: the screen grows before it and shrinks
    // after it.
    auto setScreenSize = [this, &error](const QSize& pixels) {
        // The millimetres are scaled from the original size, which keeps the dots per inch about
        // the same: 338 mm at 1280 pixels become 507 mm at 1920.
        error = xcb_request_check(
            m_connection,
            xcb_randr_set_screen_size_checked(
                m_connection, m_root, uint16_t(pixels.width()), uint16_t(pixels.height()),
                uint32_t(m_originalMillimetres.width() * pixels.width() / m_original.width()),
                uint32_t(m_originalMillimetres.height() * pixels.height() / m_original.height())));
        return error == nullptr;
    };
    Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), &error));
    if (!root)
        return fail(errorText("GetGeometry", error));
    // Asked of the server, because m_current already holds the size being set. The room covers
    // both sizes: going from 1280x1024 to 1920x800, the screen first grows to 1920x1024, the CRTC
    // changes, and then the screen shrinks to 1920x800.
    const QSize before(root->width, root->height);
    const QSize room = before.expandedTo(size);
    if (room != before && !setScreenSize(room))
        return fail(errorText("SetScreenSize", error));
    Reply<xcb_randr_set_crtc_config_reply_t> set(xcb_randr_set_crtc_config_reply(
        m_connection,
        xcb_randr_set_crtc_config(m_connection, crtc, XCB_CURRENT_TIME, resources->config_timestamp,
                                  0, 0, mode, crtcInfo->rotation, uint32_t(outputCount), outputs),
        &error));
    if (!set)
        return fail(errorText("SetCrtcConfig", error));
    // A reply alone does not mean success: the server can answer without an X error and still turn
    // the configuration down in the status.
    if (set->status != XCB_RANDR_SET_CONFIG_SUCCESS)
        return fail(QStringLiteral("RandR: SetCrtcConfig refused (status %1)").arg(set->status));
    if (room != size && !setScreenSize(size))
        return fail(errorText("SetScreenSize", error));
    xcb_flush(m_connection);
    return true;
}
