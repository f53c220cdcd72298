/*
 * Takes an X selection over a connection of its own and keeps it while the object lives, since the
 * server drops a selection when the client owning it disconnects. If a step fails, holds() stays
 * false.
 */
#include "CompositingClaim.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>

CompositingClaim::CompositingClaim()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;
    // A selection is owned by a window; this one is never mapped, so nothing appears on screen.
    const xcb_window_t owner = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, owner, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return;
    xcb_set_selection_owner(m_connection, owner, atom->atom, XCB_CURRENT_TIME);
    // The server handles a connection's requests in order, so this reply shows whether the claim
    // before it took effect.
    xcb_get_selection_owner_reply_t* now = xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, atom->atom), nullptr);
    m_holds = now && now->owner == owner;
    std::free(now);
    std::free(atom);
}

CompositingClaim::~CompositingClaim()
{
    xcb_disconnect(m_connection);
}
