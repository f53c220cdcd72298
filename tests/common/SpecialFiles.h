// Special files a test puts where the program reads (a FIFO no one writes, a link, a
// folder), and a guard for work that must not wait on such a file: should a fault make
// it wait after all, the test fails instead of hanging, and the waiting thread is let go.
#pragma once

#include <QFile>
#include <QString>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace specialfiles {

inline bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool makeLink(const QString& target, const QString& path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) ==
           0;
}

inline bool isFifo(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Opens both ends of the FIFO for a moment: a reader or a writer waiting in open()
// goes on, a reader then reads its end, a writer finds no reader (an error: SIGPIPE is
// ignored here). Does nothing to a FIFO no one waits on.
inline void releaseFifo(const QString& path)
{
    ::signal(SIGPIPE, SIG_IGN);
    const QByteArray name = QFile::encodeName(path);
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    for (const int fd : {writer, reader}) {
        if (fd >= 0)
            ::close(fd);
    }
}

// Lets go of a reader waiting on the FIFO when it goes (a test that failed while a
// worker thread waits in open()); a plain path or none is left alone.
class FifoRelease
{
public:
    explicit FifoRelease(const QString& path) : m_path(path) {}
    ~FifoRelease()
    {
        if (isFifo(m_path))
            releaseFifo(m_path);
    }
    FifoRelease(const FifoRelease&) = delete;
    FifoRelease& operator=(const FifoRelease&) = delete;

private:
    QString m_path;
};

// Runs `work` on a thread of its own and whether it ended without waiting on `fifo`
// (within QtTest's usual wait for a condition). When it did not, the FIFO is opened for
// writing until the work ends, so that the test goes on to fail rather than hang.
template <typename Work> bool endsWithoutWaitingOn(const QString& fifo, Work work)
{
    std::atomic<bool> done{false};
    std::thread thread([&] {
        work();
        done = true;
    });
    const bool ended = QTest::qWaitFor([&done] { return done.load(); });
    while (!done) {
        releaseFifo(fifo);
        QThread::msleep(10);
    }
    thread.join();
    return ended;
}

} // namespace specialfiles
