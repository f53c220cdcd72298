// A LAN search through CClient, waited for until the answers of a number of devices
// have reached the LAN list (listed there, or left out as the client's own).
#pragma once

#include "core/CClient.h"

#include <QMetaObject>
#include <QTest>

#include <atomic>
#include <memory>

inline bool searchUntilAnswered(CClient* client, int devices, int timeoutMs = 30000)
{
    // Counted on the library's thread, after each hit was queued for the GUI thread.
    const auto hits = std::make_shared<std::atomic<int>>(0);
    const QMetaObject::Connection counter = QObject::connect(
        client, &CClient::sig_onSearchDeviceInfo, client,
        [hits](Telvo_LanDeviceInfo, QString) { ++*hits; }, Qt::DirectConnection);
    client->searchLanDevices(3000);
    const bool answered = QTest::qWaitFor([&] { return hits->load() >= devices; }, timeoutMs);
    QObject::disconnect(counter);
    // The GUI thread has taken in every hit queued before this.
    bool taken = false;
    QMetaObject::invokeMethod(
        client, [&taken] { taken = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&taken] { return taken; }, timeoutMs) && answered;
}
