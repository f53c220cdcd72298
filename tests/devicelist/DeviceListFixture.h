// Shared helpers of the device list's dialog tests: a program folder and library
// data folder of the test's own, LAN rows, and running a modal dialog's steps.
#pragma once

#include "core/CClient.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <functional>

// A LAN search hit of a device that no emulator serves (loopback only).
inline Telvo_LanDeviceInfo lanHit(int n, int kind = 0)
{
    Telvo_LanDeviceInfo r;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.name, sizeof r.name, "Hall %d", n);
    std::snprintf(r.ip, sizeof r.ip, "127.0.0.%d", 100 + (n & 0x7f));
    std::snprintf(r.serial, sizeof r.serial, "%012x", 0xab0000 + n);
    std::snprintf(r.mac, sizeof r.mac, "00:00:00:00:01:%02x", n);
    r.tcpPort = 1;
    r.deviceKind = kind;
    return r;
}

inline QString lanKey(const Telvo_LanDeviceInfo& r)
{
    return QString::fromLatin1(r.serial) + QLatin1Char('_') + QString::fromLatin1(r.mac);
}

// Runs `step` on the modal dialog of class T once it shows (polling the event
// loop, so it works while exec() runs).
template <typename T> void whenModal(std::function<void(T*)> step, int triesLeft = 200)
{
    QTimer::singleShot(20, [step, triesLeft] {
        if (T* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            step(dialog);
            return;
        }
        if (triesLeft > 0)
            whenModal<T>(step, triesLeft - 1);
    });
}
