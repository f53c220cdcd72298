// The local tools on a real X server (Xvfb), opened from the main window as the
// operator opens them: "Client log" listing a day with entries and "Image manager"
// listing pictures captured from an emulated camera with one of them previewed. At
// every screen size of the readability check the main window fills the screen, the
// tool opens over it and every text must be readable. The 1280 x 1024 screenshots are
// kept as artifacts/client-log.png and artifacts/image-manager.png, the others beside
// them with the size in their names.
#include "MainFrameFixture.h"
#include "MainWindowShot.h"
#include "ModalAnswer.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "tools/CCaptureDialog.h"
#include "tools/CClientLogWidget.h"
#include "tools/CImageCaputure.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>

using telvo::LogCode;

namespace {

QString artifactPath(const QString& name, const QSize& size)
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(folder);
    if (size == QSize(1280, 1024))
        return folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return folder + QStringLiteral("/%1-%2.png").arg(name, screenSizeName(size));
}

// Opens a "More function" entry, runs the step on the open tool, closes it.
void openTool(CMainFrame* frame, int entry, const std::function<void(QWidget*)>& step)
{
    ModalAnswer answer([step](QWidget* tool) {
        step(tool);
        if (auto* close = tool->findChild<QAbstractButton*>(QStringLiteral("toolButtonClose")))
            close->click();
    });
    QAction action;
    action.setData(entry);
    frame->onMoreFunction(&action);
}

// The screenshot and the readability of the open tool; empty when both are fine.
QString shootAndCheck(CMainFrame* frame, QWidget* tool, const QString& name, const QSize& size)
{
    const QImage shot = grabMainWindow(frame);
    if (shot.isNull() || !shot.save(artifactPath(name, size)))
        return QStringLiteral("screenshot not saved");
    return readabilityProblems(tool, size).join(QLatin1Char('\n'));
}

void screenSizes()
{
    QTest::addColumn<QSize>("size");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

} // namespace

class ToolsScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clientLogScreen_data() { screenSizes(); }
    void clientLogScreen();
    void imageManagerScreen_data() { screenSizes(); }
    void imageManagerScreen();
    void aboutSystemScreen_data() { screenSizes(); }
    void aboutSystemScreen();

private:
    ScreenFixture m_screen;
    MainFrameFixture m_fixture{1, 1};
    bool m_captured = false;
};

void ToolsScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    QVERIFY(m_fixture.copyShippedAboutTexts());
    // The camera's name is longer than the columns and fields that show it.
    QVERIFY(CClient::Instance()->editDevice(m_fixture.sim().deviceKey(0), QStringLiteral("admin"),
                                            QString(),
                                            QStringLiteral("Front gate over the parking lot")) > 0);
    // An entry of the day by a user with a name as long as a name may be.
    const QByteArray longUser = QByteArrayLiteral("night shift operator, west gate");
    QVERIFY(Telvo_Client_AddUser(longUser.constData(), "pw", 0) > 0);
    QCOMPARE(Telvo_Client_UserLogin(longUser.constData(), "pw", 0), int(TELVO_OK));
    g_currentUser = QString::fromUtf8(longUser);
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlaybackOpened, 1, QString(), QString(),
                                       -1);
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    g_currentUser = QStringLiteral("admin");
    // A busy day: more than a thousand entries, numbered with four digits.
    for (int i = 0; i < 1000; ++i)
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlaybackOpened, 1, QString(), QString(),
                                           -1);
    g_testMode = 0; // the main window as the operator has it: the whole screen
    m_fixture.createMainFrame();
}

void ToolsScreenTest::clientLogScreen()
{
    QFETCH(QSize, size);
    CMainFrame* frame = m_fixture.mainFrame();
    QVERIFY(showAtScreenSize(frame, size));
    openTool(frame, 4, [](QWidget*) {}); // About System: two entries of the day
    QString failure;
    openTool(frame, 2, [&](QWidget* tool) {
        auto* log = qobject_cast<CClientLogWidget*>(tool);
        if (!log) {
            failure = QStringLiteral("the client log did not open");
            return;
        }
        log->onBtnSearch();
        if (log->logModel()->rowCount() < 2) {
            failure = QStringLiteral("no entries listed");
            return;
        }
        failure = shootAndCheck(frame, log, QStringLiteral("client-log"), size);
        if (failure.isEmpty()) {
            log->tableView()->scrollToBottom();
            failure = shootAndCheck(frame, log, QStringLiteral("client-log-end"), size);
        }
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void ToolsScreenTest::aboutSystemScreen()
{
    QFETCH(QSize, size);
    CMainFrame* frame = m_fixture.mainFrame();
    QVERIFY(showAtScreenSize(frame, size));
    QString failure = QStringLiteral("the about box did not open");
    openTool(frame, 4, [&](QWidget* tool) {
        failure = shootAndCheck(frame, tool, QStringLiteral("about-system"), size);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void ToolsScreenTest::imageManagerScreen()
{
    QFETCH(QSize, size);
    CMainFrame* frame = m_fixture.mainFrame();
    QVERIFY(showAtScreenSize(frame, size));
    if (!m_captured) {
        // Two live captures, kept with "Save" in the capture dialog the main window opens.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.hasPicture(0), 30000);
        for (int i = 0; i < 2; ++i) {
            ModalAnswer save([](QWidget* modal) {
                if (auto* dialog = qobject_cast<CCaptureDialog*>(modal))
                    dialog->saveButton()->click();
            });
            QCOMPARE(Telvo_Client_CapturePicture(0, 0, 0, 0), int(TELVO_OK));
            QTRY_COMPARE_WITH_TIMEOUT(save.count(), 1, 30000);
            // Pictures a second apart: the next one is taken in a later second.
            const qint64 savedIn = QDateTime::currentSecsSinceEpoch();
            QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > savedIn);
        }
        m_captured = true;
    }

    QString failure;
    openTool(frame, 0, [&](QWidget* tool) {
        auto* manager = qobject_cast<CImageCaputure*>(tool);
        if (!manager) {
            failure = QStringLiteral("the image manager did not open");
            return;
        }
        manager->onCImageCaputureSearch();
        if (manager->model()->rowCount() != 2) {
            failure = QStringLiteral("%1 rows listed").arg(manager->model()->rowCount());
            return;
        }
        manager->tableView()->selectRow(0);
        manager->onImageTabClicked(manager->model()->index(0, CImageCaputure::ColumnPath));
        if (!QTest::qWaitFor([manager] { return !manager->previewPending(); }, 10000)) {
            failure = QStringLiteral("the preview did not arrive");
            return;
        }
        const QPixmap preview = manager->previewLabel()->pixmap(Qt::ReturnByValue);
        if (preview.isNull()) {
            failure = QStringLiteral("no preview");
            return;
        }
        failure = shootAndCheck(frame, manager, QStringLiteral("image-manager"), size);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(ToolsScreenTest)
#include "tst_toolsscreen.moc"
