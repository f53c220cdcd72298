// A rogue device cannot reach another device's window or recording: the
// emulator's first device sends its video again on every stream id its
// connection did not open, while the second device plays in window 1 and is
// recorded there. Window 1 gets only the second device's frames, the
// recording only its main stream, and the library counts what it refused.
#include "TwoLiveWindows.h"

#include <QTemporaryDir>

namespace {

struct StreamCounts
{
    qint64 main = 0;  // frames the emulator sent on the device's main stream
    qint64 extra = 0; // ... and on its extra stream
};

StreamCounts framesSent(const DevsimProcess& sim, int device)
{
    StreamCounts c;
    for (const QJsonValue& v : sim.control().streams(device)) {
        const QJsonObject o = v.toObject();
        const qint64 sent = o.value("framesSent").toVariant().toLongLong();
        (o.value("stream").toInt() == 0 ? c.main : c.extra) += sent;
    }
    return c;
}

uint64_t foreignFrames()
{
    Telvo_DebugGuardStats g = {};
    Telvo_Debug_GetGuardStats(&g);
    return g.foreignMediaFrames;
}

} // namespace

class TelvoRogueTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foreignStreamIdsReachNoOtherWindow();

private:
    TwoLiveWindows m_live;
    QTemporaryDir m_records;
};

void TelvoRogueTest::initTestCase()
{
    m_live.open();
    QVERIFY(m_records.isValid());
}

void TelvoRogueTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void TelvoRogueTest::foreignStreamIdsReachNoOtherWindow()
{
    const int window = 1; // device 1: shows the extra stream, records the main stream
    // The rogue (device 0, window 0) plays its extra stream: its copies on
    // every foreign id stay small enough not to hold up its own sending.
    QCOMPARE(Telvo_Client_SetWndStreamType(0, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_StartPreview(0, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndStreamType(window, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_StartPreview(window, 1), int(TELVO_OK));
    const Telvo_RecordSettings settings = recordSettingsInto(m_records.path());
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    Telvo_RecordPlan plan = recordPlanFor(window, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&plan), int(TELVO_OK));
    QTRY_COMPARE_WITH_TIMEOUT(emulatorStreams(m_live.sim, window).size(), 2, 30000);
    QVERIFY(QTest::qWaitFor([&] { return windowStats(window).recordedFrames >= 10; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return windowStats(window).width == 352; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return windowStats(0).width == 352; }, 30000));

    // Emulator first, library second: the library's share of the interval
    // can only be larger by the frames in flight at its start.
    const StreamCounts sentBefore = framesSent(m_live.sim, window);
    const Telvo_DebugWindowStats before = windowStats(window);
    const uint64_t foreignBefore = foreignFrames();

    const int rogueFrames = 25;
    QVERIFY(m_live.sim.control().streamFault(0, QStringLiteral("foreign"), rogueFrames));
    // Each rogue frame hits both of window 1's stream ids.
    const uint64_t refusedTarget = foreignBefore + 2 * rogueFrames;
    (void)QTest::qWaitFor([&] { return foreignFrames() >= refusedTarget; }, 30000);

    const Telvo_DebugWindowStats after = windowStats(window);
    const StreamCounts sentAfter = framesSent(m_live.sim, window);
    const qint64 shown = qint64(after.videoPackets - before.videoPackets);
    const qint64 recorded = qint64(after.recordedFrames - before.recordedFrames);
    const qint64 inFlight = 5;
    QVERIFY2(shown <= sentAfter.extra - sentBefore.extra + inFlight,
             qPrintable(QStringLiteral("%1 received, %2 sent")
                            .arg(shown)
                            .arg(sentAfter.extra - sentBefore.extra)));
    QVERIFY2(recorded <= sentAfter.main - sentBefore.main + inFlight,
             qPrintable(QStringLiteral("%1 recorded, %2 sent")
                            .arg(recorded)
                            .arg(sentAfter.main - sentBefore.main)));
    QVERIFY2(foreignFrames() >= refusedTarget,
             qPrintable(QString::number(foreignFrames() - foreignBefore)));
    QCOMPARE(after.width, 352);
    QCOMPARE(after.height, 288);
    // The rogue's own window goes on playing its own video.
    const Telvo_DebugWindowStats rogue = windowStats(0);
    QCOMPARE(rogue.width, 352);

    plan.enable = 0;
    QCOMPARE(Telvo_Client_SetRecordPlan(&plan), int(TELVO_OK));
}

QTEST_MAIN(TelvoRogueTest)
#include "tst_telvorogue.moc"
