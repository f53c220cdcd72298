// The start-up road's small windows: the count-down box, the wizard, the tray menu and
// the tray icon's minimise.
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CTrayMenu.h"
#include "mainframe/CWaitingWidget.h"
#include "mainframe/CWizardDlg.h"
#include "mainframe/MainTrayIcon.h"
#include "widgets/FramelessDialogFrame.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using CountDownCancel = std::function<void(CWaitingWidget&)>;
// Lets a test-data column hold a function: addColumn and QFETCH pass values through Qt's meta-type
// system, which has to know the type.
Q_DECLARE_METATYPE(CountDownCancel)

class StartUpWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countDown_data();
    void countDown();
    void cancelStopsTheCountWithoutSignal_data();
    void cancelStopsTheCountWithoutSignal();
    void mainWindowCountDowns();
    void wizardNext_data();
    void wizardNext();
    void wizardCancelWritesNothing();
    void trayMenuEntries();
    void minimiseWithoutTrayKeepsTheWindowReachable();
    void minimiseWithTrayHidesTheWindow();

private:
    QVariant showWizardSetting() const;
    // Held only between init() and cleanup(). Deleting the object removes the directory from disk,
    // so no settings file written by one row is left for the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest runs this before every test function and every data row. Each one therefore starts with
// an empty program directory and the same current user, and may write settings without touching
// real ones.
void StartUpWidgetsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    overrideProgramDir(m_dir->path());
    g_currentUser = QStringLiteral("guard");
}

void StartUpWidgetsTest::cleanup()
{
    // The override is replaced while the directory still exists, because the reset below deletes
    // it from disk.
    overrideProgramDir(QString());
    m_dir.reset();
}

// Opens the settings file anew on each call and reads the wizard's flag. A key that was never
// written comes back as an invalid QVariant, which is how the tests see that nothing was stored.
QVariant StartUpWidgetsTest::showWizardSetting() const
{
    return QSettings(userSettingsFile(), QSettings::IniFormat).value("Local/showwizard");
}

void StartUpWidgetsTest::countDown_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("shownAtStart");
    QTest::addColumn<QString>("shownAtEnd");

    // The label goes from 2 to 1 to 0, and the count ends on reaching 0.
    QTest::newRow("two seconds") << 2 << "2(s)"
                                 << "0(s)";
    // The count is tested after it is lowered: the first tick ends it.
    QTest::newRow("zero seconds: times out after the first tick") << 0 << "0(s)"
                                                                  << "-1(s)";
}

// Runs one box through a whole count and then starts the same box again. The spy is attached
// before start(), so that no time-out can be missed.
void StartUpWidgetsTest::countDown()
{
    QFETCH(int, seconds);
    CWaitingWidget box(seconds, "Searching");
    auto* timer = box.findChild<QLabel*>("labelTimer");
    QCOMPARE(box.findChild<QLabel*>("labelContent")->text(), QStringLiteral("Searching"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Auto Build Net"));
    QTEST(timer->text(), "shownAtStart");

    QSignalSpy timeouts(&box, &CWaitingWidget::sig_timeout);
    box.start();
    box.show();
    // The limit is three seconds more than the count: 5000 ms for 2 and 3000 ms for 0, which still
    // needs its first tick before it times out.
    QTRY_COMPARE_WITH_TIMEOUT(timeouts.count(), 1, (seconds + 3) * 1000);
    QVERIFY(!box.isVisible());
    // The label keeps its last number after the box has hidden itself.
    QTEST(timer->text(), "shownAtEnd");
    // Started again, the count runs from the full number once more.
    box.start();
    // No events are processed between start() and this check, so start() itself has to put the
    // full number back, in place of the 0(s) or -1(s) left by the first run.
    QCOMPARE(timer->text(), QStringLiteral("%1(s)").arg(seconds));
    box.stop();
}

// Each row carries its way of cancelling as a function, so the test body stays the same for the
// button, the key and the closed window.
void StartUpWidgetsTest::cancelStopsTheCountWithoutSignal_data()
{
    QTest::addColumn<CountDownCancel>("cancel");
    QTest::newRow("Cancel") << CountDownCancel(
        [](CWaitingWidget& box) { box.findChild<QPushButton*>("pushButtonCancel")->click(); });
    QTest::newRow("Esc") << CountDownCancel(
        [](CWaitingWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    QTest::newRow("its window closed") << CountDownCancel([](CWaitingWidget& box) { box.close(); });
}

// Whichever way the box is cancelled, it must hide at once, leave remainingSeconds() at 10000
// instead of the 1 it was made with, and stay silent afterwards.
void StartUpWidgetsTest::cancelStopsTheCountWithoutSignal()
{
    QFETCH(CountDownCancel, cancel);
    CWaitingWidget box(1, "Searching");
    QSignalSpy timeouts(&box, &CWaitingWidget::sig_timeout);
    box.start();
    box.show();
    cancel(box);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.remainingSeconds(), 10000);
    // wait() returns false when no signal arrives in time. A count still running from 1 would end
    // within these 1500 ms, so a shorter wait could pass without proving anything.
    QVERIFY(!timeouts.wait(1500));
}

void StartUpWidgetsTest::mainWindowCountDowns()
{
    std::unique_ptr<CWaitingWidget> firstRun(createFirstRunCountDown());
    QCOMPARE(firstRun->findChild<QLabel*>("labelTimer")->text(), QStringLiteral("10(s)"));
    QCOMPARE(firstRun->findChild<QLabel*>("labelContent")->text(),
             QStringLiteral("have not added any device,please wait for the program to "
                            "automatically  connect nearby device"));
    // With no parent, no other object deletes the box; the unique_ptr is its sole owner.
    QVERIFY(!firstRun->parent());

    // Has to be written before the box is created, since the label already shows the 25 when it is
    // first read below.
    writeUserSetting("Local/wizardwaittime", 25);
    std::unique_ptr<CWaitingWidget> autoBuild(createAutoBuildNetCountDown());
    QCOMPARE(autoBuild->findChild<QLabel*>("labelTimer")->text(), QStringLiteral("25(s)"));
    QCOMPARE(autoBuild->findChild<QLabel*>("labelContent")->text(),
             QStringLiteral("Please wait for the program to automatically add nearby devices"));

    // It wears the frameless dialogs' frame: rounded corners (a mask) and the dark
    // title bar.
    autoBuild->show();
    // The mask and the picture are looked at only once the window is really up.
    QVERIFY(QTest::qWaitForWindowExposed(autoBuild.get()));
    QVERIFY(!autoBuild->mask().isEmpty());
    // A plain rectangular mask would pass the check above; the missing corner pixel shows that the
    // corner is cut away.
    QVERIFY(!autoBuild->mask().contains(QPoint(0, 0)));
    QVERIFY(autoBuild->findChild<FramelessDialogFrame*>());
    // The point lies in the title bar. value() is the largest of the three colour channels, so a
    // result below 0x40 (64) means that all three are dark.
    const QColor title = autoBuild->grab().toImage().pixelColor(10, 18);
    QVERIFY2(title.value() < 0x40, qPrintable(title.name()));
}

void StartUpWidgetsTest::wizardNext_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("dontShow");

    QTest::newRow("by hand, shown next time") << false << false;
    QTest::newRow("by hand, not shown next time") << false << true;
    QTest::newRow("automatically, not shown next time") << true << true;
}

// The two ways exclude each other: by hand gives one sig_action carrying 0 and no device signal,
// automatically gives one sig_addAllNearbyDevice and no sig_action.
void StartUpWidgetsTest::wizardNext()
{
    QFETCH(bool, automatic);
    QFETCH(bool, dontShow);
    // Set before the wizard exists, so that its count-down starts from 0 whenever it reads the
    // value. Otherwise the automatic row would have to sit through a longer count.
    writeUserSetting("Local/wizardwaittime", 0);

    CWizardDlg wizard;
    QSignalSpy actions(&wizard, &CWizardDlg::sig_action);
    QSignalSpy adds(&wizard, &CWizardDlg::sig_addAllNearbyDevice);
    wizard.findChild<QRadioButton*>(automatic ? "radioButtonAutoAdd" : "radioButtonManualAdd")
        ->setChecked(true);
    wizard.findChild<QCheckBox*>("checkBoxDontShow")->setChecked(dontShow);
    wizard.show();

    // The automatic way runs the count-down modally; with 0 seconds it ends by itself.
    wizard.findChild<QPushButton*>("pushButtonNext")->click();
    // click() returns only after the modal count-down has ended, so the signals can be counted
    // here without waiting.
    QVERIFY(!wizard.isVisible());
    QCOMPARE(actions.count(), automatic ? 0 : 1);
    // In the automatic row the spy is empty, and first() must not be called on an empty list.
    if (!automatic)
        QCOMPARE(actions.first().first().toInt(), 0);
    QCOMPARE(adds.count(), automatic ? 1 : 0);
    // A ticked box stores the text "false"; an unticked one stores nothing at all, not "true".
    QCOMPARE(showWizardSetting(), dontShow ? QVariant("false") : QVariant());
}

void StartUpWidgetsTest::wizardCancelWritesNothing()
{
    CWizardDlg wizard;
    QSignalSpy adds(&wizard, &CWizardDlg::sig_addAllNearbyDevice);
    wizard.findChild<QCheckBox*>("checkBoxDontShow")->setChecked(true);
    // exec() blocks, so the click is queued first and delivered by the dialog's own event loop.
    QTimer::singleShot(0, wizard.findChild<QPushButton*>("pushButtonCancel"), &QPushButton::click);
    // Cancel also ends the dialog with Accepted, so the result of exec() does not tell a caller
    // whether the user went on or cancelled.
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));
    QCOMPARE(showWizardSetting(), QVariant());

    // Cancelling the automatic way's count-down adds nothing.
    wizard.findChild<QRadioButton*>("radioButtonAutoAdd")->setChecked(true);
    wizard.findChild<QCheckBox*>("checkBoxDontShow")->setChecked(false);
    // Queued before onNext(), which does not return while the count-down is up; the timer fires
    // inside that modal loop and cancels it.
    QTimer::singleShot(100, wizard.waitingWidget(), &CWaitingWidget::onCancel);
    wizard.onNext();
    QVERIFY(!wizard.waitingWidget()->isVisible());
    // The spy has listened since the wizard was made, so this 0 covers both cancels.
    QCOMPARE(adds.count(), 0);
}

void StartUpWidgetsTest::trayMenuEntries()
{
    CTrayMenu menu;
    const QList<QAction*> actions = menu.actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("ShowMainWnd"));
    QVERIFY(actions.at(1)->isSeparator());
    QCOMPARE(actions.at(2)->text(), QStringLiteral("Close"));

    // Their images are part of the skin beside the program.
    const QString programSkin = QString::fromLocal8Bit(qgetenv("KOVA_PROGRAM_DIR")) +
                                QStringLiteral("/skin/default/button/");
    // Looked up under KOVA_PROGRAM_DIR, not in the temporary directory from init(), so the
    // variable must be set for the run. QImage is null when a file is absent or cannot be read.
    for (const char* image : {"tray_home.png", "tray_close.png"})
        QVERIFY2(!QImage(programSkin + QLatin1String(image)).isNull(), image);

    QSignalSpy shows(&menu, &CTrayMenu::appShow);
    QSignalSpy quits(&menu, &CTrayMenu::appQuit);
    actions.at(0)->trigger();
    actions.at(2)->trigger();
    QCOMPARE(shows.count(), 1);
    QCOMPARE(quits.count(), 1);
}

// Without an icon the menu still exists and its first entry still asks for the window, but
// minimising must leave the window visible to the system, as nothing in a tray could bring it
// back.
void StartUpWidgetsTest::minimiseWithoutTrayKeepsTheWindowReachable()
{
    QWidget window;
    MainTrayIcon tray(&window, false);
    QVERIFY(!tray.hasIcon());
    QSignalSpy shows(&tray, &MainTrayIcon::showRequested);
    tray.menu()->actions().first()->trigger();
    QCOMPARE(shows.count(), 1);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    tray.minimizeWindow();
    // Not hidden away: still a window the task bar or a second start brings back.
    QVERIFY(window.isVisible());
    QVERIFY(window.isMinimized());
}

void StartUpWidgetsTest::minimiseWithTrayHidesTheWindow()
{
    QWidget window;
    MainTrayIcon tray(&window, true);
    QVERIFY(tray.hasIcon());
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(tray.icon()->contextMenu(), static_cast<QMenu*>(tray.menu()));
    QCOMPARE(tray.icon()->toolTip(), QStringLiteral("KOVA"));
    QList<QSystemTrayIcon::ActivationReason> activations;
    connect(&tray, &MainTrayIcon::activated, this,
            [&activations](QSystemTrayIcon::ActivationReason r) { activations << r; });
    // Emitted by hand in place of a real double click on the desktop's tray; the test checks that
    // the reason is passed on unchanged.
    emit tray.icon()->activated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(activations, QList<QSystemTrayIcon::ActivationReason>{QSystemTrayIcon::DoubleClick});

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(tray.icon()->isVisible());
    tray.minimizeWindow();
    QVERIFY(!window.isVisible()); // the tray icon brings it back
}

// The test class is declared in this .cpp, so its moc output has to be included after it, as the
// next line does.
QTEST_MAIN(StartUpWidgetsTest)
#include "tst_startupwidgets.moc"
