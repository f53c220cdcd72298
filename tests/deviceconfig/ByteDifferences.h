// The bytes in which two records differ, as "offset:old>new", for a readable
// failure of a test that compares a saved record with the one expected.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

inline QStringList byteDifferences(const QByteArray& a, const QByteArray& b)
{
    QStringList out;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << QString("%1:%2>%3").arg(i).arg(quint8(a[i])).arg(quint8(b[i]));
    return out;
}
