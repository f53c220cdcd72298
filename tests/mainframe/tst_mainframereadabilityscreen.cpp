// The main window and the start-up road's dialogs on a real X server (Xvfb), once per
// screen size (the test runs on screens of 1024 x 700, 1280 x 1024 and 1920 x 1080):
// every text fits its room and every menu reads. The main window fills the screen as
// it does outside the test mode. Screenshots: artifacts/readability-<window>-<size>.png.
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"

#include "core/ProgramValues.h"
#include "mainframe/CLoginDlg.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CWaitingWidget.h"
#include "mainframe/FancyActionBar.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int kDevices = 4;

QSize screenSize()
{
    return QGuiApplication::primaryScreen()->size();
}

QString artifact(const QString& window)
{
    return artifactPath(
        QStringLiteral("readability-%1-%2.png").arg(window, screenSizeName(screenSize())));
}

// Runs open (which shows a menu modally) and returns the problems of the menu that
// pops up, closing it.
QStringList problemsOfPoppedMenu(const std::function<void()>& open)
{
    QStringList problems{QStringLiteral("no menu popped up")};
    QTimer::singleShot(300, [&problems] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        problems = readabilityProblems(menu);
        menu->close();
    });
    open();
    return problems;
}

} // namespace

class MainFrameReadabilityScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowIsReadable();
    void mainWindowMenusAreReadable();
    void loginDialogIsReadable();
    void countDownIsReadable();

private:
    std::unique_ptr<MainFrameFixture> m_fixture;
    CMainFrame* m_frame = nullptr;
};

void MainFrameReadabilityScreenTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: Xvfb is missing");
    // The action bar's buttons draw their titles themselves.
    addTextRooms("FancyToolButton", [](const QWidget* widget) {
        QVector<TextRoom> rooms;
        for (const FancyToolButton::Title& title :
             static_cast<const FancyToolButton*>(widget)->titles())
            rooms.append({title.text, title.font, title.band});
        return rooms;
    });
    m_fixture = std::make_unique<MainFrameFixture>(kDevices, kDevices);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
    QVERIFY(applyProgramSkin());
    // The main window as the operator sees it: frameless, filling the screen.
    g_testMode = 0;
    m_frame = m_fixture->createMainFrame();
    m_frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    for (int i = 0; i < kDevices; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->hasPicture(i), 30000);
}

void MainFrameReadabilityScreenTest::cleanupTestCase()
{
    m_fixture.reset();
}

void MainFrameReadabilityScreenTest::mainWindowIsReadable()
{
    QTest::qWait(500);
    FancyMessageBox::instance()->hide();
    QTest::qWait(100);
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(artifact("mainframe")));
    const QStringList problems = readabilityProblems(m_frame, screenSize());
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

void MainFrameReadabilityScreenTest::mainWindowMenusAreReadable()
{
    QStringList problems =
        problemsOfPoppedMenu([this] { m_frame->onAction(CMainFrame::ActionLayout); });
    problems += problemsOfPoppedMenu([this] { m_frame->onBtnMoreFunction(); });
    problems += problemsOfPoppedMenu(
        [this] { m_frame->slot_OnRightMouseBtnMenuSelect(m_fixture->handle(0)); });
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

void MainFrameReadabilityScreenTest::loginDialogIsReadable()
{
    CLoginDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(artifact("login")));
    const QStringList problems = readabilityProblems(&dialog, screenSize());
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

void MainFrameReadabilityScreenTest::countDownIsReadable()
{
    std::unique_ptr<CWaitingWidget> countDown(createFirstRunCountDown());
    countDown->show();
    QVERIFY(QTest::qWaitForWindowExposed(countDown.get()));
    QVERIFY(countDown->grab().save(artifact("count-down")));
    const QStringList problems = readabilityProblems(countDown.get(), screenSize());
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

QTEST_MAIN(MainFrameReadabilityScreenTest)
#include "tst_mainframereadabilityscreen.moc"
