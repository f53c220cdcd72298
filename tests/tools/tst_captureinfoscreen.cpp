// The capture information dialog on a real X server (Xvfb), once per screen size (the
// test runs on screens of 1024 x 700, 1280 x 1024 and 1920 x 1080): the main window
// fills the screen and plays an emulated camera with a long name, a live snapshot
// opens the dialog over it, every text must be readable, and "Cancel" deletes the
// snapshot. The 1280 x 1024 screenshot is kept as artifacts/capture-info.png, the
// others beside it with the size in their names. Last, under a window manager
// (openbox), a playback snapshot's dialog shows over the playback window, which stays
// over the main window (artifacts/capture-info-playback-<size>.png).
#include "MainFrameFixture.h"
#include "ModalAnswer.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "WindowManagerRun.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "playback/CPlayBackDlg.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CDateWidget.h"
#include "timeline/CTimeBar.h"
#include "timeline/MonthGrid.h"
#include "timeline/TimeLineMath.h"
#include "tools/CCaptureDialog.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class CaptureInfoScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void liveSnapshotOpensTheDialog();
    void playbackSnapshotShowsOverThePlayback();

private:
    ScreenFixture m_screen;
    MainFrameFixture m_fixture{1, 1, 1}; // a day of recordings, for the playback
};

namespace {

// A click at a point of a widget, delivered through its window as the X server's would
// be: to whichever child lies there.
void clickThroughWindow(QWidget* widget, const QPoint& local)
{
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(top, local));
}

// The modal window of this kind once it shows, or nullptr when none did in time.
template <class Dialog> Dialog* shownModal(int timeoutMs)
{
    Dialog* dialog = nullptr;
    (void)QTest::qWaitFor(
        [&dialog] {
            dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            return dialog && QTest::qWaitForWindowExposed(dialog, 100);
        },
        timeoutMs);
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// The middle of a recording of the first channel on `day` longer than a minute; -1
// when there is none.
int secondToPlay(const QDate& day)
{
    QList<RecordSpan> spans;
    CClient::Instance()->queryRecordList(day, spans);
    for (const RecordSpan& span : spans)
        if (span.channel == 0 && span.end - span.start > 60)
            return int((span.start + span.end) / 2);
    return -1;
}

// Plays the first window of the playback from a recording, as the operator does: the
// day in the date picker (today, or yesterday just after midnight), then a click on
// the window's row of the time line. An empty text once it shows a picture, else what
// failed.
QString playFirstWindow(CPlayBackDlg* playback)
{
    QDate day = QDate::currentDate();
    int second = secondToPlay(day);
    if (second < 0) {
        day = day.addDays(-1);
        second = secondToPlay(day);
        CDateWidget* days = playback->datePicker()->dateWidget();
        days->showMonth(day);
        for (int i = 0; i < monthgrid::kButtons; ++i)
            if (monthgrid::inShownMonth(days->grid(), i) && days->grid().dates.at(i) == day)
                days->dayButton(i)->click();
    }
    if (second < 0)
        return QStringLiteral("no recording of the first channel to play");
    if (!QTest::qWaitFor([playback] { return !playback->windowsWithRecords().isEmpty(); }, 15000))
        return QStringLiteral("the time line shows no recordings");
    CTimeBar* bar = playback->timeBar();
    QWidget* rows = bar->viewport();
    const int x = timeline::viewportXOfTime(second, bar->zoomLevel(), rows->width(),
                                            bar->horizontalScrollBar()->value());
    clickThroughWindow(rows, QPoint(x, timeline::kAxisBand + timeline::kRowHeight / 2));
    if (!QTest::qWaitFor([] { return Telvo_Client_GetPlayBackWndStatus(0) != 0; }, 15000))
        return QStringLiteral("the click on the time line plays nothing");
    // The operator snaps what the window shows.
    CVideoFrame* surface = playback->videoGrid()->windowAt(0)->pane()->videoSurface();
    if (!surface ||
        !QTest::qWaitFor([surface] { return !surface->currentFrame().isNull(); }, 15000))
        return QStringLiteral("the first playback window shows no picture");
    return QString();
}

// While the capture information dialog shows over the playback: the playback window,
// not the main window, must be what the X server shows beside the dialog.
QString captureDialogOverPlayback(CPlayBackDlg* playback)
{
    CCaptureDialog* dialog = shownModal<CCaptureDialog>(30000);
    if (!dialog)
        return QStringLiteral("the capture information dialog did not open");
    const auto cancel = qScopeGuard([dialog] { dialog->cancelButton()->click(); });
    QToolButton* backup = playback->button(QStringLiteral("Backup"));
    const QPoint beside = backup->mapToGlobal(backup->rect().center());
    if (dialog->frameGeometry().contains(beside))
        return QStringLiteral("the dialog covers the playback's Backup");
    QWidget* shown = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            settleScreen();
            shown = QApplication::topLevelAt(beside);
            return shown == playback;
        },
        5000);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        artifactPath(QStringLiteral("capture-info-playback-%1.png")
                         .arg(screenSizeName(QGuiApplication::primaryScreen()->size()))));
    if (shown != playback)
        return QStringLiteral("beside the capture dialog, the X server shows %1 where the "
                              "playback's Backup is")
            .arg(shown ? QString::fromLatin1(shown->metaObject()->className())
                       : QStringLiteral("no window of the program"));
    return QString();
}

} // namespace

void CaptureInfoScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // The camera's name is longer than the dialog's room for it.
    QVERIFY(CClient::Instance()->editDevice(m_fixture.sim().deviceKey(0), QStringLiteral("admin"),
                                            QString(),
                                            QStringLiteral("Front gate over the parking lot")) > 0);
    g_testMode = 0; // the main window as the operator has it: the whole screen
    CMainFrame* frame = m_fixture.createMainFrame();
    frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.hasPicture(0), 30000);
}

void CaptureInfoScreenTest::liveSnapshotOpensTheDialog()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString name = screen == QSize(1280, 1024)
                             ? QStringLiteral("capture-info.png")
                             : QStringLiteral("capture-info-%1.png").arg(screenSizeName(screen));
    QString failure = QStringLiteral("the dialog did not open");
    QString picture;
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CCaptureDialog*>(modal);
        if (!dialog)
            return;
        const bool pictureShown = QTest::qWaitFor([dialog] { return dialog->hasPicture(); }, 30000);
        (void)QTest::qWaitFor([dialog] { return dialog->isLoaded(); }, 30000);
        FancyMessageBox::instance()->hide();
        settleScreen();
        picture = dialog->savePathEdit()->text() + "/" + dialog->pictureBox()->title();
        if (!dialog->isLoaded() || !pictureShown)
            failure = QStringLiteral("the snapshot did not load");
        else if (!QGuiApplication::primaryScreen()->grabWindow(0).save(artifactPath(name)))
            failure = QStringLiteral("screenshot not saved");
        else
            failure = problemReport(readabilityProblems(dialog, screen));
        dialog->cancelButton()->click();
    });
    QCOMPARE(Telvo_Client_CapturePicture(0, 0, 0, 0), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(answer.count() == 1, 30000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    CCaptureDialog* dialog = m_fixture.mainFrame()->captureDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->channelLabel()->text(), QStringLiteral("Channel1:"));
    QVERIFY(!dialog->deviceNameLabel()->text().isEmpty());
    QTRY_VERIFY(!QFile::exists(picture)); // cancelled: the snapshot is gone
}

void CaptureInfoScreenTest::playbackSnapshotShowsOverThePlayback()
{
    if (!WindowManagerRun::available())
        QSKIP("openbox is missing (scripts/setup-debian.sh installs it)");
    WindowManagerRun manager;
    QVERIFY2(manager.start(), qPrintable(manager.errorString()));

    // Each step runs from the event loop of the window it waits for; its timer ends with
    // the step that made it, so that no step runs after this function has returned.
    QString failure = QStringLiteral("the playback window did not open");
    QTimer inPlayback;
    inPlayback.setSingleShot(true);
    connect(&inPlayback, &QTimer::timeout, this, [&failure] {
        CPlayBackDlg* playback = shownModal<CPlayBackDlg>(15000);
        if (!playback)
            return;
        const auto close = qScopeGuard([playback] { playback->button("Close")->click(); });
        failure = playFirstWindow(playback);
        if (!failure.isEmpty())
            return;
        QWidget* first = playback->videoGrid()->windowAt(0);
        clickThroughWindow(first, first->rect().center());
        if (playback->videoGrid()->activeWindowIndex() != 0) {
            failure = QStringLiteral("a click on the first window does not choose it");
            return;
        }
        failure = QStringLiteral("Snap opened no capture information dialog");
        QTimer inCapture;
        inCapture.setSingleShot(true);
        QObject::connect(&inCapture, &QTimer::timeout, playback,
                         [&failure, playback] { failure = captureDialogOverPlayback(playback); });
        inCapture.start(0);
        playback->button(QStringLiteral("Snap"))->click();
    });
    inPlayback.start(0);
    m_fixture.mainFrame()->onAction(CMainFrame::ActionPlayback);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(CaptureInfoScreenTest)
#include "tst_captureinfoscreen.moc"
