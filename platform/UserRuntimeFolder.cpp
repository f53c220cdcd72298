/*
 * Finds and holds open a folder that only the current user can enter. The constructor tries the
 * login's runtime folder first and then one it makes under the cache folder; both go through
 * take(), which opens the folder, checks owner and mode on the descriptor, and keeps it until
 * destruction. A failed first try leaves its reason to be joined with that of the second.
 */
#include "platform/UserRuntimeFolder.h"

#include "platform/PlatformLogging.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kova::platform {

namespace {

constexpr mode_t kOwnerOnly = 0700;
// Any of these bits means others have access: 0750 leaves 0050, while 0700 leaves 0.
constexpr mode_t kGroupAndOthers = 0077;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// $XDG_CACHE_HOME, else <home>/.cache; empty when the user has no home folder.
QString cacheFolder()
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.startsWith(QLatin1Char('/')))
        return cache;
    QString home = qEnvironmentVariable("HOME");
    if (!home.startsWith(QLatin1Char('/'))) {
        // The account database stands in when HOME is unset or relative.
        if (const passwd* entry = ::getpwuid(::geteuid()))
            home = QFile::decodeName(entry->pw_dir);
    }
    return home.startsWith(QLatin1Char('/')) ? home + QStringLiteral("/.cache") : QString();
}

QString hostName()
{
    // Zero-filled and passed one byte short, so even a cut-off name ends in a null.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return QStringLiteral("localhost");
    return UserRuntimeFolder::entryName(QString::fromLocal8Bit(name));
}

} // namespace

UserRuntimeFolder::UserRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString runtimeProblem;
    if (runtime.isEmpty())
        runtimeProblem = QStringLiteral("XDG_RUNTIME_DIR is not set");
    else if (!runtime.startsWith(QLatin1Char('/')))
        runtimeProblem = QStringLiteral("XDG_RUNTIME_DIR is not an absolute path");
    else if (take(runtime, false))
        return;
    else
        runtimeProblem = m_problem;

    const QString cache = cacheFolder();
    if (cache.isEmpty()) {
        m_problem = runtimeProblem + QStringLiteral(", and the user has no home folder");
        return;
    }
    const QString own = cache + QStringLiteral("/kova-runtime-") + hostName();
    QDir().mkpath(cache);
    // A folder from an earlier run is fine here: take() checks whatever is at the path, and
    // refuses a link or a plain file.
    if (::mkdir(QFile::encodeName(own).constData(), kOwnerOnly) != 0 && errno != EEXIST) {
        m_problem = runtimeProblem +
                    QStringLiteral(", and %1 cannot be made: %2").arg(own, systemError(errno));
        return;
    }
    if (!take(own, true)) {
        m_problem = runtimeProblem + QStringLiteral(", and ") + m_problem;
        return;
    }
    // Said once a run: every guard and every second start opens the folder anew.
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        qCInfo(lcPlatform).noquote()
            << "Runtime folder" << own << "in place of the user's:" << runtimeProblem;
}

UserRuntimeFolder::~UserRuntimeFolder()
{
    if (m_descriptor != -1)
        ::close(m_descriptor);
}

bool UserRuntimeFolder::take(const QString& path, bool made)
{
    // Opened before it is checked, so that the checks and all later use concern the same folder
    // even if the path is replaced meanwhile.
    const int folder = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder == -1) {
        m_problem = QStringLiteral("%1: %2").arg(path, systemError(errno));
        return false;
    }
    struct stat st;
    if (::fstat(folder, &st) != 0 || st.st_uid != ::geteuid()) {
        m_problem = QStringLiteral("%1 belongs to another account").arg(path);
        ::close(folder);
        return false;
    }
    // The user's runtime folder is the login's to set up; a folder of KOVA's own that was
    // left open is closed now (what others put into it meanwhile is not trusted: the
    // lock file and the socket are checked or made anew by their users).
    if ((st.st_mode & kGroupAndOthers) != 0 && (!made || ::fchmod(folder, kOwnerOnly) != 0)) {
        m_problem = QStringLiteral("%1 is open to other accounts").arg(path);
        ::close(folder);
        return false;
    }
    // From here the destructor closes the descriptor; the failure paths above close it themselves.
    m_descriptor = folder;
    m_path = path;
    // Clears the reason left by a failed first try, since an open folder reports no problem.
    m_problem.clear();
    return true;
}

QString UserRuntimeFolder::entryPath(const QString& name) const
{
    if (m_descriptor == -1)
        return QString();
    // With descriptor 5, "a/b" gives /proc/self/fd/5/a_b. The name goes in last, so a "%1" in it
    // stays as it is.
    return QStringLiteral("/proc/self/fd/%1/%2").arg(m_descriptor).arg(entryName(name));
}

QString UserRuntimeFolder::entryName(const QString& name)
{
    QString entry = name;
    // "../x" becomes ".._x", one plain entry. Different names can meet: "a/b" and "a_b" both give
    // "a_b".
    entry.replace(QLatin1Char('/'), QLatin1Char('_')).remove(QChar(0));
    // These would name the folder itself or its parent; they become "_", "_." and "_..".
    if (entry.isEmpty() || entry == QLatin1String(".") || entry == QLatin1String(".."))
        entry.prepend(QLatin1Char('_'));
    return entry;
}

bool peerIsThisUser(int socketDescriptor)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    // The kernel supplies these credentials, not the peer; a failed query counts as another user.
    return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           length == sizeof peer && peer.uid == ::geteuid();
}

} // namespace kova::platform
