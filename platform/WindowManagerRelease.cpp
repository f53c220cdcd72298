#include "platform/WindowManagerRelease.h"

#include "platform/XServerConnection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <cstdlib>
#include <cstring>

namespace kova::platform {

namespace {

constexpr uint32_t kWithdrawnState = 0; // WM_STATE's state field (ICCCM 4.1.3.1)
constexpr unsigned long kPollMs = 2;

// The window's WM_STATE says a window manager holds it: set and not withdrawn.
bool markedManaged(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState)
{
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
    bool managed = false;
    if (property && property->type == wmState && property->format == 32 &&
        xcb_get_property_value_length(property) >= int(sizeof(uint32_t))) {
        uint32_t state = 0;
        std::memcpy(&state, xcb_get_property_value(property), sizeof state);
        managed = state != kWithdrawnState;
    }
    std::free(property);
    return managed;
}

// Released: the window is a child of the root window again (out of any frame) and no
// longer marked managed. A window that is gone holds nothing either.
bool released(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return true;
    const bool atRoot = tree->parent == tree->root;
    std::free(tree);
    return atRoot && !markedManaged(connection, window, wmState);
}

} // namespace

bool waitUntilWindowManagerReleases(QWindow* window, int timeoutMs)
{
    // A window without a native one was never shown: nothing holds it.
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const auto id = xcb_window_t(window->winId());
    // The plugin has sent the unmap already (it flushes when it hides a window); asked
    // over another connection before the server saw it, the window is still in its frame
    // and counts as held.
    const XServerConnection x;
    if (!x.isOpen())
        return true;
    const xcb_atom_t wmState = x.existingAtom("WM_STATE");
    if (wmState == XCB_ATOM_NONE)
        return true; // no window manager ever ran here
    QElapsedTimer waited;
    waited.start();
    bool done = false;
    while (!(done = released(x.get(), id, wmState)) && waited.elapsed() < timeoutMs)
        QThread::msleep(kPollMs);
    return done;
}

} // namespace kova::platform
