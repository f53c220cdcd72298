#include "platform/WindowOpacity.h"

#include "platform/XServerConnection.h"

#include <QGuiApplication>

#include <cstdlib>

namespace kova::platform {

namespace {

// Whether the X server the program shows on has a compositing manager: the owner of
// its _NET_WM_CM_S<screen> selection.
bool xServerComposites()
{
    const XServerConnection x;
    if (!x.isOpen())
        return false;
    const xcb_atom_t atom = x.existingAtom("_NET_WM_CM_S" + QByteArray::number(x.screen()));
    if (atom == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x.get(), xcb_get_selection_owner(x.get(), atom), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace

bool windowOpacityIsShown()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return xServerComposites();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace kova::platform
