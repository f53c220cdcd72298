#pragma once

#include <QByteArray>
#include <QString>

namespace kova::platform {

// A random secret of the computer's user who runs the program, made once and kept where
// only that user may read it, away from the program's folder and its settings files:
// <configuration home>/KOVA/<name> (XDG_CONFIG_HOME, else ~/.config), rw------- in a
// rwx------ folder, as hexadecimal digits. (On Windows such a secret belongs in the
// system's per-user data protection.)
class UserSecret
{
public:
    // The file of the secret called `name` in the user's configuration home.
    static QString defaultPath(const QString& name);

    explicit UserSecret(const QString& path);

    QString path() const { return m_path; }

    // The secret of `size` bytes. Read from the file when it is a plain file of the
    // user's own, not writable by every account, holding one of that size; otherwise
    // made from the system's random source and stored in its place (when two programs
    // make it at once, both end up with the one stored first). Reading never waits: a
    // FIFO or a link at the path is replaced, never read or followed. Empty when the
    // secret cannot be made or stored (a folder at the path, a folder not the user's).
    QByteArray obtain(int size) const;

private:
    QByteArray readStored(int size) const;
    bool store(const QByteArray& secret) const;

    QString m_path;
};

} // namespace kova::platform
