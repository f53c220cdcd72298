// The cloud account form: remembered account, layouts, and no password in the settings;
// the widget action hands out its widget.
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CMyAction.h"
#include "mainframe/CMyCloud.h"
#include "mainframe/CMyWidget.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// QtTest calls init() before and cleanup() after each test function, so each test works in its own
// temporary program folder as the user "guard". The form tests drive CMyCloud through child
// widgets looked up by object name, then judge it by widget state and by the user settings on
// disk.
class MyCloudTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loginKeepsTheAccountButNoPassword();
    void savedAccountDisablesLogin();
    void registerLayoutAndBack();
    void widgetActionHandsOutItsWidget();

private:
    QSettings userSettings() const;
    // Held by pointer so that each test can have a new folder; destroying the object removes the
    // folder from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void MyCloudTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    overrideProgramDir(m_dir->path());
    g_currentUser = QStringLiteral("guard");
}

void MyCloudTest::cleanup()
{
    // The override is lifted before the folder goes, so the program folder never points at a
    // deleted path.
    overrideProgramDir(QString());
    m_dir.reset();
}

void MyCloudTest::loginKeepsTheAccountButNoPassword()
{
    CMyCloud form;
    auto* login = form.findChild<QPushButton*>("pushButtonLogin");
    QVERIFY(login->isEnabled());
    form.findChild<QLineEdit*>("lineEditCloudAccount")->setText("night-shift");
    form.findChild<QLineEdit*>("lineEditCloudPassword")->setText("Secret-42");
    login->click();
    QVERIFY(!login->isEnabled());

    // Read as raw bytes, not through QSettings, so the password would be found under whatever key
    // it was stored. The file is opened right after the click, so the login must have written it
    // out by the time click() returns.
    QFile file(userSettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("account=night-shift"));
    QVERIFY(!text.contains("Secret-42"));
    QVERIFY(!text.contains("password"));
}

void MyCloudTest::savedAccountDisablesLogin()
{
    // Stored before the form is built, because the form is checked straight after construction.
    writeUserSetting("Cloud/account", "night-shift");
    CMyCloud form;
    QCOMPARE(form.findChild<QLineEdit*>("lineEditCloudAccount")->text(),
             QStringLiteral("night-shift"));
    QCOMPARE(form.findChild<QLineEdit*>("lineEditCloudPassword")->text(), QString());
    QVERIFY(!form.findChild<QPushButton*>("pushButtonLogin")->isEnabled());
}

void MyCloudTest::registerLayoutAndBack()
{
    CMyCloud form;
    // isVisible() is true only when the parents are shown too. Without this call the hidden checks
    // below would pass for the wrong reason and the shown ones would fail.
    form.show();
    const QStringList registerOnly = {"label_3", "lineEditCloudRepassword", "label_4",
                                      "lineEditEmail", "pushButtonCancel"};
    const auto shown = [&form](const QString& name) {
        return form.findChild<QWidget*>(name)->isVisible();
    };
    auto* login = form.findChild<QPushButton*>("pushButtonLogin");
    for (const QString& name : registerOnly)
        QVERIFY2(!shown(name), qPrintable(name));
    QVERIFY(shown("pushButtonRegister"));

    form.findChild<QPushButton*>("pushButtonRegister")->click();
    QVERIFY(form.isRegisterLayout());
    for (const QString& name : registerOnly)
        QVERIFY2(shown(name), qPrintable(name));
    QVERIFY(!shown("pushButtonRegister"));
    QCOMPARE(login->text(), QStringLiteral("Register"));

    // The login button in the register layout writes nothing.
    form.findChild<QLineEdit*>("lineEditCloudAccount")->setText("someone");
    // This is the same button that stores the account in the login layout. The account is filled
    // in, so there is something to store, and the folder started empty, so any settings file would
    // betray a write.
    login->click();
    QVERIFY(!QFile::exists(userSettingsFile()));
    QVERIFY(login->isEnabled());

    form.findChild<QPushButton*>("pushButtonCancel")->click();
    QVERIFY(!form.isRegisterLayout());
    for (const QString& name : registerOnly)
        QVERIFY2(!shown(name), qPrintable(name));
    QVERIFY(shown("pushButtonRegister"));
    QCOMPARE(login->text(), QStringLiteral("Login"));
}

void MyCloudTest::widgetActionHandsOutItsWidget()
{
    auto* widget = new CMyWidget;
    QCOMPARE(widget->label()->text(), QStringLiteral("test"));
    QMenu menu;
    auto* action = new CMyAction(widget, &menu);
    menu.addAction(action);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The menu has become the parent of this very instance, so the action handed over the widget
    // it was given and not a copy.
    QCOMPARE(widget->parentWidget(), &menu);
    QVERIFY(widget->isVisible());
}

QTEST_MAIN(MyCloudTest)
#include "tst_mycloud.moc"
