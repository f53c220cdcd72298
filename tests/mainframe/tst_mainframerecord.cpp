// The record buttons against what the real device library records, over starts of the
// main window (the first, and later ones where recording resumes before the window
// listens; with and without a record drive) and a window's record button clicked to
// stop and to start again.
#include "MainFrameFixture.h"
#include "StoreRefusal.h"

#include "../ptz/ModalBoxCatcher.h"

#include "core/CClient.h"
#include "mainframe/CMainFrame.h"
#include "platform/RecordDrives.h"
#include "telvo/TelvoClient.h"
#include "videogrid/CMonitorWidget.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <memory>

using telvo::LogCode;

namespace {

constexpr int kRecordingDevices = 2; // windows 0 and 1 play, 2 and 3 stay empty
constexpr int kWindows = 4;

// The record drives a machine offers: one folder of the test's own, or none.
class TestRecordDrives : public kova::platform::RecordDriveSource
{
public:
    explicit TestRecordDrives(const QString& drive) : m_drive(drive) {}
    QStringList writableDrives() const override
    {
        return m_drive.isEmpty() ? QStringList() : QStringList{m_drive};
    }
    std::optional<qint64> freeMegabytes(const QString& path) const override
    {
        return kova::platform::freeMegabytes(path);
    }

private:
    QString m_drive;
};

void setPlans(bool enable)
{
    for (int channel = 0; channel < kWindows; ++channel) {
        Telvo_RecordPlan plan{};
        plan.channel = channel;
        plan.enable = enable ? 1 : 0;
        plan.mode = 255;
        plan.startSecond = 0;
        plan.endSecond = 86399;
        Telvo_Client_SetRecordPlan(&plan);
    }
}

void setRecordPaths(const QStringList& paths)
{
    Telvo_RecordSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.reserveMB = 100;
    settings.packMinutes = 10;
    for (const QString& path : paths) {
        const QByteArray p = path.toUtf8();
        std::strncpy(settings.paths[settings.pathCount++], p.constData(), TELVO_PATH_MAX - 1);
    }
    Telvo_Client_SetRecordSettings(&settings);
}

// "w0 on, w1 off, ..." for what the library records and for what the buttons show.
QString libraryState()
{
    QStringList out;
    for (int w = 0; w < kWindows; ++w)
        out << QStringLiteral("w%1 %2").arg(w).arg(Telvo_Client_isRecording(w) > 0 ? "on" : "off");
    return out.join(QStringLiteral(", "));
}

QString buttonState(const MainFrameFixture& fixture)
{
    QStringList out;
    for (int w = 0; w < kWindows; ++w)
        out << QStringLiteral("w%1 %2").arg(w).arg(
            fixture.monitor(w)->recordButton()->isChecked() ? "on" : "off");
    return out.join(QStringLiteral(", "));
}

} // namespace

class MainFrameRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void buttonsShowWhatTheLibraryRecords_data();
    void buttonsShowWhatTheLibraryRecords();
    void startOfAnEmptyWindowSaysItRecordsNothing();
    void refusedPlanSaysSo_data();
    void refusedPlanSaysSo();

private:
    std::unique_ptr<MainFrameFixture> m_fixture;
    QTemporaryDir m_drive;
};

void MainFrameRecordTest::initTestCase()
{
    QVERIFY(m_drive.isValid());
    m_fixture = std::make_unique<MainFrameFixture>(kRecordingDevices, kWindows);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
}

void MainFrameRecordTest::cleanup()
{
    m_fixture->deleteMainFrame();
    setPlans(false);
    setRecordPaths({});
    QTRY_COMPARE_WITH_TIMEOUT(libraryState(), QStringLiteral("w0 off, w1 off, w2 off, w3 off"),
                              30000);
}

void MainFrameRecordTest::buttonsShowWhatTheLibraryRecords_data()
{
    QTest::addColumn<bool>("laterStart"); // recording resumed before the window listens
    QTest::addColumn<bool>("recordDrive");

    QTest::newRow("first start, record all, a record drive") << false << true;
    QTest::newRow("first start, record all, no record drive") << false << false;
    QTest::newRow("later start, recording resumed, a record drive") << true << true;
    QTest::newRow("later start, recording resumed, no record drive") << true << false;
}

void MainFrameRecordTest::buttonsShowWhatTheLibraryRecords()
{
    QFETCH(bool, laterStart);
    QFETCH(bool, recordDrive);
    const QString recording = QStringLiteral("w0 on, w1 on, w2 off, w3 off");
    const QString drive = recordDrive ? m_drive.path() : QString();

    if (laterStart) {
        // What an earlier session left: plans on and the settings record all wrote.
        setRecordPaths(recordDrive ? QStringList{drive} : QStringList());
        setPlans(true);
        QTRY_COMPARE_WITH_TIMEOUT(libraryState(), recording, 30000);
    }
    CMainFrame* frame = m_fixture->createMainFrame();
    frame->setRecordDriveSource(std::make_unique<TestRecordDrives>(drive));
    if (!laterStart)
        QVERIFY(frame->recordAll());
    QTRY_COMPARE_WITH_TIMEOUT(libraryState(), recording, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(buttonState(*m_fixture), recording, 30000);

    // Window 0 stopped by its button: the library stops, and so does the button.
    QToolButton* button = m_fixture->monitor(0)->recordButton();
    button->click();
    const QString stopped = QStringLiteral("w0 off, w1 on, w2 off, w3 off");
    QTRY_COMPARE_WITH_TIMEOUT(libraryState(), stopped, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(buttonState(*m_fixture), stopped, 30000);

    // Started again: it records where the settings name a disk; without one the
    // user is asked for a disk, nothing records and the button stays off.
    ModalBoxCatcher boxes;
    button->click();
    if (recordDrive) {
        QTRY_COMPARE_WITH_TIMEOUT(libraryState(), recording, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(buttonState(*m_fixture), recording, 30000);
        QCOMPARE(boxes.count(), 0);
    } else {
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.text(), QStringLiteral("Select a disk partition please"));
        QCOMPARE(buttonState(*m_fixture), stopped);
        // The record state is polled every second: a start that got through would show.
        QTest::qWait(1500);
        QCOMPARE(libraryState(), stopped);
        QCOMPARE(buttonState(*m_fixture), stopped);
    }
}

void MainFrameRecordTest::startOfAnEmptyWindowSaysItRecordsNothing()
{
    setRecordPaths({m_drive.path()});
    m_fixture->createMainFrame();
    MainFrameFixture::clearToast();
    QToolButton* button = m_fixture->monitor(2)->recordButton(); // no device plays there
    button->click();
    QVERIFY(!button->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(MainFrameFixture::toastText(), QStringLiteral("Start record failed!"),
                              30000);
    QVERIFY(!button->isChecked());
    QCOMPARE(libraryState(), QStringLiteral("w0 off, w1 off, w2 off, w3 off"));
}

void MainFrameRecordTest::refusedPlanSaysSo_data()
{
    QTest::addColumn<bool>("all"); // the action bar's record toggle, else window 0's button
    QTest::addColumn<QString>("text");
    QTest::newRow("window 0's record button") << false << "Start record failed!";
    QTest::newRow("record toggle of every window")
        << true << "Failed to open all channels to record!";
}

// The library's plan store takes no write: the plan call answers 0, which is a refusal.
void MainFrameRecordTest::refusedPlanSaysSo()
{
    QFETCH(bool, all);
    QFETCH(QString, text);
    setRecordPaths({m_drive.path()});
    CMainFrame* frame = m_fixture->createMainFrame();
    MainFrameFixture::clearToast();
    const int refusals = MainFrameFixture::logTexts(LogCode::RecordStarted).size();
    {
        StoreRefusal refusal(QStringLiteral("TelvoLocal.db"), QStringLiteral("record_plans"));
        QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
        if (all)
            frame->onAction(CMainFrame::ActionRecordToggle);
        else
            m_fixture->monitor(0)->recordButton()->click();
    }
    QCOMPARE(MainFrameFixture::toastText(), text);
    if (!all)
        QCOMPARE(MainFrameFixture::logTexts(LogCode::RecordStarted).size(), refusals + 1);
    // No plan was stored: nothing records, and no button says otherwise.
    QCOMPARE(libraryState(), QStringLiteral("w0 off, w1 off, w2 off, w3 off"));
    QCOMPARE(buttonState(*m_fixture), QStringLiteral("w0 off, w1 off, w2 off, w3 off"));
}

QTEST_MAIN(MainFrameRecordTest)
#include "tst_mainframerecord.moc"
