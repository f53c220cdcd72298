// The channel bar: sequences of clicks and channel counts against the channels it
// emits and the buttons it leaves checked and enabled; a fifth channel is refused.
#include "playback/CChannelBar.h"
#include "widgets/FancyMessageBox.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <array>

using Chosen = QVector<int>;

class ChannelBarTest : public QObject
{
    Q_OBJECT

private slots:
    void steps_data();
    void steps();
    void fifthChannelRefused();
};

// A step is "count N" or "count N first" (setChannelCount) or "click I" (button I,
// 0-based). Each row gives the steps, then the last emitted four channels, the checked
// buttons and the number of enabled buttons (always the first ones).
void ChannelBarTest::steps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Chosen>("emitted");
    QTest::addColumn<Chosen>("checked");
    QTest::addColumn<int>("enabled");

    QTest::newRow("first show with 2 channels")
        << QStringList{"count 2 first"} << Chosen{0, 1, -1, -1} << Chosen{0, 1} << 2;
    QTest::newRow("first show with 16 channels")
        << QStringList{"count 16 first"} << Chosen{0, 1, 2, 3} << Chosen{0, 1, 2, 3} << 16;
    QTest::newRow("\"3\" then \"1\": ascending whatever the click order")
        << QStringList{"count 8 first", "click 0", "click 1", "click 2",
                       "click 3",       "click 2", "click 0"}
        << Chosen{0, 2, -1, -1} << Chosen{0, 2} << 8;
    QTest::newRow("count shrinks from 8 to 4 with channels 1, 5 and 6 chosen")
        << QStringList{"count 8 first", "click 0", "click 2", "click 3",
                       "click 5",       "click 6", "count 4"}
        << Chosen{1, -1, -1, -1} << Chosen{1} << 4;
    QTest::newRow("show again with the same count: the same selection")
        << QStringList{"count 8 first", "click 3", "click 7", "count 8"} << Chosen{0, 1, 2, 7}
        << Chosen{0, 1, 2, 7} << 8;
    QTest::newRow("count 0: nothing chosen, nothing enabled")
        << QStringList{"count 6 first", "count 0"} << Chosen{-1, -1, -1, -1} << Chosen{} << 0;
    QTest::newRow("unchecking and checking one button emits twice")
        << QStringList{"count 4 first", "click 1", "click 1"} << Chosen{0, 1, 2, 3}
        << Chosen{0, 1, 2, 3} << 4;
}

void ChannelBarTest::steps()
{
    QFETCH(QStringList, steps);
    QFETCH(Chosen, emitted);
    QFETCH(Chosen, checked);
    QFETCH(int, enabled);

    CChannelBar bar(nullptr, 36);
    Chosen last;
    int emissions = 0;
    auto take = [&](int* channels) {
        last = Chosen{channels[0], channels[1], channels[2], channels[3]};
        ++emissions;
    };
    connect(&bar, &CChannelBar::emitPlaybackChannel, this, take);
    connect(&bar, &CChannelBar::emitPlaybackFirstChannel, this, take);
    int expectedEmissions = 0;
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("count"))
            bar.setChannelCount(words.at(1).toInt(), words.size() > 2);
        else
            bar.button(words.at(1).toInt())->click();
        ++expectedEmissions;
    }
    QCOMPARE(emissions, expectedEmissions);
    QCOMPARE(last, emitted);
    Chosen checkedNow;
    for (int i = 0; i < ChannelSelection::kButtons; ++i) {
        if (bar.button(i)->isChecked())
            checkedNow.append(i);
        QCOMPARE(bar.button(i)->isEnabled(), i < enabled);
    }
    QCOMPARE(checkedNow, checked);
}

void ChannelBarTest::fifthChannelRefused()
{
    FancyMessageBox::instance();
    CChannelBar bar(nullptr, 36);
    bar.setChannelCount(16, true);
    QVector<Chosen> chosen;
    connect(&bar, &CChannelBar::emitPlaybackChannel, this, [&](int* c) {
        chosen.append(Chosen{c[0], c[1], c[2], c[3]});
    });
    bar.button(8)->click();
    QCOMPARE(chosen.size(), 0);
    QVERIFY(!bar.button(8)->isChecked());
    QCOMPARE(FancyMessageBox::instance()->text(),
             QStringLiteral("The number of Playback Channel is 4!"));
    for (int i = 0; i < 4; ++i)
        QVERIFY(bar.button(i)->isChecked());

    // The refused click leaves the bar as it was: a change of one of the four still
    // goes out, and the fifth can come in once there is room.
    bar.button(2)->click();
    QCOMPARE(chosen, (QVector<Chosen>{{0, 1, 3, -1}}));
    bar.button(8)->click();
    QCOMPARE(chosen, (QVector<Chosen>{{0, 1, 3, -1}, {0, 1, 3, 8}}));
    QVERIFY(bar.button(8)->isChecked());
    QVERIFY(!bar.button(2)->isChecked());
}

QTEST_MAIN(ChannelBarTest)
#include "tst_channelbar.moc"
