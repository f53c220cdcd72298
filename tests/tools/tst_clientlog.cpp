// The client log: the main window's tool entries are logged with the user who did
// them, the viewer lists a day numbered from 1 on every search, and a backup appends
// exact lines to the file chosen, or says why it could not.
#include "MainFrameFixture.h"
#include "ModalAnswer.h"
#include "ModelColumn.h"
#include "OperationLog.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "tools/CClientLogWidget.h"
#include "tools/ClientLogLines.h"
#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <functional>

using telvo::LogCode;

namespace {

// Every right of the group and of others. A file is private to its owner when its permissions
// masked with this leave nothing, whatever the owner's own bits are.
const QFileDevice::Permissions kOthersAndGroup = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;

// Opens a "More function" entry and closes the tool with its own "Close".
void openAndClose(CMainFrame* frame, int entry)
{
    // Made before the entry is triggered, since onMoreFunction returns only after the modal tool
    // has closed. A tool without a button of this name would not be closed here: Device Upgrade
    // (entry 3) names its button differently and must not be opened through this helper.
    ModalAnswer closer([](QWidget* modal) {
        if (auto* button = modal->findChild<QToolButton*>(QStringLiteral("toolButtonClose")))
            button->click();
    });
    QAction action;
    // The main window learns which entry was chosen from the action's data, so a bare action with
    // the number stands in for the menu's own.
    action.setData(entry);
    frame->onMoreFunction(&action);
}

// Skipping empty parts drops the piece after the last line break, so "a\nb\n" gives two lines. An
// unreadable or missing file gives an empty list, just as an empty file does; a test that cares
// must check that the file exists.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The minute stays 0 from the memset, so entry(1, ...) reads 2024-02-10 08:00:01 in a backup. The
// copies stop one byte short of each field, and the zeroed last byte ends the text even when it
// was cut.
Telvo_LogInfo entry(int second, const char* user, const char* text)
{
    Telvo_LogInfo e;
    std::memset(&e, 0, sizeof e);
    e.year = 2024;
    e.month = 2;
    e.day = 10;
    e.hour = 8;
    e.second = second;
    std::strncpy(e.userName, user, sizeof e.userName - 1);
    std::strncpy(e.text, text, sizeof e.text - 1);
    return e;
}

} // namespace

// The tests share one main window, one log and one viewer, so their order matters:
// toolEntriesShowTheirOwnUser expects exactly the tool entries made by initTestCase and its own
// opening of the viewer, and the backup tests after it take the viewer as already made.
class ClientLogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolEntriesShowTheirOwnUser();
    void backupAppendsExactLinesWhereChosen();
    void unwritableBackupSaysSo();
    void backupFileLeftOpenIsMadePrivate();
    void backupWritesTheSmallerCount_data();
    void backupWritesTheSmallerCount();
    void backupEntryIsOneLine_data();
    void backupEntryIsOneLine();
    void toolsLogTheirCloseHoweverTheyClose_data();
    void toolsLogTheirCloseHoweverTheyClose();
    void aNewSearchStartsAtTheTop();

private:
    CClientLogWidget* openLogViewer();

    MainFrameFixture m_fixture{1, 1};
    QTemporaryDir m_files;
};

void ClientLogTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_fixture.createMainFrame();
    // Set before a tool is opened, because each entry is logged with the user of that moment.
    g_currentUser = QStringLiteral("admin");
    openAndClose(m_fixture.mainFrame(), 0); // Image Manager
    openAndClose(m_fixture.mainFrame(), 0); // made once, opened twice
    openAndClose(m_fixture.mainFrame(), 4); // About System
    // Both tools must still exist after they were closed: the main window keeps them and shows
    // them again.
    QVERIFY(m_fixture.mainFrame()->imageManager());
    QVERIFY(m_fixture.mainFrame()->aboutSystem());
}

// Opens the viewer and closes it again, which writes an "Open" and a "Close" entry of its own. The
// widget returned is the one the main window keeps, so the caller must not delete it.
CClientLogWidget* ClientLogTest::openLogViewer()
{
    openAndClose(m_fixture.mainFrame(), 2); // Client Log
    return m_fixture.mainFrame()->clientLogWidget();
}

void ClientLogTest::toolEntriesShowTheirOwnUser()
{
    CClientLogWidget* viewer = openLogViewer();
    QVERIFY(viewer);
    // Another operator reads the log now: the entries keep the user who made them.
    g_currentUser = QStringLiteral("guest");
    // The second search must give the same table as the first: numbers starting at 1 again, and
    // the rows replaced rather than added to.
    for (int search = 0; search < 2; ++search) {
        viewer->onBtnSearch();
        QStandardItemModel* model = viewer->logModel();
        const QStringList remarks = column(model, CClientLogWidget::ColumnRemark);
        const QStringList users = column(model, CClientLogWidget::ColumnUser);
        QStringList numbers;
        for (int r = 1; r <= model->rowCount(); ++r)
            numbers << QString::number(r);
        QCOMPARE(column(model, CClientLogWidget::ColumnNumber), numbers);
        // The order in which things were done: Image Manager twice and About System in
        // initTestCase, then the viewer's own pair from openLogViewer. A tool opened earlier in
        // the run would have to be added here.
        const QStringList expected = {
            QStringLiteral("Open Image Manager Widget"),
            QStringLiteral("Close Image Manager Widget"),
            QStringLiteral("Open Image Manager Widget"),
            QStringLiteral("Close Image Manager Widget"),
            QStringLiteral("Open About System Widget"),
            QStringLiteral("Close About System Widget"),
            QStringLiteral("Open Client Log Widget"),
            QStringLiteral("Close Client Log Widget"),
        };
        QStringList toolRows;
        for (int r = 0; r < remarks.size(); ++r) {
            // The day's log may hold other entries as well, so only the texts that end like a
            // tool's entry are compared.
            if (remarks[r].endsWith(QLatin1String(" Widget"))) {
                toolRows << remarks[r];
                QCOMPARE(users[r], QStringLiteral("admin"));
            }
        }
        QCOMPARE(toolRows, expected);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(model->item(0, CClientLogWidget::ColumnTime)->text())
                    .hasMatch());
    }
    g_currentUser = QStringLiteral("admin");

    // A day without entries empties the table and says so.
    MainFrameFixture::clearToast();
    viewer->dateEdit()->setDate(QDate::currentDate().addYears(-3));
    viewer->onBtnSearch();
    QCOMPARE(viewer->logModel()->rowCount(), 0);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("The day without a log!"));
    // The viewer is kept between the tests, and the next one searches and backs up the day set
    // here.
    viewer->dateEdit()->setDate(QDate::currentDate());
}

void ClientLogTest::backupAppendsExactLinesWhereChosen()
{
    CClientLogWidget* viewer = m_fixture.mainFrame()->clientLogWidget();
    QVERIFY(viewer);
    const QString target = m_files.path() + QStringLiteral("/backups/log/client log.txt");
    QVERIFY(QDir().mkpath(m_files.path() + QStringLiteral("/backups/log")));
    QString proposed;
    FileChooser chooser;
    // Stands in for the file dialog: it notes the name the viewer proposes and answers with the
    // path of the test.
    chooser.save = [&](const QString&, const QString& name, const QString&) {
        proposed = name;
        return target;
    };
    viewer->setFileChooser(chooser);

    viewer->onBtnSearch();
    QStandardItemModel* model = viewer->logModel();
    QStringList shown;
    // Builds the line the backup should write for each row, such as "1.<time>,admin,Open Image
    // Manager Widget". One arg() call with four texts fills the places in a single pass, so a
    // percent sign and digit within a remark is not taken for a place.
    for (int r = 0; r < model->rowCount(); ++r)
        shown << QStringLiteral("%1.%2,%3,%4")
                     .arg(model->item(r, 0)->text(), model->item(r, 1)->text(),
                          model->item(r, 2)->text(), model->item(r, 3)->text());
    // The eight tool entries of the test before are the least the day must hold.
    QVERIFY(shown.size() >= 8);

    MainFrameFixture::clearToast();
    viewer->onBtnBackup();
    QVERIFY(proposed.startsWith(QStringLiteral("Client Log_")));
    // The operators' log is theirs alone (rw-------).
    QCOMPARE(QFileInfo(target).permissions() & kOthersAndGroup, QFileDevice::Permissions());
    QVERIFY(proposed.endsWith(QStringLiteral(".txt")));
    // The second backup goes to the same file, so that appending can be told from overwriting.
    viewer->onBtnBackup();
    QCOMPARE(viewer->backupPath(), target);
    // The text is compared only up to "line", which fits both the singular and the plural.
    QVERIFY(
        MainFrameFixture::toastText().startsWith(QStringLiteral("%1 log line").arg(shown.size())));

    // Both backups read the day the table shows, and the second one appended.
    const QStringList lines = fileLines(target);
    // The second copy starts at number 1 again: numbers count within one backup, not through the
    // file.
    QCOMPARE(lines, shown + shown);
    const int open = column(model, CClientLogWidget::ColumnRemark)
                         .indexOf(QStringLiteral("Open Image Manager Widget"));
    QVERIFY(open >= 0);
    // Rows count from 0 and the numbers in the file from 1, so the entry in row 0 is written as
    // "1.".
    QCOMPARE(lines.at(open), QStringLiteral("%1.%2,admin,Open Image Manager Widget")
                                 .arg(open + 1)
                                 .arg(model->item(open, CClientLogWidget::ColumnTime)->text()));
    // Nothing was written under a name with backslashes in the working folder.
    QVERIFY(QDir::current().entryList({QStringLiteral("*\\*")}, QDir::Files).isEmpty());
}

void ClientLogTest::unwritableBackupSaysSo()
{
    CClientLogWidget* viewer = m_fixture.mainFrame()->clientLogWidget();
    QVERIFY(viewer);
    // A folder with the name of the backup file makes the opening fail whatever rights the user
    // has, which a read-only file would not do for root.
    const QString folder = m_files.path() + QStringLiteral("/a-folder.txt");
    QVERIFY(QDir().mkpath(folder));
    FileChooser chooser;
    chooser.save = [&](const QString&, const QString&, const QString&) { return folder; };
    viewer->setFileChooser(chooser);
    MainFrameFixture::clearToast();
    viewer->onBtnBackup();
    QCOMPARE(MainFrameFixture::toastText(),
             QStringLiteral("Cannot write the backup file %1!").arg(folder));

    // Cancelling the file dialog writes and says nothing.
    chooser.save = [](const QString&, const QString&, const QString&) { return QString(); };
    viewer->setFileChooser(chooser);
    // The error from the first attempt has to go first, or the check for an empty text below would
    // see it.
    MainFrameFixture::clearToast();
    viewer->onBtnBackup();
    QCOMPARE(MainFrameFixture::toastText(), QString());
}

void ClientLogTest::backupWritesTheSmallerCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lines");
    // The count is the one the library reports, the list is what came with it, and the smaller of
    // the two is written: 5 reported with 3 entries gives 3 lines. The error value -1 must give 0
    // lines rather than a failure.
    QTest::newRow("count above the list: the list") << 5 << 3;
    QTest::newRow("count below the list: the count") << 2 << 2;
    QTest::newRow("count equal") << 3 << 3;
    QTest::newRow("no entries") << 0 << 0;
    QTest::newRow("library error") << -1 << 0;
}

void ClientLogTest::backupFileLeftOpenIsMadePrivate()
{
    const QString path = m_files.filePath(QStringLiteral("open.txt"));
    QFile before(path);
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("0.earlier line\n");
    before.close();
    // The file exists beforehand as rw-r--r--, so the rights cannot come from creating it: the
    // backup has to tighten them on a file it finds.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));
    // The result is the number of lines added by this call, 1, and not the 2 the file holds
    // afterwards.
    QCOMPARE(clientlog::appendBackup(path, 1, {entry(1, "admin", "Open Client Log Widget")}), 1);
    QCOMPARE(QFileInfo(path).permissions() & kOthersAndGroup, QFileDevice::Permissions());
    QCOMPARE(fileLines(path).size(), 2);
}

void ClientLogTest::backupWritesTheSmallerCount()
{
    QFETCH(int, count);
    QFETCH(int, lines);
    // The second text contains a comma of its own. It is expected in the file as it is, without
    // quotes, so a line cannot be split back into fields by commas alone.
    const QList<Telvo_LogInfo> entries = {entry(1, "admin", "Open Client Log Widget"),
                                          entry(2, "guest", "window1,stop preview"),
                                          entry(3, "admin", "Close Client Log Widget")};
    const QString path = m_files.filePath(QStringLiteral("count.txt"));
    // The rows share one file name and the backup appends, so the lines of the row before would be
    // counted too.
    QFile::remove(path);
    QCOMPARE(clientlog::appendBackup(path, count, entries), lines);
    const QStringList expected =
        QStringList{QStringLiteral("1.2024-02-10 08:00:01,admin,Open Client Log Widget"),
                    QStringLiteral("2.2024-02-10 08:00:02,guest,window1,stop preview"),
                    QStringLiteral("3.2024-02-10 08:00:03,admin,Close Client Log Widget")}
            .mid(0, lines);
    // With 0 lines this would also hold for a file that was not created, because fileLines gives
    // an empty list for both; hence the check after it.
    QCOMPARE(fileLines(path), expected);
    QVERIFY(QFile::exists(path)); // created even without lines
}

void ClientLogTest::backupEntryIsOneLine_data()
{
    // A remark naming a device whose name forges a line of its own.
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("written");
    QTest::newRow("line break") << "Add Device(Gate\n2024-01-01 00:00:00,admin,x)"
                                << "Add Device(Gate 2024-01-01 00:00:00,admin,x)";
    // Each character is replaced by a space of its own, so the two of a Windows line end leave two
    // spaces.
    QTest::newRow("carriage return and line break") << "Delete Device(Gate\r\n9.x)"
                                                    << "Delete Device(Gate  9.x)";
    QTest::newRow("tabs") << "Gate\t1\t2"
                          << "Gate 1 2";
    QTest::newRow("next line and line separator")
        << QStringLiteral("Gate\u00852\u20283") << "Gate 2 3";
}

void ClientLogTest::backupEntryIsOneLine()
{
    QFETCH(QString, remark);
    QFETCH(QString, written);
    const QString path = m_files.filePath(QStringLiteral("one-line.txt"));
    QFile::remove(path);
    // The ordinary second entry shows that the numbering goes on from the entry and not from the
    // line breaks within the first one. fileLines splits at the line feed only, so a separator of
    // another kind left in the text would show up in the comparison.
    QCOMPARE(clientlog::appendBackup(path, 2,
                                     {entry(1, "admin", remark.toUtf8().constData()),
                                      entry(2, "admin", "Open Client Log Widget")}),
             2);
    QCOMPARE(fileLines(path),
             (QStringList{QStringLiteral("1.2024-02-10 08:00:01,admin,") + written,
                          QStringLiteral("2.2024-02-10 08:00:02,admin,Open Client Log Widget")}));
}

void ClientLogTest::toolsLogTheirCloseHoweverTheyClose_data()
{
    QTest::addColumn<int>("entry");    // of "More function"
    QTest::addColumn<LogCode>("code"); // the tool's opening and closing entries
    QTest::addColumn<QString>("tool");
    QTest::newRow("Image Manager") << 0 << LogCode::ImageManagerWindow << "Image Manager";
    QTest::newRow("Client Log") << 2 << LogCode::ClientLogWindow << "Client Log";
    QTest::newRow("Device Upgrade") << 3 << LogCode::DeviceUpgradeWindow << "Device Upgrade";
    QTest::newRow("About System") << 4 << LogCode::AboutSystemWindow << "About System";
}

// Esc and the desktop's close end a tool as its own button does: with one closing entry.
void ClientLogTest::toolsLogTheirCloseHoweverTheyClose()
{
    QFETCH(int, entry);
    QFETCH(LogCode, code);
    QFETCH(QString, tool);
    const QStringList pair = {"Open " + tool + " Widget", "Close " + tool + " Widget"};
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* modal) {
            // The key goes to the widget that has the focus, as it would for the operator, and
            // must find its way from there to the dialog. Without a focus widget the dialog gets
            // it directly.
            QWidget* focus = modal->focusWidget();
            QTest::keyClick(focus ? focus : modal, Qt::Key_Escape);
        },
        [](QWidget* modal) { modal->close(); },
        [](QWidget* modal) {
            if (auto* button = modal->findChild<QToolButton*>(QStringLiteral("toolButtonClose")))
                button->click();
            else // the upgrade's own name for it
                modal->findChild<QToolButton*>(QStringLiteral("m_exitBtn"))->click();
        },
    };
    for (const auto& way : ways) {
        // Read anew for each way, since the log has grown by the pair of the way before. Comparing
        // with the old list plus one pair catches a missing closing entry as well as a doubled
        // one.
        const QStringList before = MainFrameFixture::logTexts(code);
        {
            // The block ends the answerer before the log is compared, so each way has just its own
            // at work.
            ModalAnswer closer(way);
            QAction action;
            action.setData(entry);
            m_fixture.mainFrame()->onMoreFunction(&action);
            QCOMPARE(closer.count(), 1);
        }
        QCOMPARE(MainFrameFixture::logTexts(code), before + pair);
    }
}

// The viewer is kept: a search after the last list was scrolled down shows the new
// list from its first entry.
void ClientLogTest::aNewSearchStartsAtTheTop()
{
    // Enough entries to make the list taller than the table, without which there would be nothing
    // to scroll.
    for (int i = 0; i < 200; ++i)
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlaybackOpened, 1, QString(), QString(),
                                           -1);
    CClientLogWidget* viewer = openLogViewer();
    QVERIFY(viewer);
    // Shown without being modal, so the test keeps control. The table has to be laid out on screen
    // for its scroll bar to get a range.
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    viewer->onBtnSearch();
    QTRY_VERIFY(viewer->tableView()->verticalScrollBar()->maximum() > 0);
    viewer->tableView()->scrollToBottom();
    // Proves that the list has really left its top, as the 0 expected at the end would mean
    // nothing otherwise.
    QTRY_VERIFY(viewer->tableView()->verticalScrollBar()->value() > 0);
    viewer->onBtnSearch();
    // Lets layout and scrolling that the search left pending take effect, so that the position
    // compared is the final one.
    QApplication::processEvents();
    QCOMPARE(viewer->tableView()->verticalScrollBar()->value(), 0);
    // The argument is a height in the viewport, not a row: the row at its upper edge must be the
    // first.
    QCOMPARE(viewer->tableView()->rowAt(0), 0);
    // The main window keeps the viewer, so it is put away here rather than left on screen.
    viewer->hide();
}

QTEST_MAIN(ClientLogTest)
#include "tst_clientlog.moc"
