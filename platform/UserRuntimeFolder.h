#pragma once

#include <QString>

namespace kova::platform {

// The folder in which a program keeps what marks its running instance and what a second
// start talks to (the single-instance lock, the second-start socket): a folder of the
// user's own that no other account can enter, so that another account can neither take,
// answer nor remove them, and one account's instance never meets another's.
//
// Which folder:
// - $XDG_RUNTIME_DIR, the runtime folder the login makes for the user's sessions on this
//   machine, when it names (as an absolute path) a folder, not a link, that the user owns
//   and that is open to the user alone;
// - otherwise (unset, as after "su" or in a session without a login manager, or not
//   such a folder) "kova-runtime-<host>" in the user's cache folder ($XDG_CACHE_HOME,
//   else $HOME/.cache), made open to the user alone. The home folder is the user's own;
//   the host's name keeps apart the machines that share a home folder over the network.
// When neither can be had, the folder is not open and problem() says why.
//
// The folder is opened once and used through its descriptor, so that a folder moved or
// put in its place by its path afterwards is never the one used.
class UserRuntimeFolder
{
public:
    UserRuntimeFolder();
    ~UserRuntimeFolder();

    UserRuntimeFolder(const UserRuntimeFolder&) = delete;
    UserRuntimeFolder& operator=(const UserRuntimeFolder&) = delete;

    bool isOpen() const { return m_descriptor != -1; }
    // The open folder, for openat() and the like; -1 when it is not open.
    int descriptor() const { return m_descriptor; }
    // The folder as it was found (for messages).
    QString path() const { return m_path; }
    // Why no folder could be had; empty when it is open.
    QString problem() const { return m_problem; }

    // A path to `name` in the folder that goes through the open descriptor
    // (/proc/self/fd/<n>/<name>): it reaches this folder and no other, and it is short
    // enough for a local socket's address however deep the folder lies. Valid while
    // this object lives; empty when the folder is not open.
    QString entryPath(const QString& name) const;

    // A system object's name as a file name in the folder ("/" would lead elsewhere).
    static QString entryName(const QString& name);

private:
    bool take(const QString& path, bool made);

    int m_descriptor = -1;
    QString m_path;
    QString m_problem;
};

// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(int socketDescriptor);

} // namespace kova::platform
