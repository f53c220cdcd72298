// The record list against the device library and the emulator: a device's recordings
// of a day become rows with their texts and controls; backup copies of records on this
// PC; conversions refused by the library; the library's progress (2/12) reaching the
// rows through CClient's signal; a device's record backed up by the library, its job
// kept while the list is filled again; clearing; a long day's buttons on the rows shown.
#include "DevsimProcess.h"
#include "OperationLog.h"
#include "PlaybackDialogFixture.h"
#include "QueuedSignalSpy.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "platform/FileBrowser.h"
#include "playback/CPlaybackRecordList.h"
#include "playback/CPlaybackRecordListDlg.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVector>
#include <QtTest>

#include <cstring>
#include <memory>

using telvo::LogCode;

namespace {

using playbacktest::at;
using playbacktest::theDay;

Telvo_RecordInfo localRecord(const QString& path, int channel = 0)
{
    Telvo_RecordInfo r;
    std::memset(&r, 0, sizeof r);
    r.channel = channel;
    r.source = 0;
    r.recordType = 3;
    r.sizeKB = 2048;
    qstrncpy(r.path, path.toLocal8Bit().constData(), sizeof r.path);
    r.begin = at(8, 30);
    r.end = at(8, 40);
    return r;
}

class RecordingBrowser : public kova::platform::FileBrowser
{
public:
    bool showItem(const QString& path) override
    {
        shown << path;
        return canShow;
    }
    QStringList shown;
    bool canShow = true;
};

int entriesOfCode(LogCode code)
{
    return operationLogSinceStart(code).size();
}

QString toast()
{
    return FancyMessageBox::instance()->text();
}

// The row of the device's short record: 59 seconds at 12:00, soon downloaded.
constexpr int kShortRecordRow = 1;

// The day before: a busy camera's records, many more than the list shows at once.
constexpr int kLongDayRecords = 60;

QDate longDay()
{
    return theDay().addDays(-1);
}

} // namespace

class RecordListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void deviceRecordsOfTheDay();
    void localRecordBackup_data();
    void localRecordBackup();
    void goToFileWithoutAFileBrowserSaysSo();
    void conversionRefusedWritesNoBegin();
    void progressReachesTheRow_data();
    void progressReachesTheRow();
    void cancelRefusedKeepsWaiting();
    void jobSurvivesTheListBeingFilledAgain();
    void waitingJobIsCancelledAfterTheListIsFilledAgain();
    void clearedRowsLoseTheirControls();
    void saveDialogOpensInTheDocumentsFolder();
    void dialogHasItsTitleAndCloses();
    void enterOnARowKeepsTheListOpen_data();
    void enterOnARowKeepsTheListOpen();
    void longDayHasButtonsOnTheRowsShown_data();
    void longDayHasButtonsOnTheRowsShown();

private:
    CPlaybackRecordList* list() const { return m_dialog->recordList(); }
    int stateOfRow(int row) const
    {
        return list()->model()->item(row, 4)->data(Qt::UserRole).toInt();
    }
    QString tipOf(int row, int operation) const
    {
        return list()->operationButton(row, operation)->toolTip();
    }

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CPlaybackRecordListDlg> m_dialog;
    QTemporaryDir m_files;
    RecordingBrowser m_browser;
    QString m_answer; // what the save-file dialog answers
};

void RecordListTest::initTestCase()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    overrideProgramDir(m_programDir->path());
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    QVERIFY(m_sim->control().seedRecording(0, 0, at(10, 0), at(10, 10), 3));
    QVERIFY(m_sim->control().seedRecording(0, 0, at(12, 0), at(12, 0) + 59, 2));
    const qint64 longDayStart = QDateTime(longDay(), QTime(0, 0)).toSecsSinceEpoch();
    for (int i = 0; i < kLongDayRecords; ++i)
        QVERIFY(m_sim->control().seedRecording(0, 0, longDayStart + i * 600,
                                               longDayStart + i * 600 + 300, 2));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    CClient* client = CClient::Instance();
    FancyMessageBox::instance();
    QVERIFY(client->addDevice(m_sim->deviceKey(0), QStringLiteral("admin"), QString(), 0,
                              QString()) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(client->countRecordByDate(theDay()), 2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(client->countRecordByDate(longDay()), kLongDayRecords, 30000);
    kova::platform::setFileBrowser(&m_browser);
    m_dialog = std::make_unique<CPlaybackRecordListDlg>();
    list()->setSaveFileAsker(
        [this](const QString&, const QString&, const QString&) { return m_answer; });
}

void RecordListTest::cleanupTestCase()
{
    kova::platform::setFileBrowser(nullptr);
    m_dialog.reset();
    CClient::Uninstance();
    m_env.reset();
    m_sim.reset();
    overrideProgramDir(QString());
}

void RecordListTest::init()
{
    list()->onClearRecordList();
    m_browser.shown.clear();
    m_browser.canShow = true;
    m_answer.clear();
}

void RecordListTest::deviceRecordsOfTheDay()
{
    m_dialog->prepare(theDay());
    QCOMPARE(m_dialog->channelBox()->count(), 1);
    QCOMPARE(m_dialog->channelBox()->itemText(0), QStringLiteral("Channel1"));
    QStandardItemModel* model = list()->model();
    QCOMPARE(model->rowCount(), 2);
    // ISO dates are in the digits 0-9 under any locale, as the list's times must be.
    const QString day = theDay().toString(Qt::ISODate);
    const QStringList first{"Channel1", "Regular", day + ",10:00:00", day + ",10:10:00"};
    for (int c = 0; c < first.size(); ++c)
        QCOMPARE(model->item(0, c)->text(), first.at(c));
    QVERIFY2(model->item(0, 4)->text().startsWith("10Minutes,"),
             qPrintable(model->item(0, 4)->text()));
    QVERIFY(model->item(0, 4)->text().endsWith("MB"));
    QCOMPARE(model->item(1, 1)->text(), QStringLiteral("MotionAlarm"));
    QVERIFY(model->item(1, 4)->text().startsWith("59Seconds,"));
    // A device's record: backup and conversion, no "Go to File".
    QVERIFY(!list()->operationButton(0, CPlaybackRecordList::GoToFile));
    QCOMPARE(list()->operationButton(0, CPlaybackRecordList::Backup)->toolTip(),
             QStringLiteral("Backup"));
    QCOMPARE(list()->operationButton(0, CPlaybackRecordList::Convert)->toolTip(),
             QStringLiteral("H264 to AVI"));

    // Asking again for the same day refills the list rather than adding to it.
    m_dialog->prepare(theDay());
    QCOMPARE(model->rowCount(), 2);
}

void RecordListTest::localRecordBackup_data()
{
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("targetIsALink"); // to a file elsewhere
    QTest::newRow("new target") << true << false << false;
    QTest::newRow("existing target replaced after confirmation") << true << true << false;
    QTest::newRow("missing source") << false << true << false;
    QTest::newRow("a link at the target's name is replaced, not the file behind it")
        << true << true << true;
}

void RecordListTest::localRecordBackup()
{
    QFETCH(bool, sourceExists);
    QFETCH(bool, targetExists);
    QFETCH(bool, targetIsALink);
    const QString source = m_files.filePath("W00_083000.h264");
    QFile::remove(source);
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    for (char& b : bytes)
        b = char(QRandomGenerator::global()->generate());
    if (sourceExists) {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir targets;
    m_answer = targets.filePath("Channel1 copy.H264");
    QTemporaryDir elsewhere;
    const QString behindTheLink = elsewhere.filePath("thesis.txt");
    if (targetExists) {
        QFile f(targetIsALink ? behindTheLink : m_answer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old backup");
    }
    if (targetIsALink)
        QVERIFY(QFile::link(behindTheLink, m_answer));
    emit CClient::Instance()->sig_queryRecordResult(localRecord(source));
    QCOMPARE(list()->model()->rowCount(), 1);
    list()->operationButton(0, CPlaybackRecordList::GoToFile)->click();
    QCOMPARE(m_browser.shown, QStringList{source});

    QSignalSpy finished(list(), &CPlaybackRecordList::backupFinished);
    list()->operationButton(0, CPlaybackRecordList::Backup)->click();
    QCOMPARE(finished.count(), 0); // the copy runs apart from the GUI thread
    QVERIFY(finished.wait(10000));
    const QString reason = finished.at(0).at(1).toString();
    QFile target(m_answer);
    QVERIFY(target.open(QIODevice::ReadOnly));
    const QSettings settings(userSettingsFile(), QSettings::IniFormat);
    if (sourceExists) {
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
        QVERIFY(target.readAll() == bytes);
        QCOMPARE(toast(), QStringLiteral("Backup the Record Success!"));
        QCOMPARE(settings.value("SaveFilePath/BackupPath").toString(), targets.path());
    } else {
        QVERIFY(!reason.isEmpty());
        QCOMPARE(target.readAll(), QByteArray("old backup"));
        QCOMPARE(toast(), "Backup failed: " + reason);
    }
    QCOMPARE(QDir(targets.path()).entryList(QDir::Files).size(), 1); // no leftovers
    if (targetIsALink) {
        QVERIFY(!QFileInfo(m_answer).isSymLink());
        QFile behind(behindTheLink);
        QVERIFY(behind.open(QIODevice::ReadOnly));
        QCOMPARE(behind.readAll(), QByteArray("old backup"));
    }
}

void RecordListTest::goToFileWithoutAFileBrowserSaysSo()
{
    // A desktop without a file manager: the click must not go unanswered.
    m_browser.canShow = false;
    const QString source = m_files.filePath("W00_090000.h264");
    emit CClient::Instance()->sig_queryRecordResult(localRecord(source));
    QSignalSpy shown(FancyMessageBox::instance(), &FancyMessageBox::messageShown);
    list()->operationButton(0, CPlaybackRecordList::GoToFile)->click();
    QCOMPARE(m_browser.shown, QStringList{source});
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("No file browser could be opened"));
}

void RecordListTest::conversionRefusedWritesNoBegin()
{
    // A source the library cannot have: refused at once, whatever else it supports.
    emit CClient::Instance()->sig_queryRecordResult(localRecord(m_files.filePath("missing.h264")));
    QTemporaryDir targets;
    m_answer = targets.filePath("out.avi");
    const int begins = entriesOfCode(LogCode::PlayFileConverted);
    list()->operationButton(0, CPlaybackRecordList::Convert)->click();
    QCOMPARE(entriesOfCode(LogCode::PlayFileConverted), begins);
    QVERIFY2(toast().startsWith("H264 to AVI failed: "), qPrintable(toast()));
    QCOMPARE(list()->model()->item(0, 4)->data(Qt::UserRole).toInt(), 0);
    QCOMPARE(list()->operationButton(0, CPlaybackRecordList::Convert)->toolTip(),
             QStringLiteral("H264 to AVI"));
    QVERIFY(QDir(targets.path()).entryList(QDir::Files).isEmpty());

    // A name without the extension asks nothing of the library.
    m_answer = targets.filePath("out.mp4");
    list()->operationButton(0, CPlaybackRecordList::Convert)->click();
    QCOMPARE(entriesOfCode(LogCode::PlayFileConverted), begins);
}

void RecordListTest::progressReachesTheRow_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("message"); // empty: none expected
    QTest::newRow("waiting") << QList<int>{-2} << -2 << "Cancel" << QString();
    QTest::newRow("in progress") << QList<int>{-2, 10, 500} << 500 << "Cancel" << QString();
    QTest::newRow("done") << QList<int>{-2, 999, 1000} << 1000 << "Go to File"
                          << "Backup the Record Success!";
    QTest::newRow("failed") << QList<int>{-2, 300, -1} << -1 << "H264 to AVI"
                            << "Backup the Record Failed,please try again!";
}

void RecordListTest::progressReachesTheRow()
{
    QFETCH(QList<int>, values);
    QFETCH(int, state);
    QFETCH(QString, tip);
    QFETCH(QString, message);
    const QString source = m_files.filePath("W00_090000.h264");
    const QString target = m_files.filePath("W00_090000.avi");
    emit CClient::Instance()->sig_queryRecordResult(localRecord(m_files.filePath("other.h264")));
    emit CClient::Instance()->sig_queryRecordResult(localRecord(source));
    FancyMessageBox::instance()->slot_message(QStringLiteral("-"));
    // The library's events come from its own thread; CClient queues them to the list.
    for (int v : values)
        emit CClient::Instance()->sig_updateConverFilePos(v, source, target);
    QStandardItemModel* model = list()->model();
    QTRY_COMPARE(model->item(1, 4)->data(Qt::UserRole).toInt(), state);
    QCOMPARE(model->item(1, 0)->data(Qt::UserRole).toInt(), state);
    QCOMPARE(model->item(0, 4)->data(Qt::UserRole).toInt(), 0); // the other row
    QVERIFY(model->item(0, 0)->data(CPlaybackRecordList::ConvertedPathRole).isNull());
    QCOMPARE(list()->operationButton(1, CPlaybackRecordList::Convert)->toolTip(), tip);
    QCOMPARE(toast(), message.isEmpty() ? QStringLiteral("-") : message);
    if (state >= 1000) {
        list()->operationButton(1, CPlaybackRecordList::Convert)->click();
        QCOMPARE(m_browser.shown, QStringList{target});
    }
    // A report about a file no row holds changes nothing.
    emit CClient::Instance()->sig_updateConverFilePos(7, m_files.filePath("x.h264"), target);
    QCoreApplication::sendPostedEvents(); // the report, handled as the others were
    QCOMPARE(model->item(1, 4)->data(Qt::UserRole).toInt(), state);
}

void RecordListTest::cancelRefusedKeepsWaiting()
{
    const QString source = m_files.filePath("W00_100000.h264");
    emit CClient::Instance()->sig_queryRecordResult(localRecord(source));
    emit CClient::Instance()->sig_updateConverFilePos(-2, source, m_files.filePath("a.avi"));
    QTRY_COMPARE(list()->model()->item(0, 4)->data(Qt::UserRole).toInt(), -2);
    // The library runs no conversion of this file: the cancel is refused.
    list()->operationButton(0, CPlaybackRecordList::Convert)->click();
    QCOMPARE(toast(), QStringLiteral("Cancel Backup Failed!"));
    QCOMPARE(list()->model()->item(0, 4)->data(Qt::UserRole).toInt(), -2);
}

void RecordListTest::jobSurvivesTheListBeingFilledAgain()
{
    // The operator starts a backup of the device's record, closes the list and opens it
    // again, once while the job waits and once while it runs.
    m_dialog->prepare(theDay());
    const int row = kShortRecordRow;
    const QString source =
        list()->model()->item(row, 0)->data(CPlaybackRecordList::FilePathRole).toString();
    QVERIFY(source.startsWith("device://"));
    QTemporaryDir targets;
    m_answer = targets.filePath("Channel1.H264");
    // Filled again on the list's first report of progress, as it is handled.
    struct
    {
        bool filled = false;
        int state = 0;
        QString backupTip;
        QString toastOfSecondClick;
    } running;
    QObject hook; // after the list's own handling of each report, and gone with the test
    connect(
        CClient::Instance(), &CClient::sig_updateConverFilePos, &hook,
        [&](int value, const QString& from, const QString&) {
            if (running.filled || from != source || value < 1 || value > 999)
                return;
            running.filled = true;
            m_dialog->prepare(theDay());
            running.state = stateOfRow(row);
            running.backupTip = tipOf(row, CPlaybackRecordList::Backup);
            FancyMessageBox::instance()->slot_message(QStringLiteral("-"));
            list()->operationButton(row, CPlaybackRecordList::Backup)->click();
            running.toastOfSecondClick = toast();
        },
        Qt::QueuedConnection);
    QueuedSignalSpy reports(CClient::Instance(), &CClient::sig_updateConverFilePos);
    // The device holds its video back a while: the job waits.
    QVERIFY(m_sim->control().streamFault(0, "stall", 1, 3000));
    list()->operationButton(row, CPlaybackRecordList::Backup)->click();
    QTRY_VERIFY(!reports.isEmpty());
    QCOMPARE(reports.first().first().toInt(), -2);

    m_dialog->prepare(theDay());
    QCOMPARE(stateOfRow(row), -2);
    QCOMPARE(tipOf(row, CPlaybackRecordList::Backup), QStringLiteral("Cancel"));
    QCOMPARE(tipOf(row, CPlaybackRecordList::Convert), QStringLiteral("H264 to AVI"));

    QTRY_VERIFY_WITH_TIMEOUT(stateOfRow(row) >= 1000, 30000);
    QVERIFY(running.filled);
    QVERIFY2(running.state >= 1 && running.state <= 999,
             qPrintable(QString::number(running.state)));
    QCOMPARE(running.backupTip, QStringLiteral("Cancel"));
    // The click on a running job asks nothing of the library.
    QCOMPARE(running.toastOfSecondClick, QStringLiteral("-"));
    QCOMPARE(toast(), QStringLiteral("Backup the Record Success!"));
    QVERIFY(QFileInfo(m_answer).size() > 0);

    // The finished backup is on the button that made it; the conversion is untouched.
    QCOMPARE(tipOf(row, CPlaybackRecordList::Backup), QStringLiteral("Go to File"));
    QCOMPARE(tipOf(row, CPlaybackRecordList::Convert), QStringLiteral("H264 to AVI"));
    list()->operationButton(row, CPlaybackRecordList::Backup)->click();
    QCOMPARE(m_browser.shown, QStringList{m_answer});
    QString asked;
    list()->setSaveFileAsker([&asked](const QString&, const QString& path, const QString&) {
        asked = path;
        return QString(); // cancelled
    });
    list()->operationButton(row, CPlaybackRecordList::Convert)->click();
    list()->setSaveFileAsker(
        [this](const QString&, const QString&, const QString&) { return m_answer; });
    QVERIFY2(asked.endsWith(".avi"), qPrintable(asked));
    QCOMPARE(m_browser.shown, QStringList{m_answer});

    // A finished job is not taken back.
    m_dialog->prepare(theDay());
    QCOMPARE(stateOfRow(row), 0);
    QCOMPARE(tipOf(row, CPlaybackRecordList::Backup), QStringLiteral("Backup"));
}

void RecordListTest::waitingJobIsCancelledAfterTheListIsFilledAgain()
{
    // Filled again while the job waits, the row's "Cancel" still reaches the library.
    m_dialog->prepare(theDay());
    const int row = kShortRecordRow;
    QTemporaryDir targets;
    m_answer = targets.filePath("Channel1.H264");
    QueuedSignalSpy reports(CClient::Instance(), &CClient::sig_updateConverFilePos);
    QVERIFY(m_sim->control().streamFault(0, "stall", 1, 3000));
    list()->operationButton(row, CPlaybackRecordList::Backup)->click();
    QTRY_VERIFY(!reports.isEmpty());

    m_dialog->prepare(theDay());
    list()->operationButton(row, CPlaybackRecordList::Backup)->click();
    QCOMPARE(toast(), QStringLiteral("Cancel Backup Success!"));
    QCOMPARE(stateOfRow(row), 0);
    QCOMPARE(tipOf(row, CPlaybackRecordList::Backup), QStringLiteral("Backup"));
    QTRY_VERIFY(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QTRY_VERIFY(m_sim->control().streams(0).isEmpty());
    // The cancelled job is not taken back.
    m_dialog->prepare(theDay());
    QCOMPARE(stateOfRow(row), 0);
    QCOMPARE(tipOf(row, CPlaybackRecordList::Backup), QStringLiteral("Backup"));
}

void RecordListTest::clearedRowsLoseTheirControls()
{
    emit CClient::Instance()->sig_queryRecordResult(localRecord(m_files.filePath("a.h264")));
    emit CClient::Instance()->sig_queryRecordResult(localRecord(m_files.filePath("b.h264"), 1));
    QPointer<QToolButton> button = list()->operationButton(1, CPlaybackRecordList::Convert);
    QVERIFY(button);
    list()->onClearRecordList();
    QCOMPARE(list()->model()->rowCount(), 0);
    QTRY_VERIFY(!button);
    QVERIFY(!list()->operationButton(0, CPlaybackRecordList::Backup));
    // Ids of operations that do not exist do nothing.
    list()->onRecordOperation(-1);
    list()->onRecordOperation(4 * 7 + 1);
}

void RecordListTest::saveDialogOpensInTheDocumentsFolder()
{
    // Nothing remembered yet: not the file system's root, the operator's own folder.
    writeUserSetting(QStringLiteral("SaveFilePath/BackupPath"), QString());
    QString initial;
    list()->setSaveFileAsker([&initial](const QString&, const QString& path, const QString&) {
        initial = path;
        return QString(); // cancelled
    });
    emit CClient::Instance()->sig_queryRecordResult(localRecord(m_files.filePath("a.h264"), 2));
    list()->operationButton(0, CPlaybackRecordList::Backup)->click();
    list()->setSaveFileAsker(
        [this](const QString&, const QString&, const QString&) { return m_answer; });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString expected = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    QCOMPARE(QFileInfo(initial).absolutePath(), QDir(expected).absolutePath());
    const QString day = theDay().toString(Qt::ISODate).remove(QLatin1Char('-'));
    QCOMPARE(QFileInfo(initial).fileName(), "Channel3_" + day + "083000_" + day + "084000.H264");
}

void RecordListTest::dialogHasItsTitleAndCloses()
{
    // No window manager draws a title or a close button: the dialog has its own.
    QVERIFY(m_dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("PlayFile Backup"));
    QPushButton* close = m_dialog->closeButton();
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    bool clicked = false;
    QTimer::singleShot(0, m_dialog.get(), [&] {
        QTRY_VERIFY(close->isVisible());
        QTest::mouseClick(close, Qt::LeftButton);
        clicked = true;
    });
    m_dialog->prepare(theDay());
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
    QVERIFY(clicked);
}

void RecordListTest::enterOnARowKeepsTheListOpen_data()
{
    QTest::addColumn<bool>("onARow"); // else in the channel box
    QTest::newRow("on a row") << true;
    QTest::newRow("in the channel box") << false;
}

// Enter where the operator works in the list is no click on "Close".
void RecordListTest::enterOnARowKeepsTheListOpen()
{
    QFETCH(bool, onARow);
    m_dialog->prepare(theDay());
    QCOMPARE(list()->model()->rowCount(), 2);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    QWidget* target = m_dialog->channelBox();
    if (onARow) {
        list()->view()->setCurrentIndex(list()->model()->index(kShortRecordRow, 0));
        target = list()->view();
    }
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);

    QVERIFY(m_dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(list()->model()->rowCount(), 2);
    m_dialog->hide();
}

void RecordListTest::longDayHasButtonsOnTheRowsShown_data()
{
    QTest::addColumn<bool>("shownFirst"); // else filled before the list is shown
    QTest::newRow("filled while shown") << true;
    QTest::newRow("shown after the fill") << false;
}

// Every row the operator sees has its buttons, also once the list is scrolled; the rows
// not seen yet have none: buttons on each of a day's thousands of rows froze the
// program for seconds while the list filled.
void RecordListTest::longDayHasButtonsOnTheRowsShown()
{
    QFETCH(bool, shownFirst);
    CPlaybackRecordListDlg dialog; // never shown before
    dialog.resize(780, 400);
    const auto show = [&dialog] {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    };
    if (shownFirst)
        QVERIFY(show());
    dialog.prepare(longDay());
    if (!shownFirst)
        QVERIFY(show());
    CPlaybackRecordList* list = dialog.recordList();
    QStandardItemModel* model = list->model();
    QCOMPARE(model->rowCount(), kLongDayRecords);
    QTableView* view = list->view();
    QVector<bool> seen(kLongDayRecords, false);
    const auto checkRowsShown = [&] {
        const int first = view->rowAt(0);
        const int last = view->rowAt(view->viewport()->height() - 1);
        QVERIFY2(first >= 0 && last > first + 5,
                 qPrintable(QStringLiteral("rows %1 to %2 shown").arg(first).arg(last)));
        for (int row = first; row <= last; ++row)
            seen[row] = true;
        for (int row = 0; row < kLongDayRecords; ++row) {
            const QModelIndex index = model->index(row, CPlaybackRecordList::kOperationColumn);
            QWidget* cell = view->indexWidget(index);
            QVERIFY2(bool(cell) == seen.at(row), qPrintable(QString::number(row)));
            if (row < first || row > last)
                continue;
            QVERIFY(cell->isVisible());
            QVERIFY(view->visualRect(index).contains(cell->geometry().center()));
            QVERIFY(!list->operationButton(row, CPlaybackRecordList::GoToFile));
            QToolButton* backup = list->operationButton(row, CPlaybackRecordList::Backup);
            QToolButton* convert = list->operationButton(row, CPlaybackRecordList::Convert);
            QVERIFY(backup && convert);
            QCOMPARE(backup->parentWidget(), cell);
            QCOMPARE(convert->parentWidget(), cell);
            QVERIFY(backup->isVisible() && convert->isVisible());
            QCOMPARE(backup->toolTip(), QStringLiteral("Backup"));
            QCOMPARE(convert->toolTip(), QStringLiteral("H264 to AVI"));
        }
    };
    // At the top, in the middle and at the end, as the operator drags the scroll bar.
    QScrollBar* scrollBar = view->verticalScrollBar();
    for (int part = 0; part <= 2 && !QTest::currentTestFailed(); ++part) {
        scrollBar->setValue(scrollBar->maximum() * part / 2);
        checkRowsShown();
    }
}

QTEST_MAIN(RecordListTest)
#include "tst_recordlist.moc"
