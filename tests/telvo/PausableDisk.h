#pragma once

// A folder seen through a FUSE file system (bindfs) whose daemon can be paused:
// every call on the folder then waits until it goes on, as on a network share
// that stopped answering. Needs root (or /dev/fuse for the user) and bindfs.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>

class PausableDisk
{
public:
    PausableDisk() = default;
    PausableDisk(const PausableDisk&) = delete;
    PausableDisk& operator=(const PausableDisk&) = delete;
    ~PausableDisk()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        resume();
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    // False, with the reason, when it cannot be mounted here.
    bool mount()
    {
        const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
        if (bindfs.isEmpty())
            return fail(QStringLiteral("bindfs is not installed"));
        if (!m_backing.isValid() || !m_mountPoint.isValid())
            return fail(QStringLiteral("no temporary folder"));
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        // Killed with the test, even paused: a mount whose daemon is gone fails its
        // calls, one whose daemon is stopped would hold them for good.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            return fail(QStringLiteral("setpriv is not installed"));
        m_daemon.start(setpriv, {QStringLiteral("--pdeathsig"), QStringLiteral("KILL"), bindfs,
                                 QStringLiteral("-f"), m_backing.path(), path()});
        if (!m_daemon.waitForStarted(5000))
            return fail(m_daemon.errorString());
        const bool mounted =
            QTest::qWaitFor([this] { return isMounted() || m_daemon.state() != QProcess::Running; },
                            10000) &&
            isMounted();
        if (!mounted)
            return fail(QStringLiteral("bindfs did not mount: ") +
                        QString::fromLocal8Bit(m_daemon.readAll()));
        return true;
    }
    QString errorString() const { return m_error; }

    // The folder through the file system, and the same folder beside it.
    QString path() const { return m_mountPoint.path(); }
    QString backingPath() const { return m_backing.path(); }

    // Every call on path() waits from pause() until resume().
    void pause() { ::kill(pid_t(m_daemon.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(m_daemon.processId()), SIGCONT); }

private:
    bool isMounted() const
    {
        struct stat mounted, below;
        return ::stat(QFile::encodeName(path()).constData(), &mounted) == 0 &&
               ::stat(QFile::encodeName(backingPath()).constData(), &below) == 0 &&
               mounted.st_dev != below.st_dev;
    }
    bool fail(const QString& error)
    {
        m_error = error;
        return false;
    }

    QTemporaryDir m_backing;
    QTemporaryDir m_mountPoint;
    QProcess m_daemon;
    QString m_error;
};
