// Special files a test puts where the program reads (a FIFO no one writes, a link, a
// folder, a file of another account's or one every account may write), and a guard for work that
// must not wait on such a file: should a fault make it wait after all, the test fails instead of
// hanging, and the waiting thread is let go.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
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

// Writes content into a new file at path with the given rights.
inline bool writeFile(const QString& path, const QByteArray& content, int mode = 0600)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// What may stand at the name of a file the program reads instead of a plain file of
// the user's own.
enum class Entry {
    Fifo,               // a FIFO no one writes
    LinkToOwnFile,      // a link to a file of the operator's
    Folder,             // a folder
    OpenToEveryAccount, // a plain file of the user's that every account may write
    OtherAccountsFile,  // a plain file of another account's (made by root only)
};

// The entries, each with a row name for a _data() table.
inline const QList<QPair<Entry, const char*>>& entries()
{
    static const QList<QPair<Entry, const char*>> all = {
        {Entry::Fifo, "FIFO no one writes"},
        {Entry::LinkToOwnFile, "link to the operator's file"},
        {Entry::Folder, "folder"},
        {Entry::OpenToEveryAccount, "writable by every account"},
        {Entry::OtherAccountsFile, "another account's file"},
    };
    return all;
}

// Whether the entry can be made by whoever runs the test.
inline bool canPlant(Entry entry)
{
    return entry != Entry::OtherAccountsFile || ::geteuid() == 0;
}

// Puts the entry at path. A link points at `own`, a file of the operator's that gets
// `content`; a plain file holds `content` itself, a wish of its own for what the
// program would take from it.
inline bool plant(Entry entry, const QString& path, const QString& own, const QByteArray& content)
{
    switch (entry) {
    case Entry::Fifo:
        return makeFifo(path);
    case Entry::LinkToOwnFile:
        return writeFile(own, content) && makeLink(own, path);
    case Entry::Folder:
        return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
    case Entry::OpenToEveryAccount:
        return writeFile(path, content, 0666);
    case Entry::OtherAccountsFile: // "nobody"
        return writeFile(path, content, 0644) &&
               ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
    }
    return false;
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
