/*
 * Opens a private connection to the X server and looks up atoms over it, waiting for the server's
 * answer to a lookup.
 */
#include "platform/XServerConnection.h"

#include <cstdlib>

namespace kova::platform {

XServerConnection::XServerConnection()
    : m_connection(xcb_connect(nullptr, &m_screen)), m_open(!xcb_connection_has_error(m_connection))
{
}

XServerConnection::~XServerConnection()
{
    // A connection that failed is freed the same way.
    xcb_disconnect(m_connection);
}

xcb_atom_t XServerConnection::existingAtom(const QByteArray& name) const
{
    // The 1 asks for existing atoms only, so an unknown name yields XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 1, uint16_t(name.size()), name.constData()),
        nullptr);
    const xcb_atom_t found = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    return found;
}

} // namespace kova::platform
