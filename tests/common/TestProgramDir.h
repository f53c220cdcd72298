#pragma once

// A program directory of a test's own: copies (or hard links) of the programs under
// test, links to the program data beside the built programs, its own Config.ini, and
// its own suffix for named system objects, so that tests that start real programs can
// run side by side. Removes the system objects it named when it goes.

#include "platform/ProgramNames.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/UserRuntimeFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <unistd.h>

// How long a start of the real KOVA may take (under the sanitizers, on a busy machine),
// and the line its log has once the main window shows.
constexpr int kMainProgramStartTimeoutMs = 120000;
inline const QString kMainWindowShownText = QStringLiteral("Main window shown");
// The line a running KOVA logs when a second start has it raise its main window.
inline const QString kMainWindowRaisedText =
    QStringLiteral("Main window raised for a second start");

class TestProgramDir
{
public:
    // The directory goes into base: the working directory (a test's own under
    // CTest) unless given.
    explicit TestProgramDir(const QString& base = QDir::currentPath())
        : m_dir(base + QStringLiteral("/progdir-XXXXXX")),
          m_suffix(QStringLiteral("-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {
    }

    ~TestProgramDir() { removeSystemObjects(); }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString suffix() const { return m_suffix; }

    // Where the build put the programs and their data.
    static QString builtProgramDir() { return qEnvironmentVariable("KOVA_PROGRAM_DIR"); }

    // Puts a program into the directory under the given name (a hard link where the
    // file system allows, else a copy).
    bool addProgram(const QString& sourcePath, const QString& name)
    {
        const QString target = filePath(name);
        QFile::remove(target);
        if (::link(QFile::encodeName(sourcePath).constData(),
                   QFile::encodeName(target).constData()) == 0)
            return true;
        return QFile::copy(sourcePath, target) &&
               QFile::setPermissions(target, QFile::permissions(sourcePath));
    }

    // Links the built program data and shared libraries into the directory.
    bool linkProgramData()
    {
        const QDir built(builtProgramDir());
        const QStringList entries = built.entryList(
            {QStringLiteral("skin"), QStringLiteral("sound"), QStringLiteral("translations"),
             QStringLiteral("*.so"), QStringLiteral("*.so.*")},
            QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            if (!QFile::link(built.filePath(entry), filePath(entry)))
                return false;
        }
        return true;
    }

    bool writeScript(const QString& name, const QByteArray& text)
    {
        QFile file(filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(text);
        file.close();
        return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void writeSetting(const QString& key, const QVariant& value)
    {
        QSettings settings(filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QVariant setting(const QString& key) const
    {
        QSettings settings(filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
        return settings.value(key);
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KOVA_SYSTEM_OBJECT_SUFFIX"), m_suffix);
        // The user's own files (the remembered password's key) stay in the directory too.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), filePath(QStringLiteral("home")));
        // The programs' debug lines (off by default), which the tests read.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kova.*.debug=true"));
        return environment;
    }

    // Removes what the programs left in the user's runtime folder: their guards' lock
    // files and the instance socket (a killed program's too).
    void removeSystemObjects() const
    {
        using namespace kova::platform;
        const UserRuntimeFolder folder;
        for (const char* name : {kMainGuardName, kRestartGuardName, kMainInstanceSocketName})
            QFile::remove(folder.entryPath(QString::fromLatin1(name) + m_suffix));
    }

private:
    QTemporaryDir m_dir;
    QString m_suffix;
};

// A started program whose merged output is collected as it comes.
class ProgramRun
{
public:
    ProgramRun() { m_process.setProcessChannelMode(QProcess::MergedChannels); }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void start(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment, const QString& workingDir = QString())
    {
        m_process.setProcessEnvironment(environment);
        if (!workingDir.isEmpty())
            m_process.setWorkingDirectory(workingDir);
        m_process.start(program, arguments);
    }

    // Everything the program wrote so far.
    QString output()
    {
        if (m_process.isOpen())
            m_output += QString::fromLocal8Bit(m_process.readAll());
        return m_output;
    }

    // Waits until the output holds `text`; false when the program ends or the time is up
    // first.
    bool waitForOutput(const QString& text, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output().contains(text) && timer.elapsed() < timeoutMs) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            m_process.waitForReadyRead(500);
        }
        return output().contains(text);
    }

    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_output;
};
