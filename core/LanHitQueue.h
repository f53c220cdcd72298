// LAN search hits on their way from the library's thread to the GUI thread, in
// batches: a search that finds thousands of devices costs the GUI a few short
// event-loop turns instead of one event per device, and no turn handles more
// than kHitsPerTurn of them.
#pragma once

#include "telvo/TelvoClient.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class LanHitQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHitsPerTurn = 128;

    struct Hit
    {
        Telvo_LanDeviceInfo record;
        QString orderText;
    };
    // Called on the queue's thread with the hits of one turn, oldest first.
    using Handler = std::function<void(const QVector<Hit>& hits)>;

    explicit LanHitQueue(Handler handler, QObject* parent = nullptr);

    // Any thread.
    void add(const Telvo_LanDeviceInfo& record, const QString& orderText);
    // Forgets the hits not handed over yet (a new search begins).
    void clear();

private:
    void deliver();

    Handler m_handler;
    QMutex m_mutex; // guards what follows
    QVector<Hit> m_pending;
    bool m_deliveryPosted = false;
};
