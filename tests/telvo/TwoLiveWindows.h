#pragma once

// Two emulated cameras, logged in, each playing into a test surface of its own
// (play windows 0 and 1, side by side in one shown top-level widget): the
// common ground of the live video tests, opened from their initTestCase.
#include "TelvoTestHelpers.h"
#include "TestPlaySurface.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <memory>

// The window as the X server shows it (not as Qt would paint it).
inline QImage shownByServer(QWidget* window)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

struct TwoLiveWindows
{
    DevsimProcess sim{DevsimOptions(2, 1)};
    std::unique_ptr<TelvoTestEnvironment> env;
    TelvoEventRecorder events;
    QWidget top;
    TestPlaySurface* surface[2] = {nullptr, nullptr};
    long device[2] = {0, 0};

    // A step that does not succeed fails the running test.
    void open()
    {
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        env = std::make_unique<TelvoTestEnvironment>(&sim);
        QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events), int(TELVO_OK));
        for (int i = 0; i < 2; ++i) {
            device[i] = addDevice(sim, i);
            QVERIFY(device[i] > 0);
        }
        QCOMPARE(Telvo_Client_ReadAllData(4, 0), int(TELVO_OK));
        top.resize(720, 300);
        for (int i = 0; i < 2; ++i) {
            surface[i] = new TestPlaySurface(&top);
            surface[i]->move(i * 360, 0);
        }
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        for (int i = 0; i < 2; ++i) {
            QVERIFY(events.waitFor(loginState(device[i], TELVO_LOGIN_OK)));
            QCOMPARE(Telvo_Client_CreatePlayWindow(i, surface[i]->handle(), 0), int(TELVO_OK));
        }
    }
};
