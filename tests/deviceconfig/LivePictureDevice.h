// For screen tests of pages that show a picture of the bound channel: one
// emulated recorder, logged in, whose channel 0 plays live in play window 0,
// a test play surface on screen.
#pragma once

#include "DeviceConfigTestSupport.h"
#include "TestPlaySurface.h"

#include <memory>

// Starts the emulator and the live picture; an empty text when it plays.
inline QString startLivePictureDevice(std::unique_ptr<DevsimProcess>& sim,
                                      std::unique_ptr<TelvoTestEnvironment>& env,
                                      std::unique_ptr<TestPlaySurface>& surface, long& device)
{
    sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
    if (!sim->start())
        return sim->errorString();
    env = std::make_unique<TelvoTestEnvironment>(sim.get());
    CClient::Instance();
    FancyMessageBox::instance();
    device = addEmulatedDevice(*sim, 0);
    if (device <= 0)
        return QStringLiteral("the device was not added");
    Telvo_Client_ReadAllData(4, 0);
    if (!waitLoggedIn(device))
        return QStringLiteral("the device did not log in");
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
