/*
 * Keeps chosen key combinations from reaching the rest of the application. The filter puts
 * presses, releases and shortcut overrides through one stateless test of key and modifiers, and
 * hands whatever that test passes to the base class.
 */
#include "platform/KeyboardLock.h"

#include <QKeyEvent>

namespace kova::platform {

bool KeyboardLock::swallows(int key, Qt::KeyboardModifiers modifiers)
{
    // Each flag is tested by itself, so further modifiers change nothing: Ctrl+Shift+Esc has
    // control set and is swallowed like Ctrl+Esc.
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab
        return alt;
    case Qt::Key_Escape:
        return alt || control;
    case Qt::Key_F4:
        return alt;
    default:
        return false;
    }
}

bool KeyboardLockFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (KeyboardLock::swallows(keyEvent->key(), keyEvent->modifiers())) {
            // Accepting the shortcut override keeps the key from reaching shortcuts too.
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kova::platform

#include "moc_KeyboardLock.cpp"
