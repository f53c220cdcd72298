// Shared by the alarm screen tests: opens "Alarm Config" for an emulated device
// from a shown configuration window and runs a step inside the dialog's loop.
#pragma once

#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

// Returns what failed (empty: nothing); the dialog is closed afterwards.
inline QString inAlarmConfigOf(long device,
                               const std::function<QString(CVideoDetectConfig* host)>& step)
{
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, device, 0);
    window.move(40, 720);
    window.show();
    // The tabs follow the device's ability record, which the panel fetches.
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return window.panel()->buttons()->button(26)->isEnabled(); }, 30000))
        return QStringLiteral("the configuration window did not come on");
    QString failure;
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CVideoDetectConfig*>(window.host(26));
        if (!host || !QTest::qWaitForWindowExposed(host)) {
            failure = QStringLiteral("Alarm Config did not open");
            return;
        }
        host->move(20, 40);
        failure = step(host);
        host->reject();
    });
    window.onFunctionSelected(26); // returns when the dialog closes
    return failure;
}

// The tab texts of the dialog.
inline QStringList alarmTabs(CVideoDetectConfig* host)
{
    QStringList tabs;
    for (int i = 0; i < host->tabs()->count(); ++i)
        tabs << host->tabs()->tabText(i);
    return tabs;
}
