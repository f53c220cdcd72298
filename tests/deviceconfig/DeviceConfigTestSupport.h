// Shared by the configuration window's tests: a program directory of the test's
// own that sees the built skin, and the emulator's devices added to the library.
#pragma once

#include "DevsimProcess.h"
#include "core/CClient.h"
#include "core/FancyMessageBox.h"
#include "core/Settings.h"
#include "telvo/TelvoClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// A program directory whose skin is the build's: errorconfig.txt and settings
// stay in the test's own folder.
class ProgramDirWithSkin
{
public:
    ProgramDirWithSkin()
    {
        const QString built = qEnvironmentVariable("KOVA_PROGRAM_DIR");
        QFile::link(built + QStringLiteral("/skin"), m_dir.filePath(QStringLiteral("skin")));
        overrideProgramDir(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

// Adds device `index` of the emulator by address; its library id (0 on failure).
inline long addEmulatedDevice(const DevsimProcess& sim, int index)
{
    const QByteArray key = sim.addressKey(index).toUtf8();
    if (Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0) <= 0)
        return 0;
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(key.constData(), &record);
    return record.deviceId;
}

// Waits until the device is logged in.
inline bool waitLoggedIn(long device, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        Telvo_DeviceInfoRecord r = {};
        if (Telvo_Client_GetDeviceInfo(device, &r) > 0 && r.loginState == TELVO_LOGIN_OK)
            return true;
        QTest::qWait(20);
    }
    return false;
}

// Adds device `index` of the running emulator and reads it in; its library id
// once logged in (0 on failure). The client and its toast exist from then on.
inline long loginEmulatedDevice(const DevsimProcess& sim, int index = 0)
{
    CClient::Instance();
    FancyMessageBox::instance();
    const long device = addEmulatedDevice(sim, index);
    if (device <= 0)
        return 0;
    Telvo_Client_ReadAllData(4, 0);
    return waitLoggedIn(device) ? device : 0;
}

// Saves what the screen shows of `window` (its frame included) as
// artifacts/<name> in the working directory; an empty text, or why not.
inline QString saveWindowShot(QWidget* window, const QString& name)
{
    QScreen* s = QGuiApplication::primaryScreen();
    const QImage shot = s->grabWindow(0).toImage().copy(
        window->frameGeometry().translated(-s->geometry().topLeft()));
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    return !shot.isNull() && shot.save(artifacts + '/' + name)
               ? QString()
               : QStringLiteral("the screenshot was not saved");
}
