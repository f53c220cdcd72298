// Test support of the PTZ tests: one emulated camera (an emulator of the test's own),
// a program directory of the test's own that shows the built skin, admin logged in to
// the device library and the camera added (it plays in window 0 once the start-up
// data is read).
#pragma once

#include "DevsimProcess.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "ptz/CSqlPtzManager.h"
#include "telvo/TelvoClient.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class PtzCameraFixture
{
public:
    ~PtzCameraFixture()
    {
        if (!m_started)
            return;
        delete CSqlPtzManager::instance();
        CClient::Uninstance();
        overrideProgramDir(QString());
    }

    // An empty text when everything is in place, else what failed.
    QString start()
    {
        if (!m_sim.start())
            return m_sim.errorString();
        if (!m_programDir.isValid())
            return QStringLiteral("no program directory");
        overrideProgramDir(m_programDir.path());
        m_started = true;
        // The panel's images: the skin beside the built program.
        if (!QFile::link(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QStringLiteral("/skin"),
                         m_programDir.filePath(QStringLiteral("skin"))))
            return QStringLiteral("cannot link the skin");
        m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
        CClient::Instance();
        if (Telvo_Client_UserLogin("admin", "", 0) != TELVO_OK)
            return QStringLiteral("admin cannot log in");
        const QByteArray key = m_sim.addressKey(0).toUtf8();
        if (Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0) <= 0)
            return QStringLiteral("the camera cannot be added");
        Telvo_DeviceInfoRecord record = {};
        if (Telvo_Client_GetDeviceByID(key.constData(), &record) != TELVO_OK)
            return QStringLiteral("the camera is not listed");
        m_device = record.deviceId;
        return QString();
    }

    DevsimProcess& sim() { return m_sim; }
    const DevsimProcess& sim() const { return m_sim; }
    long device() const { return m_device; }

private:
    DevsimProcess m_sim{DevsimOptions(1, 1)};
    QTemporaryDir m_programDir;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
    bool m_started = false;
};
