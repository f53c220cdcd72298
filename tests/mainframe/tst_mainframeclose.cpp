// Closing the main window asks for the logged-in user's password again (the real login
// dialog against the library's users). A wrong password or cancel keeps the program
// running; the right one stops the library's threads, the reader threads and the
// schedule thread and ends the event loop with 0. A scheduled restart ends it with 774,
// after which the start-up stops the readers, the schedule thread and the client facade
// and starts the program again.
#include "MainFrameFixture.h"

#include "app/StartUp.h"
#include "core/CCheckThread.h"
#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CLoginDlg.h"
#include "mainframe/CMainFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QByteArray kAdminPassword = "secret";

// Answers the login dialog when it comes up: each answer is a password typed before
// "OK", or an empty text for "Cancel". It notes whether the main window was visible
// while the dialog asked.
class LoginAnswerer : public QObject
{
public:
    LoginAnswerer(QStringList answers, QWidget* mainWindow)
        : m_answers(std::move(answers)), m_mainWindow(mainWindow)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &LoginAnswerer::step);
        m_timer.start();
    }

    int dialogsSeen() const { return m_dialogs; }
    bool mainWindowVisibleWhileAsked() const { return m_visibleWhileAsked; }
    bool dialogStayedAfterWrongPassword() const { return m_stayedAfterWrong; }

private:
    void step()
    {
        auto* dialog = qobject_cast<CLoginDlg*>(QApplication::activeModalWidget());
        if (!dialog || m_answers.isEmpty())
            return;
        if (dialog != m_lastDialog) {
            m_lastDialog = dialog;
            ++m_dialogs;
            m_visibleWhileAsked = m_mainWindow->isVisible();
        } else if (m_answeredWrong) {
            m_stayedAfterWrong = true;
        }
        const QString answer = m_answers.takeFirst();
        if (answer.isEmpty()) {
            dialog->findChild<QToolButton*>(QStringLiteral("CancelBtn"))->click();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("UserName"))->setText(QStringLiteral("admin"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(answer);
        m_answeredWrong = answer != QString::fromLatin1(kAdminPassword);
        dialog->findChild<QToolButton*>(QStringLiteral("AcceptBtn"))->click();
    }

    QStringList m_answers;
    QWidget* m_mainWindow;
    QTimer m_timer;
    QPointer<CLoginDlg> m_lastDialog;
    int m_dialogs = 0;
    bool m_visibleWhileAsked = false;
    bool m_answeredWrong = false;
    bool m_stayedAfterWrong = false;
};

enum class CloseBy { Button, System, TrayWhileHidden };

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class MainFrameCloseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void closePaths_data();
    void closePaths();
    void restartAfterTheLoop();

private:
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void MainFrameCloseTest::initTestCase()
{
    m_fixture = std::make_unique<MainFrameFixture>(1, 4);
    QVERIFY2(m_fixture->start(kAdminPassword), qPrintable(m_fixture->errorString()));
}

void MainFrameCloseTest::cleanupTestCase()
{
    m_fixture.reset();
}

void MainFrameCloseTest::closePaths_data()
{
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("closes");

    const QString right = QString::fromLatin1(kAdminPassword);
    QTest::newRow("close button, cancel") << CloseBy::Button << QStringList{QString()} << false;
    QTest::newRow("close button, wrong password, then cancel")
        << CloseBy::Button << QStringList{QStringLiteral("wrong"), QString()} << false;
    QTest::newRow("system close, cancel") << CloseBy::System << QStringList{QString()} << false;
    QTest::newRow("tray quit while hidden, cancel")
        << CloseBy::TrayWhileHidden << QStringList{QString()} << false;
    QTest::newRow("close button, wrong then right password")
        << CloseBy::Button << QStringList{QStringLiteral("wrong"), right} << true;
    QTest::newRow("system close, right password") << CloseBy::System << QStringList{right} << true;
    QTest::newRow("tray quit while hidden, right password")
        << CloseBy::TrayWhileHidden << QStringList{right} << true;
}

void MainFrameCloseTest::closePaths()
{
    QFETCH(CloseBy, closeBy);
    QFETCH(QStringList, answers);
    QFETCH(bool, closes);

    CMainFrame* frame = m_fixture->createMainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QVERIFY(frame->readersRunning());
    QVERIFY(checkThread());
    if (closeBy == CloseBy::TrayWhileHidden) {
        // Minimised into the tray.
        frame->hide();
        QVERIFY(!frame->isVisible());
    }

    LoginAnswerer answerer(answers, frame);
    int exitCode = -1;
    const auto close = [frame, closeBy] {
        if (closeBy == CloseBy::Button)
            frame->onClose();
        else if (closeBy == CloseBy::System)
            frame->close();
        else
            frame->onCloseMainWnd();
    };
    if (closes) {
        // The close ends the program's event loop.
        QTimer::singleShot(0, frame, close);
        exitCode = QApplication::exec();
    } else {
        close();
    }

    QCOMPARE(answerer.dialogsSeen(), 1);
    // A hidden window comes back before the password is asked.
    QVERIFY(answerer.mainWindowVisibleWhileAsked());
    if (answers.first() == QStringLiteral("wrong"))
        QVERIFY(answerer.dialogStayedAfterWrongPassword());
    if (closes) {
        QCOMPARE(exitCode, 0);
        QVERIFY(frame->isClosing());
        QVERIFY(!frame->isVisible());
        QVERIFY(!frame->readersRunning());
        QVERIFY(!checkThread());
        QCOMPARE(finishRun(exitCode, frame, [] { QFAIL("no restart after a close"); }), 0);
    } else {
        QVERIFY(!frame->isClosing());
        QVERIFY(frame->isVisible());
        QVERIFY(frame->readersRunning());
        QVERIFY(checkThread());
    }
    m_fixture->deleteMainFrame();
    stopCheckThread();
}

void MainFrameCloseTest::restartAfterTheLoop()
{
    CMainFrame* frame = m_fixture->createMainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QVERIFY(checkThread());
    // The schedule thread's restart and the language change end the loop this way.
    QTimer::singleShot(0, [] { QCoreApplication::exit(kRestartExitCode); });
    const int exitCode = QApplication::exec();
    QCOMPARE(exitCode, int(kRestartExitCode));
    QVERIFY(frame->readersRunning());

    bool startedAgain = false;
    QCOMPARE(finishRun(exitCode, frame, [&] { startedAgain = true; }), int(kRestartExitCode));
    QVERIFY(startedAgain);
    QVERIFY(!frame->readersRunning());
    QVERIFY(!checkThread());
    m_fixture->deleteMainFrame();
}

QTEST_MAIN(MainFrameCloseTest)
#include "tst_mainframeclose.moc"
