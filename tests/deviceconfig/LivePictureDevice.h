// For screen tests of pages that show a picture of the bound channel: the channel
// 0 of the logged-in emulated recorder plays live in play window 0, on a test play
// surface on screen.
#pragma once

#include "DeviceConfigTestSupport.h"
#include "TestPlaySurface.h"

#include <memory>

// Plays channel 0 of the logged-in device in play window 0, on a test play surface
// shown on the screen; an empty text when it plays.
inline QString showLivePicture(std::unique_ptr<TestPlaySurface>& surface)
{
    surface = std::make_unique<TestPlaySurface>();
    surface->move(900, 600);
    surface->show();
    if (!QTest::qWaitForWindowExposed(surface.get()) ||
        Telvo_Client_CreatePlayWindow(0, surface->handle(), 0) != TELVO_OK)
        return QStringLiteral("no play window");
    Telvo_Client_StartPreview(0, 0);
    TestPlaySurface* shown = surface.get();
    return QTest::qWaitFor([shown] { return shown->presentedCount() > 0; }, 30000)
               ? QString()
               : QStringLiteral("the play window shows no video");
}
