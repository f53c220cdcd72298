// The time line with a made-up day in four rows, the date picker and the channel bar on
// a real X server (Xvfb), with the device library and emulated devices behind them (the
// picker's record counts and the channel count come from the library). At each screen
// size the texts must be readable and the rows must show their bars; the screenshot is
// kept as artifacts/time-line.png (and one per size).
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "TimeBarTextRooms.h"
#include "TimeLineHarnessWindow.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "playback/CChannelBar.h"
#include "timeline/CTimeBar.h"
#include "timeline/TimeLineMath.h"
#include "widgets/FancyMessageBox.h"
#include <QToolButton>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kDevices = 6;

} // namespace

class TimeLineScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void timeLineReadable_data();
    void timeLineReadable();

private:
    ScreenFixture m_screen;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void TimeLineScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    // Settings of a program directory of the test's own, with the built skin.
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid());
    overrideProgramDir(m_programDir->path());
    QVERIFY(QFile::link(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QStringLiteral("/skin"),
                        m_programDir->filePath(QStringLiteral("skin"))));
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(kDevices, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    CClient* client = CClient::Instance();
    for (int i = 0; i < kDevices; ++i)
        QVERIFY(client->addDevice(m_sim->deviceKey(i), QStringLiteral("admin"), QString(), 0,
                                  QString()) > 0);
    QCOMPARE(client->deviceCount(), kDevices);
    addTextRooms("CTimeBar", timeBarRowNumberRooms);
}

void TimeLineScreenTest::cleanupTestCase()
{
    CClient::Uninstance();
    m_env.reset();
    m_sim.reset();
    overrideProgramDir(QString());
    m_programDir.reset();
}

void TimeLineScreenTest::timeLineReadable_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void TimeLineScreenTest::timeLineReadable()
{
    QFETCH(QSize, screen);
    TimeLineHarnessWindow window(4, RecordCounter());
    window.channelBar()->setChannelCount(CClient::Instance()->deviceCount(), true);
    window.timeBar()->setPlayTime(13 * 3600 + 20 * 60);
    QVERIFY(showAtScreenSize(&window, screen));
    FancyMessageBox::instance()->hide();
    settleScreen();

    const QStringList problems = readabilityProblems(&window, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    QVERIFY(!shot.isNull());
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    QVERIFY(shot.save(artifacts + QStringLiteral("/time-line-%1.png").arg(screenSizeName(screen))));
    if (screen == QSize(1280, 1024))
        QVERIFY(shot.save(artifacts + QStringLiteral("/time-line.png")));

    // Every one of the four rows shows record bars on the screen.
    CTimeBar* bar = window.timeBar();
    const QPoint origin = bar->viewport()->mapTo(&window, QPoint(0, 0));
    const QColor record = QColor::fromRgba(0xff1ed2a8);
    for (int row = 0; row < 4; ++row) {
        const int y = origin.y() + timeline::kAxisBand + row * timeline::kRowHeight + 13;
        int recordPixels = 0;
        for (int x = origin.x() + timeline::kMargin;
             x < origin.x() + bar->viewport()->width() - timeline::kMargin; ++x)
            if (shot.pixelColor(x, y) == record)
                ++recordPixels;
        QVERIFY2(
            recordPixels > bar->viewport()->width() / 10,
            qPrintable(QStringLiteral("row %1 shows %2 record pixels").arg(row).arg(recordPixels)));
    }
    // The channel bar offers exactly the emulator's devices.
    for (int i = 0; i < ChannelSelection::kButtons; ++i)
        QCOMPARE(window.channelBar()->button(i)->isEnabled(), i < kDevices);
}

QTEST_MAIN(TimeLineScreenTest)
#include "tst_timelinescreen.moc"
