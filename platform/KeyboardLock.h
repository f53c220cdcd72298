#pragma once

#include <QObject>
#include <Qt>

namespace kova::platform {

// The keyboard lock keeps an operator from leaving the full-screen client by the
// keyboard: the Windows (Super/Meta) keys, Alt+Tab, Alt+Esc, Ctrl+Esc (with or without
// Shift) and Alt+F4 are swallowed; every other key passes.
namespace KeyboardLock {
// True when a key event with this key and these modifiers is swallowed.
bool swallows(int key, Qt::KeyboardModifiers modifiers);
} // namespace KeyboardLock

// Applies the keyboard lock to the whole application: install it with
// qApp->installEventFilter(). It keeps no state.
class KeyboardLockFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kova::platform
