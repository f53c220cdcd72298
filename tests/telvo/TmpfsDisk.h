#pragma once

// A small disk of a test's own: a tmpfs of the given size mounted on a folder for as
// long as the object lives, or until unmount(). Mounting takes root (or the right to
// mount); a test that cannot have its disk skips.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>

class TmpfsDisk
{
public:
    TmpfsDisk(const QString& folder, const QByteArray& size)
        : m_path(QFile::encodeName(folder)), m_options("size=" + size + ",mode=0700")
    {
    }
    ~TmpfsDisk() { unmount(); }
    TmpfsDisk(const TmpfsDisk&) = delete;
    TmpfsDisk& operator=(const TmpfsDisk&) = delete;

    // False when it cannot be mounted here.
    bool mount()
    {
        if (!m_mounted)
            m_mounted =
                ::mount("tmpfs", m_path.constData(), "tmpfs", 0, m_options.constData()) == 0;
        return m_mounted;
    }
    // Lazily, as a disk unplugged while in use is.
    bool unmount()
    {
        if (m_mounted && ::umount2(m_path.constData(), MNT_DETACH) == 0)
            m_mounted = false;
        return !m_mounted;
    }

private:
    const QByteArray m_path;
    const QByteArray m_options;
    bool m_mounted = false;
};
