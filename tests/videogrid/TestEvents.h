#pragma once

// Synthetic mouse and wheel events with explicit button state: QTest's widget
// helpers do not carry a held button into move events on every platform.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace testevents {

inline void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                  Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, const QPoint& pos, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, b, b);
}

inline void release(QWidget* w, const QPoint& pos, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
}

inline void move(QWidget* w, const QPoint& pos, Qt::MouseButtons held = Qt::NoButton)
{
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

inline void doubleClick(QWidget* w, const QPoint& pos)
{
    mouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
}

inline void wheel(QWidget* w, const QPoint& pos, int delta)
{
    QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace testevents
