// Shared by the tests of playback by time: the recorded day, the positions the library
// reports, and an emulator of the test's own with the library pointed at it.
#pragma once

#include "TelvoTestHelpers.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

#include <memory>
#include <mutex>
#include <vector>

inline QDate playbackDay()
{
    // Taken once: a test that runs past midnight keeps its day for its data rows and its body.
    static const QDate day = QDate::currentDate().addDays(-3);
    return day;
}

inline qint64 playbackTime(int hour, int minute, int second = 0)
{
    return QDateTime(playbackDay(), QTime(hour, minute, second)).toSecsSinceEpoch();
}

// The positions the library reported, with when they arrived.
class PositionLog
{
public:
    struct Position
    {
        long window;
        qint64 second;
        qint64 arrivedMs;
    };
    static void callback(long window, long second, void* user)
    {
        auto* self = static_cast<PositionLog*>(user);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_positions.push_back({window, second, self->m_clock.elapsed()});
    }
    PositionLog() { m_clock.start(); }
    std::vector<Position> all() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_positions;
    }
    qint64 last() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_positions.empty() ? -1 : m_positions.back().second;
    }
    size_t size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_positions.size();
    }
    qint64 elapsed() const { return m_clock.elapsed(); }

private:
    mutable std::mutex m_mutex;
    std::vector<Position> m_positions;
    QElapsedTimer m_clock;
};

// Recorded seconds gone by per second of wall time, timed from the start of a recorded
// second until `seconds` more have gone by; 0 when the position stands still.
inline double paceOver(const PositionLog& log, int seconds)
{
    const qint64 before = log.last();
    if (!QTest::qWaitFor([&] { return log.last() != before; }, 30000))
        return 0;
    const qint64 first = log.last();
    QElapsedTimer t;
    t.start();
    if (!QTest::qWaitFor([&] { return log.last() - first >= seconds; }, 30000))
        return 0;
    return double(log.last() - first) * 1000.0 / double(t.elapsed());
}

inline QJsonArray playbacks(const DevsimProcess& sim, int device)
{
    QJsonArray out;
    for (const QJsonValue& v : sim.control().streams(device)) {
        if (v.toObject().value("playback").toBool())
            out.append(v);
    }
    return out;
}

// An emulator of one device with one camera, started for every test function, and the
// library initialised with an event recorder (start() in init, stop() in cleanup).
class PlaybackFixture
{
protected:
    void start()
    {
        m_sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
        QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
        m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
        m_events.clear();
        QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    }

    void stop()
    {
        qunsetenv("TELVO_PLAYBACK_STALL_MS");
        qunsetenv("TELVO_REQUEST_TIMEOUT_MS");
        Telvo_Client_UnInit();
        m_env.reset();
        m_sim.reset();
    }

    long startDevice()
    {
        const long device = addDevice(*m_sim, 0);
        if (device > 0 && !m_events.waitFor(loginState(device, TELVO_LOGIN_OK)))
            return 0;
        return device;
    }

    bool clipEncoded()
    {
        // The emulator encodes a camera's clip when a stream first needs it and sends
        // nothing until then: with a short stall time, that wait would count as a stall.
        return QTest::qWaitFor(
            [this] { return m_sim->control().clip(0, 0, 0).value("ready").toBool(); }, 60000);
    }

    void restartWithStallTime(int ms) { restartWith("TELVO_PLAYBACK_STALL_MS", ms); }

    // A short time (a stall, a request's answer) keeps a test short; the library reads
    // it when it starts. stop() forgets it again.
    void restartWith(const char* variable, int ms)
    {
        qputenv(variable, QByteArray::number(ms));
        Telvo_Client_UnInit();
        m_events.clear();
        QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    }

    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    TelvoEventRecorder m_events;
};
