/*
 * Tests PTZ control by mouse in three layers: the direction zone for an offset, the start and stop
 * commands that follow from a series of mouse events, and the pane that combines both. The zones
 * are 0 for the centre, 1 to 4 for up, down, left and right, and 5 to 8 for left-up, left-down,
 * right-up and right-down. Commands are compared as short texts such as "4s 4e", start and end of
 * zone 4. The pairing tests need no widget, while the pane tests send real mouse events and watch
 * the signal.
 */
#include "TestEvents.h"

#include "videogrid/PtzZones.h"
#include "videogrid/QSubWidget.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QString describe(const QVector<PtzCommand>& commands)
{
    // Action 0 is written as "s" for start and other values as "e" for end.
    QStringList parts;
    for (const PtzCommand& c : commands)
        parts << QStringLiteral("%1%2").arg(c.zone).arg(c.action == 0 ? "s" : "e");
    return parts.join(QLatin1Char(' '));
}

QString describe(const QSignalSpy& spy)
{
    // Produces the same notation from recorded signals, where the zone is the first argument and
    // the action the second.
    QStringList parts;
    for (const QList<QVariant>& args : spy)
        parts << QStringLiteral("%1%2")
                     .arg(args.at(0).toInt())
                     .arg(args.at(1).toInt() == 0 ? "s" : "e");
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestPtzZones : public QObject
{
    Q_OBJECT
private slots:
    void zoneFromDelta_data();
    void zoneFromDelta();
    void zoneAtPosition_data();
    void zoneAtPosition();
    void pairing_data();
    void pairing();
    void paneSendsPairedCommands();
    void paneWithoutPtzModeSendsNothing();
};

void TestPtzZones::zoneFromDelta_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("zone");
    QTest::newRow("right on the axis") << 10 << 0 << 4;
    QTest::newRow("left on the axis") << -10 << 0 << 3;
    // Screen coordinates grow downwards, so a positive dy means down.
    QTest::newRow("down on the axis") << 0 << 10 << 2;
    QTest::newRow("up on the axis") << 0 << -10 << 1;
    // The function itself has no dead zone, so a zero offset falls to left. For a pane the dead
    // zone catches this case first and gives 0.
    QTest::newRow("no offset counts as left") << 0 << 0 << 3;
    // Sector borders lie 22.5 degrees off the axes, where the tangent is about 0.414. 41 / 100 is
    // about 22.3 degrees and still right, 42 / 100 about 22.8 and already diagonal.
    QTest::newRow("right just under 22.5 degrees") << 100 << 41 << 4;
    QTest::newRow("right-down just over 22.5 degrees") << 100 << 42 << 8;
    // The other border is at a tangent of about 2.414, so 241 / 100 stays diagonal and 242 / 100
    // becomes down.
    QTest::newRow("right-down up to 67.5 degrees") << 100 << 241 << 8;
    QTest::newRow("down past 67.5 degrees") << 100 << 242 << 2;
    QTest::newRow("left-down diagonal") << -50 << 50 << 6;
    QTest::newRow("left, slightly down") << -100 << 30 << 3;
    QTest::newRow("down, slightly left") << -10 << 100 << 2;
    QTest::newRow("left-up diagonal") << -50 << -50 << 5;
    QTest::newRow("up, slightly left") << -10 << -100 << 1;
    QTest::newRow("right-up diagonal") << 50 << -50 << 7;
    QTest::newRow("right, slightly up") << 100 << -30 << 4;
}

void TestPtzZones::zoneFromDelta()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, zone);
    QCOMPARE(ptzZoneFromDelta(dx, dy), zone);
}

void TestPtzZones::zoneAtPosition_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("zone");
    // A pane of 200 x 100: centre (100, 50), dead zone 20 x 10 each side.
    QTest::newRow("centre") << QPoint(100, 50) << true << 0;
    // The offset is exactly (20, 10), so the border belongs to the dead zone. One pixel further,
    // in the next row, a direction begins.
    QTest::newRow("dead-zone corner is still centre") << QPoint(120, 60) << true << 0;
    QTest::newRow("just right of the dead zone") << QPoint(121, 50) << true << 4;
    QTest::newRow("just above the dead zone") << QPoint(100, 39) << true << 1;
    // The offset is (-100, -50), about 26.6 degrees off the axis, which is past 22.5 and therefore
    // diagonal.
    QTest::newRow("top-left corner") << QPoint(0, 0) << true << 5;
    // The point at full width and height counts as inside, although the last pixel of a widget
    // this size is (199, 99).
    QTest::newRow("bottom-right edge") << QPoint(200, 100) << true << 8;
    // The -1 is a filler, because the zone isn't compared for points outside.
    QTest::newRow("outside right") << QPoint(201, 50) << false << -1;
    QTest::newRow("outside above") << QPoint(100, -1) << false << -1;
}

void TestPtzZones::zoneAtPosition()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, inside);
    QFETCH(int, zone);
    const PtzGeometry g = PtzGeometry::forPaneSize(QSize(200, 100));
    // The dead zone reaches a tenth of the pane's size to each side: 200 / 10 = 20 and 100 / 10 =
    // 10.
    QCOMPARE(g.deadHalfWidth, 20);
    QCOMPARE(g.deadHalfHeight, 10);
    QCOMPARE(g.contains(pos), inside);
    if (inside)
        QCOMPARE(g.zoneAt(pos), zone);
}

void TestPtzZones::pairing_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("commands");
    // Events: "p" press, "r" release, "o" move out of the pane, "mN" move into
    // zone N with the button held, "fN" the same without a button.
    QTest::newRow("press and release at the centre") << "p r"
                                                     << "0s 0e";
    // The press takes its zone from the last move, so hovering into zone 3 decides the direction
    // that starts.
    QTest::newRow("press in a zone, release") << "f3 p r"
                                              << "3s 3e";
    // Staying in zone 4 sends nothing new, and changing to 8 ends 4 before starting 8. The centre
    // start isn't ended when the first direction begins.
    QTest::newRow("held into a zone and on to the next") << "p m4 m4 m8 r"
                                                         << "0s 4s 4e 8s 8e";
    // Entering the dead zone ends direction 1 once, and the second m0 adds nothing. The release
    // then ends zone 0, since no direction is running any more.
    QTest::newRow("held back into the dead zone stops the direction") << "f1 p m0 m0 r"
                                                                      << "1s 1e 0e";
    // The direction is already stopped on leaving the pane, so the later release sends a stop for
    // the centre instead of a second "3e".
    QTest::newRow("leaving the pane stops; release adds a centre stop") << "f3 p o r"
                                                                        << "3s 3e 0e";
    QTest::newRow("moves without a button send nothing") << "f4 f7 f2"
                                                         << "";
    QTest::newRow("leaving without a press still stops") << "o"
                                                         << "0e";
}

void TestPtzZones::pairing()
{
    QFETCH(QString, events);
    QFETCH(QString, commands);
    PtzCommandPairing pairing;
    QVector<PtzCommand> sent;
    // The exact letters are tested first, so what reaches the last branch is "mN" or "fN", with
    // the zone after the first character. One event can return several commands, as a change of
    // zone does, so the results are appended in order.
    for (const QString& e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (e == QLatin1String("p"))
            sent += pairing.press();
        else if (e == QLatin1String("r"))
            sent += pairing.release();
        else if (e == QLatin1String("o"))
            sent += pairing.moveOutside();
        else
            sent += pairing.moveInside(e.mid(1).toInt(), e.startsWith(QLatin1Char('m')));
    }
    QCOMPARE(describe(sent), commands);
}

void TestPtzZones::paneSendsPairedCommands()
{
    QWidget window;
    QSubWidget pane(&window, 0, 0);
    pane.setGeometry(0, 0, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // PTZ mode has to be on before the events, or the pane sends nothing, as the next test shows.
    pane.setMouseMode(1);
    QVERIFY(pane.isPtzMode());
    QSignalSpy spy(&pane, &QSubWidget::sig_sendPtzCommand);

    testevents::move(&pane, QPoint(190, 50)); // hover right: the right cursor, nothing sent
    QCOMPARE(pane.currentPtzZone(), 4);
    QCOMPARE(spy.count(), 0);
    testevents::press(&pane, QPoint(190, 50));
    // The offset from the centre (100, 50) is (90, 45), about 26.6 degrees, so the direction
    // changes from right to right-down and gives "4e 8s".
    testevents::move(&pane, QPoint(190, 95), Qt::LeftButton);
    // x = 260 lies beyond the width of 200, so direction 8 is ended here and the release adds just
    // the centre stop "0e".
    testevents::move(&pane, QPoint(260, 50), Qt::LeftButton); // out of the pane
    testevents::release(&pane, QPoint(260, 50));
    QCOMPARE(describe(spy), QStringLiteral("4s 4e 8s 8e 0e"));
}

void TestPtzZones::paneWithoutPtzModeSendsNothing()
{
    QWidget window;
    QSubWidget pane(&window, 0, 0);
    pane.setGeometry(0, 0, 200, 100);
    window.show();
    QSignalSpy spy(&pane, &QSubWidget::sig_sendPtzCommand);
    // Press, drag across the pane and release would send several commands in PTZ mode. Without it
    // the spy must stay empty.
    testevents::press(&pane, QPoint(190, 50));
    testevents::move(&pane, QPoint(10, 50), Qt::LeftButton);
    testevents::release(&pane, QPoint(10, 50));
    QCOMPARE(spy.count(), 0);
    pane.setMouseMode(1);
    // clearMouseMode has to undo setMouseMode(1), so the mode is switched on first.
    pane.clearMouseMode();
    QVERIFY(!pane.isPtzMode());
}

QTEST_MAIN(TestPtzZones)
#include "tst_ptzzones.moc"
