// The start every screen test shares. In its initTestCase:
//
//     if (!m_screen.begin())
//         return;
//
// A screen test shows real windows and needs an X server: ctest runs it on an Xvfb of
// its own (cmake/KovaScreenTest.cmake). Where there is none, begin() fails the test,
// unless the runner says it has no X server (KOVA_NO_X_SERVER=1, which the build sets
// for its tests when configured with -DKOVA_NO_X_SERVER=ON): then it skips. A runner
// that lost its Xvfb so turns red instead of passing without showing a window. This is
// the one place that decides so (reportNoXServer). It then gives the test the program's skin,
// unless the fixture was made with ScreenSkin::Plain. Tests that talk to a device
// start an emulator of their own with startEmulator() and logInDevice().
#pragma once

#include "DevsimProcess.h"

#include <QString>

#include <memory>

enum class ScreenSkin {
    Program, // the program's style sheet, as the operator sees the windows
    Plain    // Qt's own look: the test shows no program window, or sets the skin later
};

class ScreenFixture
{
public:
    explicit ScreenFixture(ScreenSkin skin = ScreenSkin::Program);
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    // Whether this run has an X server to show windows on.
    static bool hasXServer();
    // What a test that needs an X server does without one: a skip where the runner says
    // it has none (KOVA_NO_X_SERVER not empty), a failure everywhere else. Reported to
    // QtTest at file and line; the caller returns at once.
    static void reportNoXServer(const char* file, int line);

    // The X server check and the skin. False when the test cannot go on: the skip or
    // the failure is already reported to QtTest, and the caller returns at once.
    [[nodiscard]] bool begin();

    // Starts an emulator of `options`; the test may script it before logInDevice().
    [[nodiscard]] bool startEmulator(const DevsimOptions& options);
    // Points the device library at the emulator, creates the client and its toast, and
    // adds and logs in the emulator's device 0.
    [[nodiscard]] bool logInDevice();
    // Both, for a test that scripts nothing first. False with errorString() when a step
    // failed.
    [[nodiscard]] bool startLoggedIn(const DevsimOptions& options)
    {
        return startEmulator(options) && logInDevice();
    }
    QString errorString() const { return m_error; }

    // The emulator and the library id of its logged-in device 0 (after startEmulator).
    DevsimProcess& sim() const { return *m_sim; }
    long device() const { return m_device; }

private:
    ScreenSkin m_skin;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
    QString m_error;
};
