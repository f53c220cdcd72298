// One X window as the X server sees it, over a connection of the test's own: where it
// sits in the window tree, and each parent it is moved to while watched.
#pragma once

#include <QVector>

struct xcb_connection_t;

class XWindowWatch
{
public:
    // Watches the window of this id on the X server of $DISPLAY from now on.
    explicit XWindowWatch(quint32 window);
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;
    ~XWindowWatch();

    bool connected() const { return m_root != 0; }
    quint32 root() const { return m_root; }
    // The window's parent now; 0 when the window is gone.
    quint32 parent() const;
    // Whether the window lies inside the given one (at any depth).
    bool isInside(quint32 ancestor) const;
    // Whether the window carries WM_STATE: a window manager holds it, or held it and
    // left the mark.
    bool markedByWindowManager() const;
    // The parents the window was moved to since the watch began, oldest first.
    QVector<quint32> moves();

private:
    // The parent of any window; 0 when it is gone.
    quint32 parentOf(quint32 window) const;

    xcb_connection_t* m_connection = nullptr;
    quint32 m_window = 0;
    quint32 m_root = 0;
    QVector<quint32> m_moves;
};
