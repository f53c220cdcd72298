#include "platform/SingleInstanceGuard.h"

#include "platform/PlatformLogging.h"
#include "platform/UserRuntimeFolder.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

// Opens the lock file in the folder, made when missing. A file there that is not a plain
// file of this user (left while the folder was open to others) is put aside first: only
// the user's own file may decide whether an instance runs. -1 on failure.
int openLockFile(const UserRuntimeFolder& folder, const QString& name)
{
    const QByteArray entry = QFile::encodeName(UserRuntimeFolder::entryName(name));
    // Close-on-exec: a program the holder starts (RestartKova, the next KOVA) must not
    // keep the lock after the holder ends.
    constexpr int kFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int file = ::openat(folder.descriptor(), entry.constData(), kFlags, 0600);
        struct stat st;
        if (file != -1 && ::fstat(file, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            return file;
        const int error = errno;
        if (file != -1)
            ::close(file);
        if (attempt == 0 && ::unlinkat(folder.descriptor(), entry.constData(), 0) == 0) {
            qCWarning(lcPlatform).noquote()
                << "Single instance: removed a foreign" << entry << "from" << folder.path();
            continue;
        }
        qCWarning(lcPlatform).noquote()
            << "Single instance: no lock file" << entry << "in" << folder.path() << ":"
            << std::strerror(file == -1 ? error : EPERM);
        break;
    }
    return -1;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& name) : m_name(name) {}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

bool SingleInstanceGuard::tryAcquire()
{
    if (m_holder)
        return true;
    const UserRuntimeFolder folder;
    if (!folder.isOpen()) {
        qCWarning(lcPlatform).noquote() << "Single instance: no runtime folder of the user's own ("
                                        << folder.problem() << "); starting without the guard";
        m_holder = true;
        return true;
    }
    m_lock = openLockFile(folder, m_name);
    if (m_lock == -1) {
        qCWarning(lcPlatform).noquote() << "Single instance: starting without the guard";
        m_holder = true;
        return true;
    }
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ::close(m_lock);
            m_lock = -1;
            return false;
        }
        qCWarning(lcPlatform).noquote() << "Single instance: cannot lock" << m_name << ":"
                                        << std::strerror(errno) << "; starting without the guard";
    }
    m_holder = true;
    return true;
}

void SingleInstanceGuard::release()
{
    // The file stays: removing it could let a start lock a new file while another start
    // still holds the old one.
    if (m_lock != -1) {
        ::close(m_lock);
        m_lock = -1;
    }
    m_holder = false;
}

} // namespace kova::platform
