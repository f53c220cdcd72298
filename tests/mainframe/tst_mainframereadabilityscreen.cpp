// The main window and the start-up road's dialogs on a real X server (Xvfb), once per
// screen size (the test runs on screens of 1024 x 700, 1280 x 1024 and 1920 x 1080):
// every text fits its room and every menu reads. The main window fills the screen as
// it does outside the test mode. Screenshots: artifacts/readability-<window>-<size>.png.
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "ScreenResize.h"

#include "app/StartUp.h"

#include "core/ProgramValues.h"
#include "mainframe/CLoginDlg.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CWaitingWidget.h"
#include "mainframe/FancyActionBar.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr int kReadabilityDevices = 4;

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
// pops up, closing it once it is on the screen. A menu that closed before it could be
// looked at (on a loaded machine) is opened again, at most three times.
QStringList problemsOfPoppedMenu(const std::function<void()>& open)
{
    std::optional<QStringList> problems;
    for (int attempt = 0; attempt < 3 && !problems; ++attempt) {
        QTimer poll; // ends with this attempt: nothing of it outlives the menu
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
                return;
            poll.stop();
            problems = readabilityProblems(menu);
            menu->close();
        });
        poll.start();
        open();
    }
    return problems.value_or(QStringList{QStringLiteral("no menu popped up")});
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
    void cpuFigureHasRoomForItsWidest();
    void toolRowControlsTakeTheirClicks();
    void moreFunctionOpensItsMenuByMouse();
    void loginDialogIsReadable();
    void countDownIsReadable();
    void libraryNotStartedBoxIsReadable();
    void userBadgeLeavesTheActionBarFree();
    void mainWindowFollowsALowerResolution();

private:
    ScreenFixture m_screen;
    std::unique_ptr<MainFrameFixture> m_fixture;
    CMainFrame* m_frame = nullptr;
};

void MainFrameReadabilityScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    // The action bar's buttons draw their titles themselves.
    addTextRooms("FancyToolButton", [](const QWidget* widget) {
        QVector<TextRoom> rooms;
        for (const FancyToolButton::Title& title :
             static_cast<const FancyToolButton*>(widget)->titles())
            rooms.append({title.text, title.font, title.band});
        return rooms;
    });
    m_fixture = std::make_unique<MainFrameFixture>(kReadabilityDevices, kReadabilityDevices);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
    // The main window as the operator sees it: frameless, filling the screen.
    g_testMode = 0;
    m_frame = m_fixture->createMainFrame();
    m_frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
    for (int i = 0; i < kReadabilityDevices; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->hasPicture(i), 30000);
}

void MainFrameReadabilityScreenTest::cleanupTestCase()
{
    m_fixture.reset();
}

void MainFrameReadabilityScreenTest::mainWindowIsReadable()
{
    FancyMessageBox::instance()->hide();
    settleScreen();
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

// The CPU figure changes every second; the strip's layout follows a moment later, so
// the label must have room for the widest figure before it is shown.
void MainFrameReadabilityScreenTest::cpuFigureHasRoomForItsWidest()
{
    auto* cpu = m_frame->findChild<QLabel*>(QStringLiteral("m_lbCPU"));
    QVERIFY(cpu);
    settleScreen();
    const QString before = cpu->text();
    cpu->setText(CMainFrame::cpuText(100));
    const QStringList problems = readabilityProblems(m_frame, screenSize());
    cpu->setText(before);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

void MainFrameReadabilityScreenTest::toolRowControlsTakeTheirClicks()
{
    // Nothing of the action bar lies over the small controls beside it: the widget at
    // each one's centre is the control itself.
    const QStringList names{"toolButtonMore", "toolButtonSound", "horizontalSliderSound",
                            "m_btnHide",      "m_btnMin",        "m_btnClose"};
    for (const QString& name : names) {
        auto* control = m_frame->findChild<QWidget*>(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name));
        const QPoint centre = control->mapTo(m_frame, control->rect().center());
        QWidget* hit = m_frame->childAt(centre);
        QVERIFY2(hit == control || control->isAncestorOf(hit),
                 qPrintable(QStringLiteral("%1 is covered by %2")
                                .arg(name, hit ? hit->objectName() + QLatin1Char(' ') +
                                                     hit->metaObject()->className()
                                               : QStringLiteral("nothing"))));
    }
}

void MainFrameReadabilityScreenTest::moreFunctionOpensItsMenuByMouse()
{
    // A click where the operator sees "…", delivered to the window as the X server would.
    auto* more = m_frame->findChild<QToolButton*>("toolButtonMore");
    QVERIFY(more);
    QStringList entries;
    QTimer poll; // the menu runs its own event loop: it is read from there
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->close();
    });
    poll.start();
    QWindow* window = m_frame->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      window->mapFromGlobal(more->mapToGlobal(more->rect().center())));
    QTRY_VERIFY(!entries.isEmpty());
    QCOMPARE(entries, QStringList({"Image Manager", "Digital Map", "Client Log", "Device Upgrade",
                                   "About System"}));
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

void MainFrameReadabilityScreenTest::libraryNotStartedBoxIsReadable()
{
    // A data folder deep in a home folder: the path wraps at its slashes.
    const QString path =
        QStringLiteral("/home/control-room-operator/.local/share/surveillance-client/installations/"
                       "primary-site/data/TelvoRecordIndex.db");
    const std::unique_ptr<CMessageBox> box = libraryNotStartedBox(path);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTRY_VERIFY(box->panel()->isVisible());
    QVERIFY(box->panel()->grab().save(artifact("library-not-started")));
    const QStringList problems = readabilityProblems(box.get(), screenSize());
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
    // Every folder of the path is there to read.
    QString shown;
    for (const QLabel* label : box->panel()->findChildren<QLabel*>())
        shown += label->text();
    QVERIFY2(shown.contains(path), qPrintable(shown));
}

void MainFrameReadabilityScreenTest::userBadgeLeavesTheActionBarFree()
{
    // "Current:<user>" lies over none of the action bar's buttons (their icons fill
    // the bar's whole height) and is wholly on the screen.
    auto* badge = m_frame->findChild<QLabel*>(QStringLiteral("m_lbUser"));
    auto* bar = m_frame->findChild<QWidget*>(QStringLiteral("m_actionBar"));
    QVERIFY(badge && bar);
    QVERIFY(badge->isVisible());
    const QRect shown(badge->mapTo(m_frame, QPoint(0, 0)), badge->size());
    QVERIFY(m_frame->rect().contains(shown));
    for (QWidget* button : bar->findChildren<QWidget*>()) {
        if (!button->isVisible() || !button->inherits("FancyToolButton"))
            continue;
        const QRect place(button->mapTo(m_frame, QPoint(0, 0)), button->size());
        QVERIFY2(!place.intersects(shown),
                 qPrintable(QStringLiteral("the badge lies over %1").arg(button->toolTip())));
    }
}

// The resolution lowered while the program runs, below what the large action bar needs:
// the main window, made to the screen again as full screen does, stays readable.
void MainFrameReadabilityScreenTest::mainWindowFollowsALowerResolution()
{
    const QSize lowered(1024, 768);
    if (screenSize().width() <= lowered.width())
        QSKIP("the screen is as small already");
    ScreenResize resolution;
    QVERIFY2(resolution.resizeTo(lowered), qPrintable(resolution.errorString()));
    m_frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
    FancyMessageBox::instance()->hide();
    settleScreen();
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(artifact("mainframe-lowered")));
    const QStringList problems = readabilityProblems(m_frame, lowered);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

QTEST_MAIN(MainFrameReadabilityScreenTest)
#include "tst_mainframereadabilityscreen.moc"
