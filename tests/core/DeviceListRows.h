// Shared by the device-list tests: the model roles their rows keep data in, and the
// numbers column of n rows.
#pragma once

#include "core/CClient.h"

#include <QString>
#include <QStringList>

constexpr int kRole1 = CClient::kRoleData1;
constexpr int kRole2 = CClient::kRoleData2;

// "1", "2", ... "n": the numbers column of n rows.
inline QStringList numbers(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::number(i);
    return out;
}
