// Shared by the general dialog's page and screen tests: the bytes two records
// differ in, one emulated recorder with the configuration window bound to its
// channel 0, and "General Config" opened as the user opens it.
#pragma once

#include "DeviceConfigTestSupport.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"

#include <QAbstractButton>
#include <QTimer>

#include <functional>

#include <memory>

inline QList<int> changedBytes(const QByteArray& a, const QByteArray& b)
{
    QList<int> out;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << i;
    return out;
}

// The emulator (one recorder unless `options` say more), device 0 logged in,
// the configuration window bound to its channel 0; started on first use and
// kept for the test program.
struct EmulatedRecorder
{
    std::unique_ptr<DevsimProcess> sim;
    std::unique_ptr<TelvoTestEnvironment> env;
    std::unique_ptr<CDeviceConfigWidget> window;
    long device = 0;
};

inline EmulatedRecorder& emulatedRecorder(const DevsimOptions& options = DevsimOptions(1, 1))
{
    static EmulatedRecorder e;
    if (!e.sim) {
        const QString failed =
            startBoundConfigWindow(options, 5000, e.sim, e.env, e.device, e.window);
        if (!failed.isEmpty())
            qFatal("%s", qPrintable(failed));
    }
    return e;
}

// Opens "General Config" from a configuration window bound to the device's
// channel 0 and runs `step` in it; the dialog is closed afterwards. Returns
// what `step` found wrong (empty: nothing).
inline QString inGeneralConfigOf(long device, const std::function<QString(CGeneralConfig*)>& step)
{
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, device, 0);
    window.move(40, 620);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return window.panel()->buttons()->button(18)->isEnabled(); }, 30000))
        return QStringLiteral("the configuration window did not come on");
    QString failure;
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CGeneralConfig*>(window.host(18));
        if (!host || !QTest::qWaitForWindowExposed(host)) {
            failure = QStringLiteral("General Config did not open");
            return;
        }
        host->move(20, 40);
        failure = step(host);
        FancyMessageBox::instance()->hide();
        host->reject();
    });
    window.onFunctionSelected(18); // returns when the dialog closes
    return failure;
}
