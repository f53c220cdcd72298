// "User Manager" and its five sub-dialogs on a real X server (Xvfb), filled from
// the emulated device's accounts, one with a long name, their name and memo fields
// holding texts as long as the device keeps (read whole in the fields' tooltips):
// every text readable at each screen size; the manager's screenshot is kept as
// artifacts/user-manager.png.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/users/CUserManagerAddGroup.h"
#include "deviceconfig/users/CUserManagerAddUser.h"
#include "deviceconfig/users/CUserManagerConfig.h"
#include "deviceconfig/users/CUserManagerDeleteGroup.h"
#include "deviceconfig/users/CUserManagerModifyPassword.h"
#include "deviceconfig/users/CUserManagerModifyUser.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// A user whose name is as long as the device takes.
constexpr char kLongUser[] = "nightshiftoperatorwestgateyard";
} // namespace

class TstUserManagerScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readable_data();
    void readable();

private:
    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
};

void TstUserManagerScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    QVERIFY2(m_screen.startEmulator(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    QVERIFY(m_screen.sim().control().setPassword(0, "op", "operator1"));
    QVERIFY(m_screen.sim().control().setPassword(0, "op", QString::fromLatin1(kLongUser)));
    qRegisterMetaType<char*>("char*");
    QVERIFY2(m_screen.logInDevice(), qPrintable(m_screen.errorString()));
    registerAllConfigPages();
}

void TstUserManagerScreen::readable_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("screen");
    for (const char* d : {"manager", "add user", "add group", "modify group", "modify user",
                          "modify password", "delete group"})
        for (const QSize& size : readabilityScreenSizes())
            QTest::addRow("%s %s", d, qPrintable(screenSizeName(size))) << QString(d) << size;
}

void TstUserManagerScreen::readable()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, screen);
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_screen.device(), -1);
    QStringList problems;
    bool shown = false;
    QTimer::singleShot(0, &window, [&] {
        auto* manager = qobject_cast<CUserManagerConfig*>(window.host(CDeviceConfigWidget::User));
        if (!manager || !QTest::qWaitForWindowExposed(manager))
            return;
        if (!QTest::qWaitFor([&] { return manager->userModel()->rowCount() == 4; }, 30000))
            return;
        QWidget* target = manager;
        if (dialog == "add user") {
            manager->onAddUser();
            target = manager->addUserDialog();
        } else if (dialog == "add group") {
            manager->onAddGroup();
            target = manager->addGroupDialog();
        } else if (dialog == "modify group") {
            manager->onModifyGroup();
            target = manager->addGroupDialog();
        } else if (dialog == "modify user") {
            manager->onModifyUser();
            target = manager->modifyUserDialog();
        } else if (dialog == "modify password") {
            manager->onModifyPassword();
            target = manager->modifyPasswordDialog();
        } else if (dialog == "delete group") {
            manager->onDeleteGroup();
            target = manager->deleteGroupDialog();
        }
        if (!target->isVisible() || !QTest::qWaitForWindowExposed(target))
            return;
        // A dialog that offers the users shows the one with the long name.
        for (QComboBox* box : target->findChildren<QComboBox*>()) {
            const int longUser = box->findText(QString::fromLatin1(kLongUser));
            if (longUser >= 0)
                box->setCurrentIndex(longUser);
        }
        // Each name and memo field holds one as long as the device keeps, as a user types
        // it or the dialog fills it.
        for (QLineEdit* edit : target->findChildren<QLineEdit*>())
            if (edit->echoMode() == QLineEdit::Normal &&
                !qobject_cast<QComboBox*>(edit->parentWidget()))
                edit->setText(edit->objectName().contains(QLatin1String("Describe"))
                                  ? QStringLiteral("Night shift, west gate and yard")
                                  : QString::fromLatin1(kLongUser));
        FancyMessageBox::instance()->hide();
        settleScreen();
        shown = true;
        problems = readabilityProblems(target, screen);
        if (target == manager && screen == QSize(1920, 1080)) {
            QScreen* s = QGuiApplication::primaryScreen();
            const QRect frame(manager->mapToGlobal(QPoint(0, 0)) - s->geometry().topLeft(),
                              manager->size());
            const QImage shot = s->grabWindow(0).toImage().copy(frame);
            const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
            QDir().mkpath(artifacts);
            if (shot.isNull() || !shot.save(artifacts + QStringLiteral("/user-manager.png")))
                problems << QStringLiteral("screenshot not kept");
        }
        if (target != manager)
            static_cast<QDialog*>(target)->close();
        manager->reject();
    });
    window.onFunctionSelected(CDeviceConfigWidget::User); // returns when the manager closes
    QVERIFY(shown);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TstUserManagerScreen)
#include "tst_usermanagerscreen.moc"
