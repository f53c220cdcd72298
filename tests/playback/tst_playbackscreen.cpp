// The playback dialog and its record list dialog on a real X server (Xvfb) against the
// emulator: four channels of a day with motion and sensor marks, playing from a click
// on the time line. At each screen size every text must be readable, the rows must show
// their recordings and marks and the windows their pictures; the screenshots are kept
// as artifacts/playback.png and artifacts/record-list.png (and one per size). The record
// list shows its rows in each state of a job, the long length texts included.
#include "PlaybackDialogFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "ScreenResize.h"
#include "TimeBarTextRooms.h"

#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordListDlg.h"
#include "playback/RecordListTexts.h"
#include "timeline/CTimeBar.h"
#include "timeline/TimeLineMath.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace playbacktest;

namespace {

// Pixels of `colour` along the middle of time-line row `row` in the screenshot.
int pixelsInRow(const QImage& shot, const CTimeBar* bar, const QWidget* window, int row,
                QRgb colour)
{
    const QPoint origin = bar->viewport()->mapTo(window, QPoint(0, 0));
    const int y =
        origin.y() + timeline::kAxisBand + row * timeline::kRowHeight + timeline::kRowHeight / 2;
    int n = 0;
    for (int x = origin.x(); x < origin.x() + bar->viewport()->width(); ++x)
        for (int dy = -4; dy <= 4; ++dy)
            if (shot.pixel(x, y + dy) == colour) {
                ++n;
                break;
            }
    return n;
}

void keep(const QImage& shot, const QString& name, const QSize& screen)
{
    QVERIFY(shot.save(artifactPath(QStringLiteral("%1-%2.png").arg(name, screenSizeName(screen)))));
    if (screen == QSize(1920, 1080))
        QVERIFY(shot.save(artifactPath(name + QStringLiteral(".png"))));
}

// The length cells as the record list's delegate draws them: the length and size with
// the state of the row's job.
QVector<TextRoom> recordLengthRooms(const QWidget* widget)
{
    const auto* list = qobject_cast<const CPlaybackRecordList*>(widget);
    QVector<TextRoom> rooms;
    if (!list)
        return rooms;
    const QTableView* view = list->view();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex cell = list->model()->index(row, CPlaybackRecordList::kLengthColumn);
        const QRect rect = view->visualRect(cell);
        if (!view->viewport()->rect().contains(rect))
            continue;
        const recordlist::StateLook look = recordlist::stateLook(
            cell.data(CPlaybackRecordList::OperationStateRole).toInt(), cell.data().toString());
        const QRect room = recordlist::stateTextRoom(look, rect);
        rooms.append({look.text, view->font(),
                      QRect(view->viewport()->mapTo(list, room.topLeft()), room.size())});
    }
    return rooms;
}

} // namespace

class PlaybackScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playbackReadable_data();
    void playbackReadable();
    void recordListReadable_data();
    void recordListReadable();
    void followsSmallerScreen_data();
    void followsSmallerScreen();

private:
    ScreenFixture m_screen;
    PlaybackWorld m_world;
};

void PlaybackScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    QString error;
    QVERIFY2(m_world.start(
                 [](const devsim::ControlClient& control) {
                     for (int c = 0; c < kChannels; ++c) {
                         control.seedRecording(c, 0, at(1, 0), at(5, 30), 3);
                         control.seedRecording(c, 0, at(8, 0), at(12, 0), 2);
                         control.seedRecording(c, 0, at(13, 0), at(19, 0), 1);
                     }
                     // The longest length text a record shows: "59Minutes,nnn.nMB".
                     control.seedRecording(0, 0, at(20, 0), at(20, 59, 59), 3);
                 },
                 &error),
             qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(CClient::Instance()->countRecordByDate(theDay()), 3 * kChannels + 1,
                              30000);
    // Alarms of the client's log: inside recordings (drawn) and in a gap (not drawn).
    CClient* client = CClient::Instance();
    for (int c = 0; c < kChannels; ++c) {
        for (int hour : {2, 9, 15, 17})
            client->writeAlarmLog(c, TELVO_ALARM_MOTION, true,
                                  QDateTime(theDay(), QTime(hour, 10 * c, 0)));
        for (int hour : {4, 11, 14})
            client->writeAlarmLog(c, TELVO_ALARM_SENSOR, true,
                                  QDateTime(theDay(), QTime(hour, 30, 0)));
        client->writeAlarmLog(c, TELVO_ALARM_MOTION, true, QDateTime(theDay(), QTime(7, 0, 0)));
    }
    addTextRooms("CTimeBar", timeBarRowNumberRooms);
    addTextRooms("CPlaybackRecordList", recordLengthRooms);
}

void PlaybackScreenTest::cleanupTestCase()
{
    m_world.stop();
}

void PlaybackScreenTest::playbackReadable_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void PlaybackScreenTest::playbackReadable()
{
    QFETCH(QSize, screen);
    // The dialog fills the screen, as for the operator.
    const QScopedValueRollback<int> operatorMode(g_testMode, 0);
    CPlayBackDlg dialog;
    QVERIFY(showAtScreenSize(&dialog, screen));
    QVERIFY(pickDay(dialog.datePicker(), theDay()));
    emit dialog.timeBar()->posTheTime(secondOfDay(9, 30, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isIdle(), 30000);
    for (int w = 0; w < kChannels; ++w) {
        CVideoFrame* surface = dialog.videoGrid()->windowAt(w)->pane()->videoSurface();
        QVERIFY(surface);
        QTRY_VERIFY_WITH_TIMEOUT(!surface->currentFrame().isNull(), 30000);
    }
    FancyMessageBox::instance()->hide();
    settleScreen();

    const QStringList problems = readabilityProblems(&dialog, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(dialog.winId())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QVERIFY(!shot.isNull());
    keep(shot, QStringLiteral("playback"), screen);

    // Rows 1-4 show recordings, motion and sensor marks.
    for (int row = 0; row < kChannels; ++row) {
        QVERIFY2(pixelsInRow(shot, dialog.timeBar(), &dialog, row, 0xff1ed2a8) > 20,
                 qPrintable(QStringLiteral("row %1 shows no recordings").arg(row + 1)));
        QVERIFY2(pixelsInRow(shot, dialog.timeBar(), &dialog, row, 0xffe60a12) > 0,
                 qPrintable(QStringLiteral("row %1 shows no motion marks").arg(row + 1)));
        QVERIFY2(pixelsInRow(shot, dialog.timeBar(), &dialog, row, 0xff1a27d7) > 0,
                 qPrintable(QStringLiteral("row %1 shows no sensor marks").arg(row + 1)));
    }
    QCOMPARE(dialog.button(QStringLiteral("Close"))->isVisible(), true);

    // "Motion" unchecked takes the motion marks away at once, checked brings them back.
    auto grab = [&dialog] {
        settleScreen();
        return QGuiApplication::primaryScreen()
            ->grabWindow(dialog.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    dialog.motionBox()->click();
    QCOMPARE(pixelsInRow(grab(), dialog.timeBar(), &dialog, 0, 0xffe60a12), 0);
    QVERIFY(pixelsInRow(grab(), dialog.timeBar(), &dialog, 0, 0xff1a27d7) > 0);
    dialog.motionBox()->click();
    QVERIFY(pixelsInRow(grab(), dialog.timeBar(), &dialog, 0, 0xffe60a12) > 0);
}

void PlaybackScreenTest::recordListReadable_data()
{
    playbackReadable_data();
}

void PlaybackScreenTest::recordListReadable()
{
    QFETCH(QSize, screen);
    CPlaybackRecordListDlg dialog;
    dialog.resize(780, 400);
    dialog.prepare(theDay());
    QStandardItemModel* model = dialog.recordList()->model();
    QCOMPARE(model->rowCount(), 4);
    // A job's state as the length cell shows it: failed, done, none, waiting (the longest
    // mark on the longest text).
    const int states[] = {-1, 1000, 0, -2};
    for (int row = 0; row < 4; ++row)
        model->item(row, CPlaybackRecordList::kLengthColumn)
            ->setData(states[row], CPlaybackRecordList::OperationStateRole);
    QVERIFY(model->item(3, CPlaybackRecordList::kLengthColumn)->text().startsWith("59Minutes,"));
    dialog.recordList()->view()->selectRow(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    FancyMessageBox::instance()->hide();
    settleScreen();
    const QStringList problems = readabilityProblems(&dialog, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(dialog.winId()).toImage();
    QVERIFY(!shot.isNull());
    keep(shot, QStringLiteral("record-list"), screen);
}

void PlaybackScreenTest::followsSmallerScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1280x1024") << QSize(1280, 1024); // Close, Backup and Snap were cut off
    QTest::newRow("1024x768") << QSize(1024, 768);   // the whole button strip was
}

void PlaybackScreenTest::followsSmallerScreen()
{
    QFETCH(QSize, screen);
    const QScopedValueRollback<int> operatorMode(g_testMode, 0);
    // Made once and kept, as the main window keeps it: opened, closed, the resolution
    // lowered, opened again.
    CPlayBackDlg dialog;
    ScreenResize resolution;
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.button(QStringLiteral("Close"))->click();
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY2(resolution.resizeTo(screen), qPrintable(resolution.errorString()));

    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    FancyMessageBox::instance()->hide();
    settleScreen();
    const QRect shown = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(dialog.frameGeometry(), shown);
    for (const char* name : {"Close", "Play"}) {
        const QToolButton* button = dialog.button(QString::fromLatin1(name));
        QVERIFY(button->isVisible());
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(shown.contains(at), qPrintable(QStringLiteral("%1 at %2,%3 lies off the screen")
                                                    .arg(QLatin1String(name))
                                                    .arg(at.x())
                                                    .arg(at.y())));
    }
    dialog.button(QStringLiteral("Close"))->click();
    QTRY_VERIFY(!dialog.isVisible());
}

QTEST_MAIN(PlaybackScreenTest)
#include "tst_playbackscreen.moc"
