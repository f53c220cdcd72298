// The permission bits of a file, as the tests of private files read them.
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The file's permission bits (07777), -1 when there is no such file.
inline int fileMode(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
