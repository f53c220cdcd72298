#pragma once

// A program directory for the real KOVA that records the emulator's cameras.

#include "DevsimProcess.h"
#include "RecordDays.h"
#include "tests/common/TestProgramDir.h"

#include "telvo/TelvoClient.h"

#include <QFile>
#include <QSettings>

#include <sys/stat.h>

// The directory's library knows the emulator's first two cameras (windows 0 and 1) and
// records into <dir>/records; admin logs in by itself when automaticLogin is set, the
// password remembered, and would power the computer off at the end (Local/shutdown),
// which here only makes the marker <dir>/shutdown.
inline bool prepareRecordingProgramDir(TestProgramDir& dir, const DevsimProcess& sim,
                                       bool automaticLogin)
{
    if (!dir.isValid() || !dir.linkProgramData() ||
        !dir.addProgram(TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA"),
                        QStringLiteral("KOVA")))
        return false;
    dir.writeSetting(QStringLiteral("Mode/TestMode"), 1024);
    dir.writeSetting(QStringLiteral("Login/AutoLogin"), automaticLogin);
    dir.writeSetting(QStringLiteral("Login/Save"), true);
    dir.writeSetting(QStringLiteral("Login/User"), QStringLiteral("admin"));
    dir.writeSetting(
        QStringLiteral("System/ShutdownCommand"),
        QStringList{QStringLiteral("touch"), dir.filePath(QStringLiteral("shutdown"))});
    QFile::setPermissions(dir.filePath(QStringLiteral("Config.ini")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                              QFile::ReadOther);
    {
        QSettings user(dir.filePath(QStringLiteral("User/admin/Config.ini")), QSettings::IniFormat);
        user.setValue(QStringLiteral("Local/shutdown"), true);
    }

    // The library of the program directory: both cameras, recording into <dir>/records.
    qputenv("TELVO_DATA_DIR", QFile::encodeName(dir.path()));
    if (Telvo_Client_Init(0, nullptr, nullptr) != TELVO_OK)
        return false;
    bool ok = Telvo_Client_UserLogin("admin", "", 0) == TELVO_OK;
    for (int i = 0; i < 2 && ok; ++i)
        ok = Telvo_Client_AddDeviceByID(sim.addressKey(i).toUtf8().constData(), "admin", "", 0, "",
                                        0) > 0;
    // The record disk's folder is there, as a disk's is: the library makes only its
    // "KovaRecord".
    const QString records = dir.filePath(QStringLiteral("records"));
    if (::mkdir(QFile::encodeName(records).constData(), 0700) != 0)
        return false;
    const Telvo_RecordSettings settings = recordSettingsInto(records);
    ok = ok && Telvo_Client_SetRecordSettings(&settings) == TELVO_OK;
    ok = ok && Telvo_Client_GetDeviceIDByWnd(0) > 0 && Telvo_Client_GetDeviceIDByWnd(1) > 0;
    Telvo_Client_UnInit();
    return ok;
}

// The environment KOVA runs in from the directory: its library's data there too.
inline QProcessEnvironment recordingEnvironment(const TestProgramDir& dir)
{
    QProcessEnvironment environment = dir.environment();
    environment.insert(QStringLiteral("TELVO_DATA_DIR"), dir.path());
    // The user's key of the remembered password goes to <dir>/home (TestProgramDir).
    return environment;
}
