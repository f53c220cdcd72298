// The "System Settings" dialog on a real X server (Xvfb) against the emulator: every
// tab readable at each screen size, and the first tab kept as a screenshot
// (artifacts/local-settings.png); the account tab's "ModifyUserInfo" page with the
// program's users listed, one just added with a long name chosen, and the same on
// "ModifyRight", readable at each size (artifacts/account-modify.png). Opened again
// after the resolution was lowered, the dialog lies on the screen.
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "ScreenResize.h"

#include "localsettings/CAccountModifyInfo.h"
#include "localsettings/CAccountRightSetting.h"
#include "localsettings/CAccountSettings.h"
#include "localsettings/CLocalSettingsDlg.h"
#include "localsettings/CStreamSettings.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <utility>

// Runs the settings dialog as the user sees it and judges what is on the screen. initTestCase()
// brings up the screen first and then the main frame, and the tests after it share both, while
// each makes a dialog of its own. A readability test walks through pages, hides the shared toast,
// lets the screen settle and only then asks readabilityProblems() for faults. Users added to the
// library outlive the dialog, so later data rows find the user that an earlier row added. The last
// test makes the screen smaller between two shows of one dialog.
class LocalSettingsScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTabReadable_data();
    void everyTabReadable();
    void screenshotOfTheFirstTab();
    void accountModifyInfoReadable_data();
    void accountModifyInfoReadable();
    void followsSmallerScreen();

private:
    ScreenFixture m_screen;
    MainFrameFixture m_fixture{1, 4};
};

void LocalSettingsScreenTest::initTestCase()
{
    // The frame needs a display, so it is not started when the screen could not be set up.
    if (!m_screen.begin())
        return;
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
}

void LocalSettingsScreenTest::everyTabReadable_data()
{
    QTest::addColumn<QSize>("screen");
    // One row per screen size; accountModifyInfoReadable_data() uses the same rows.
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void LocalSettingsScreenTest::everyTabReadable()
{
    // The size is only handed to the check. The real screen is not resized here;
    // followsSmallerScreen() does that.
    QFETCH(QSize, screen);
    CLocalSettingsDlg dlg;
    dlg.move(0, 0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int tab = 0; tab < dlg.tabs()->count(); ++tab) {
        dlg.setCurrentTab(tab);
        // The stream tab gets its values from the device. Without a chosen channel and a finished
        // fetch, the check would look at fields that are not filled yet.
        if (tab == CLocalSettingsDlg::StreamTab) {
            dlg.streamSettings()->setChannel(0, true);
            QTRY_VERIFY_WITH_TIMEOUT(dlg.streamSettings()->isLoaded(), 30000);
        }
        // The message box is one shared instance, and a text still showing could cover the
        // controls to be checked.
        FancyMessageBox::instance()->hide();
        settleScreen();
        const QStringList problems = readabilityProblems(&dlg, screen);
        QVERIFY2(problems.isEmpty(), qPrintable(dlg.tabs()->tabText(tab) + QStringLiteral(": ") +
                                                problems.join(QLatin1Char('\n'))));
    }
}

void LocalSettingsScreenTest::screenshotOfTheFirstTab()
{
    CLocalSettingsDlg dlg;
    dlg.move(0, 0);
    dlg.show();
    dlg.setCurrentTab(CLocalSettingsDlg::SystemTab);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    FancyMessageBox::instance()->hide();
    settleScreen();
    // Grabbed from the screen and not rendered by the widget, so the picture holds what the X
    // server really shows.
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(dlg.winId()).toImage();
    QVERIFY(!shot.isNull());
    // The grab counts device pixels and the dialog logical ones, so this equality needs a scale
    // factor of 1.
    QCOMPARE(shot.size(), dlg.size());
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    const QString file = artifacts + QStringLiteral("/local-settings.png");
    QVERIFY(shot.save(file));
    qInfo().noquote() << "Screenshot:" << file;
}

void LocalSettingsScreenTest::accountModifyInfoReadable_data()
{
    everyTabReadable_data();
}

void LocalSettingsScreenTest::accountModifyInfoReadable()
{
    QFETCH(QSize, screen);
    CLocalSettingsDlg dlg;
    dlg.move(0, 0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.setCurrentTab(CLocalSettingsDlg::AccountTab);
    QTabWidget* pages = dlg.accountSettings()->tabs();
    // Found by type, so both pages must exist as children of the account tab before they are
    // shown.
    auto* page = dlg.accountSettings()->findChild<CAccountModifyInfo*>();
    auto* rights = dlg.accountSettings()->findChild<CAccountRightSetting*>();
    QVERIFY(page && rights);
    // Both pages that list the users have been looked at.
    for (QWidget* shown : {static_cast<QWidget*>(rights), static_cast<QWidget*>(page)}) {
        pages->setCurrentWidget(shown);
        auto* users = shown->findChild<QComboBox*>(QStringLiteral("comboBoxUserName"));
        QVERIFY(users);
        QTRY_VERIFY_WITH_TIMEOUT(users->count() > 0, 30000); // each show lists the users
    }

    // The operator then adds a user with a name as long as a name may be, and picks it
    // on each page.
    const QString longName = QStringLiteral("night shift operator, west gate");
    // The rows share one user store: the first row adds the name, and the later ones find it and
    // skip the form.
    if (Telvo_Client_CheckUserExist(longName.toUtf8().constData()) <= 0) {
        pages->setCurrentIndex(0);
        for (const auto& field : {std::make_pair("lineEditNewUserName", longName),
                                  std::make_pair("lineEditNewPassword", QStringLiteral("pw")),
                                  std::make_pair("lineEditRepeatNewPwd", QStringLiteral("pw"))})
            dlg.accountSettings()->findChild<QLineEdit*>(field.first)->setText(field.second);
        dlg.accountSettings()->findChild<QPushButton*>(QStringLiteral("pushButtonAdd"))->click();
    }
    // The page for changing user info comes last on purpose: it stays in front, and the screenshot
    // below takes it.
    for (QWidget* shown : {static_cast<QWidget*>(rights), static_cast<QWidget*>(page)}) {
        pages->setCurrentWidget(shown);
        auto* users = shown->findChild<QComboBox*>(QStringLiteral("comboBoxUserName"));
        // The lists were already filled above, so this waits for the new name to arrive in a list
        // shown before.
        QTRY_VERIFY(users->findText(longName) >= 0);
        users->setCurrentIndex(users->findText(longName));
        FancyMessageBox::instance()->hide();
        settleScreen();
        const QStringList problems = readabilityProblems(&dlg, screen);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    // Only the 1920 x 1080 row saves the picture, so the rows do not overwrite each other's file.
    // If that size leaves the list of sizes, no picture is made.
    if (screen != QSize(1920, 1080))
        return;
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(dlg.winId()).toImage();
    QVERIFY(!shot.isNull());
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    QVERIFY(shot.save(artifacts + QStringLiteral("/account-modify.png")));
}

void LocalSettingsScreenTest::followsSmallerScreen()
{
    // Made once and kept, as the main window keeps it.
    CLocalSettingsDlg dlg;
    ScreenResize resolution;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Hidden while the resolution changes, so it is the second show that has to bring the dialog
    // back onto the screen.
    dlg.hide();
    QVERIFY2(resolution.resizeTo(QSize(1024, 768)), qPrintable(resolution.errorString()));

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    settleScreen();
    const QRect shown = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame counts too: a title bar outside the available area fails the test even if the
    // contents fit.
    const QRect at = dlg.frameGeometry();
    QVERIFY2(shown.contains(at), qPrintable(QStringLiteral("the dialog lies at %1,%2 %3 x %4")
                                                .arg(at.x())
                                                .arg(at.y())
                                                .arg(at.width())
                                                .arg(at.height())));
}

QTEST_MAIN(LocalSettingsScreenTest)
#include "tst_localsettingsscreen.moc"
