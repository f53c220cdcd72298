/*
 * Opens its own X connection, subscribes to the window's structure events and then answers
 * questions by asking the server afresh. The root found in the constructor doubles as the sign of
 * success: while it is 0, the queries return empty results without asking the server.
 */
#include "XWindowWatch.h"

#include <xcb/xcb.h>

#include <cstdlib>

XWindowWatch::XWindowWatch(quint32 window) : m_window(window)
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    // Every client selects its own events: this one hears the window's moves.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The checked request waits for the server's verdict, so a window that doesn't exist shows up
    // here as an error.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection,
        xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &mask));
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    if (!error && tree)
        m_root = tree->root;
    std::free(tree);
    std::free(error);
}

XWindowWatch::~XWindowWatch()
{
    xcb_disconnect(m_connection);
}

quint32 XWindowWatch::parentOf(quint32 window) const
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    const quint32 parent = tree ? tree->parent : 0;
    std::free(tree);
    return parent;
}

quint32 XWindowWatch::parent() const
{
    return connected() ? parentOf(m_window) : 0;
}

// Climbs parent by parent up to the root. The comparison comes after each step, so the window
// doesn't count as inside itself, while the root does count as an ancestor.
bool XWindowWatch::isInside(quint32 ancestor) const
{
    quint32 window = m_window;
    while (connected() && window != 0 && window != m_root) {
        window = parentOf(window);
        if (window == ancestor)
            return true;
    }
    return false;
}

bool XWindowWatch::markedByWindowManager() const
{
    if (!connected())
        return false;
    static const char kWmState[] = "WM_STATE";
    // The 1 means only if it exists: without such an atom on the server, no window can carry the
    // property.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, uint16_t(sizeof kWmState - 1), kWmState),
        nullptr);
    bool marked = false;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_window, atom->atom, XCB_ATOM_ANY, 0, 1), nullptr);
        // The type alone tells whether the property is there; its value doesn't matter.
        marked = property && property->type != XCB_ATOM_NONE;
        std::free(property);
    }
    std::free(atom);
    return marked;
}

QVector<quint32> XWindowWatch::moves()
{
    if (!connected())
        return m_moves;
    xcb_flush(m_connection);
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY) {
            const auto* moved = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
            if (moved->window == m_window)
                m_moves << moved->parent;
        }
        std::free(event);
    }
    // The list grows over the object's life, so each call returns the earlier moves too.
    return m_moves;
}
