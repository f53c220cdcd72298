#pragma once

#include <QFile>
#include <QString>

// Files the program reads that another program or account may have put in the way:
// the user's key, pictures, settings. A file is read only when it is a plain file. A
// link in the last part of the path is not followed, and nothing waits: a FIFO, a
// socket or a device is refused from what the folder says of it, without being
// opened, and what was opened is checked again on the open handle (no link, nothing
// but a plain file), so a file swapped in between is refused too.
namespace kova::platform {

class PlainFile
{
public:
    enum class Kind {
        Plain,      // opened for reading
        Missing,    // nothing at the path
        Link,       // a symbolic link
        Folder,     // a folder
        Special,    // a FIFO, a socket or a device
        Unreadable, // a plain file this user may not read, or the system failed
    };

    explicit PlainFile(const QString& path);
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    Kind kind() const { return m_kind; }
    bool isOpen() const { return m_kind == Kind::Plain; }

    // Open for reading from its start when isOpen(); closed otherwise.
    QFile& file() { return m_file; }
    int handle() const { return m_file.handle(); }

    // What the open file's handle says of it (0 when it is not open).
    qint64 size() const { return m_size; }
    int permissions() const { return m_permissions; } // the 07777 bits
    bool isOwnedByUser() const { return m_ownedByUser; }
    bool othersMayWrite() const; // every account may write it

private:
    QFile m_file;
    Kind m_kind = Kind::Unreadable;
    qint64 m_size = 0;
    int m_permissions = 0;
    bool m_ownedByUser = false;
};

// "a link", "a folder", ...: what a file that is not read is, for the log.
QString describeKind(PlainFile::Kind kind);

// For readers that open a file by its name themselves (QSettings): whether the file
// may be handed to them. True when nothing is at the path yet, or a plain file of the
// user's own that not every account may write; false otherwise, with a warning that
// names the file and why.
bool isOwnPlainFileOrMissing(const QString& path);

} // namespace kova::platform
