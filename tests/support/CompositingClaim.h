// Claims the X server's compositing-manager selection (_NET_WM_CM_S<screen>) as a
// compositing manager does when it starts, for the checks of what the program does
// under one. Nothing is composited: only the claim is made. Released when destroyed.
#pragma once

struct xcb_connection_t;

class CompositingClaim
{
public:
    // Claims the selection on the X server of $DISPLAY; holds() tells whether it did.
    CompositingClaim();
    CompositingClaim(const CompositingClaim&) = delete;
    CompositingClaim& operator=(const CompositingClaim&) = delete;
    // Closes the connection, which gives the selection up.
    ~CompositingClaim();

    bool holds() const { return m_holds; }

private:
    xcb_connection_t* m_connection = nullptr;
    bool m_holds = false;
};
