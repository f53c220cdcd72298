#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

namespace kova::platform {

// A connection of the program's own to the X server it shows on ($DISPLAY), for the few
// requests the platform code asks there: nothing depends on the platform plugin's
// internals. It closes when it goes.
class XServerConnection
{
public:
    XServerConnection();
    ~XServerConnection();
    XServerConnection(const XServerConnection&) = delete;
    XServerConnection& operator=(const XServerConnection&) = delete;

    // False when there is no X server to talk to; then nothing else may be asked.
    bool isOpen() const { return m_open; }
    xcb_connection_t* get() const { return m_connection; }
    // The screen $DISPLAY names.
    int screen() const { return m_screen; }
    // The atom of that name when the server knows it already, else XCB_ATOM_NONE (the
    // lookup makes no atom).
    xcb_atom_t existingAtom(const QByteArray& name) const;

private:
    xcb_connection_t* m_connection = nullptr;
    int m_screen = 0;
    bool m_open = false;
};

} // namespace kova::platform
