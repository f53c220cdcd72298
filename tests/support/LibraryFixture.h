// The common start of the device library's tests: an emulator of the test's own, the
// library pointed at it and initialised with an event recorder, and the emulator's devices
// added and logged in. A test class derives from it after QObject:
//
//     class TelvoDisksTest : public QObject, private LibraryFixture
//     {
//         ...
//         TelvoDisksTest() : LibraryFixture(DevsimOptions(1, 1)) {}
//     };
//     void TelvoDisksTest::initTestCase()
//     {
//         if (startLibrary())
//             m_device = addLoggedIn(0);
//     }
//
// A step that does not succeed fails the running test.
#pragma once

#include "DeviceLogin.h"
#include "DevsimProcess.h"
#include "telvo/TelvoClient.h"

#include <QByteArray>
#include <QTest>

#include <memory>

// Whether an event reports the device's login state.
inline TelvoEventRecorder::Predicate loginState(long device, int state)
{
    return [device, state](const TelvoEvent& e) {
        return e.is(DeviceEvent::State) && e.device == device && e.value == state;
    };
}

class LibraryFixture
{
protected:
    explicit LibraryFixture(const DevsimOptions& options, int requestTimeoutMs = 3000)
        : m_sim(options), m_requestTimeoutMs(requestTimeoutMs)
    {
    }

    // Starts the emulator, points the library at it and initialises the library with the
    // recorder. Returns whether every step succeeded.
    bool startLibrary()
    {
        [this] {
            QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
            m_env = std::make_unique<TelvoTestEnvironment>(&m_sim, m_requestTimeoutMs);
            QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
        }();
        return !QTest::currentTestFailed();
    }

    // Adds the emulator's device i and waits until the library has it logged in. Returns
    // the library's id of the device, 0 when it was not added or did not log in.
    long addLoggedIn(int i, const char* password = "")
    {
        long device = 0;
        [&] {
            const long added = addDevice(m_sim, i, password);
            QVERIFY(added > 0);
            QVERIFY(m_events.waitFor(loginState(added, TELVO_LOGIN_OK)));
            device = added;
        }();
        return device;
    }

    DevsimProcess m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    TelvoEventRecorder m_events;

private:
    int m_requestTimeoutMs;
};
