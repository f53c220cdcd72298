// The alarm-sound settings page in a temporary program directory: what Apply
// stores and a new page reads back, "Default", a refused user name, a settings file
// that is not the user's own plain file, and the preview player outliving Listen.
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "deviceconfig/alarmio/CAlarmPromptConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSound>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Each test drives real CAlarmPromptConfig pages through their child widgets and then checks the
// settings file on disk. init() and cleanup() run around every test function and every data row,
// so a file made by one row is not there for the next. The tests share two process-wide values,
// the program directory override and g_currentUser. Both must be set before a page is constructed,
// because a page shows the stored settings as soon as it exists.
class TstAlarmSound : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void applyStoresTheEightKeysAndANewPageReadsThem();
    void defaultChangesNothing();
    void userNameThatIsNotAFolderNameIsRefused_data();
    void userNameThatIsNotAFolderNameIsRefused();
    void fileNotOfTheUsersOwnIsLeftAlone_data();
    void fileNotOfTheUsersOwnIsLeftAlone();
    void listenKeepsItsPlayer();

private:
    QLineEdit* path(CAlarmPromptConfig& page, int event)
    {
        return page.findChild<QLineEdit*>(QStringLiteral("lineEditSoundPath%1").arg(event));
    }
    // Returns the first button with this text. Every event row has its own "Listen", so that text
    // gives the button of event 0; other rows need the object name. qFatal() ends the process, so
    // the return after it is never reached.
    QToolButton* button(CAlarmPromptConfig& page, const QString& text)
    {
        for (QToolButton* b : page.findChildren<QToolButton*>())
            if (b->text() == text)
                return b;
        qFatal("no button %s", qPrintable(text));
        return nullptr;
    }
    // Replaced by each init(). QTemporaryDir deletes its folder when destroyed, so the pointer
    // must stay alive while a test looks at files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstAlarmSound::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    overrideProgramDir(m_dir->path());
    g_currentUser = QStringLiteral("operator");
}

void TstAlarmSound::cleanup()
{
    overrideProgramDir(QString());
    g_currentUser = QStringLiteral("admin");
}

void TstAlarmSound::applyStoresTheEightKeysAndANewPageReadsThem()
{
    {
        // The inner scope destroys this page before anything is checked, so the values found later
        // can only have come through the file.
        CAlarmPromptConfig page;
        page.findChild<QComboBox*>()->setCurrentIndex(1);
        for (QCheckBox* box : page.findChildren<QCheckBox*>())
            box->setChecked(true); // "Loop Play" (and "Open Video", which is not stored)
        for (int i = 0; i < CAlarmPromptConfig::kEvents; ++i)
            path(page, i)->setText(i == 2 ? QString()
                                          : QStringLiteral("/sounds/event%1.wav").arg(i));
        button(page, "Apply")->click();
    }
    const QString file = m_dir->path() + "/data/users/operator/Config.ini";
    QVERIFY(QFile::exists(file)); // the folder was made
    QSettings stored(file, QSettings::IniFormat);
    stored.beginGroup("AlarmSoundPath");
    // The count proves that the empty field has a key: value() also returns an empty string for a
    // missing key, so without this line a skipped VideoLossPath, leaving 7 keys, would pass.
    QCOMPARE(stored.childKeys().size(), 8);
    QCOMPARE(stored.value("AlarmLinkVideoType").toInt(), 1);
    QCOMPARE(stored.value("isLoop").toInt(), 1);
    QCOMPARE(stored.value("MotionDetectPath").toString(), QString("/sounds/event1.wav"));
    QCOMPARE(stored.value("VideoLossPath").toString(), QString()); // empty field, empty key

    CAlarmPromptConfig again;
    QCOMPARE(again.findChild<QComboBox*>()->currentIndex(), 1);
    int checked = 0;
    for (QCheckBox* box : again.findChildren<QCheckBox*>())
        checked += box->isChecked();
    QCOMPARE(checked, 1); // "Loop Play" only: "Open Video" keeps no state
    for (int i = 0; i < CAlarmPromptConfig::kEvents; ++i)
        QCOMPARE(path(again, i)->text(),
                 i == 2 ? QString() : QStringLiteral("/sounds/event%1.wav").arg(i));
}

void TstAlarmSound::defaultChangesNothing()
{
    CAlarmPromptConfig page;
    path(page, 0)->setText("/sounds/typed.wav");
    button(page, "Default")->click();
    QCOMPARE(path(page, 0)->text(), QString("/sounds/typed.wav"));
    QVERIFY(!QFile::exists(m_dir->path() + "/data/users/operator/Config.ini"));
}

void TstAlarmSound::userNameThatIsNotAFolderNameIsRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("parent folder") << "..";
    // Appended to data/users this would resolve to data/escape, outside the folder that holds the
    // users.
    QTest::newRow("path separator") << "a/../../escape";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("empty") << "";
}

void TstAlarmSound::userNameThatIsNotAFolderNameIsRefused()
{
    QFETCH(QString, user);
    g_currentUser = user;
    // An empty path is the refusal. The page is then tried separately, since Apply must also
    // respect it and create no folder.
    QCOMPARE(alarmSoundSettingsFile(user), QString());
    CAlarmPromptConfig page;
    path(page, 0)->setText("/sounds/x.wav");
    button(page, "Apply")->click();
    // Nothing anywhere under (or beside) the program directory.
    QVERIFY(!QFile::exists(m_dir->path() + "/data"));
    QVERIFY(!QFile::exists(m_dir->path() + "/../escape"));
}

void TstAlarmSound::fileNotOfTheUsersOwnIsLeftAlone_data()
{
    QTest::addColumn<bool>("link"); // else the file itself, writable by every account
    QTest::newRow("link to the operator's file") << true;
    QTest::newRow("writable by every account") << false;
}

void TstAlarmSound::fileNotOfTheUsersOwnIsLeftAlone()
{
    QFETCH(bool, link);
    const QString file = alarmSoundSettingsFile(g_currentUser);
    // No Apply has run yet, so the test makes the user's folder itself.
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    const QString own = m_dir->filePath(QStringLiteral("own.ini"));
    // MotionDetectPath belongs to event 1, so a page that read this file would show /planted.wav
    // in that field.
    const QByteArray planted("[AlarmSoundPath]\nMotionDetectPath=/planted.wav\n");
    QFile out(link ? own : file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(planted) == planted.size());
    out.close();
    // The owner keeps read and write access in both cases, so the page could open the file;
    // leaving it alone has to be the page's own decision.
    if (link)
        QVERIFY(QFile::link(own, file));
    else
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::WriteGroup | QFile::WriteOther));

    CAlarmPromptConfig page;
    QCOMPARE(path(page, 1)->text(), QString()); // not read
    path(page, 1)->setText("/sounds/typed.wav");
    button(page, "Apply")->click();
    QFile after(link ? own : file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), planted); // nothing written there
    // Replacing the link with a new plain file would leave own.ini unchanged and pass the
    // comparison above; this check catches that.
    QCOMPARE(QFileInfo(file).isSymLink(), link);
}

void TstAlarmSound::listenKeepsItsPlayer()
{
    CAlarmPromptConfig page;
    button(page, "Listen")->click(); // an empty path: nothing to play
    QVERIFY(!page.player());
    path(page, 0)->setText("/sounds/missing.wav"); // nothing checks that it exists
    button(page, "Listen")->click();
    QVERIFY(page.player());
    QCOMPARE(page.player()->fileName(), path(page, 0)->text());
    QVERIFY(!page.player()->isFinished()); // asked to play, still alive
    path(page, 1)->setText("/sounds/other.wav");
    // Found by object name because button() would return the "Listen" of event 0 again.
    page.findChildren<QToolButton*>(QStringLiteral("toolButtonListen1")).first()->click();
    QCOMPARE(page.player()->fileName(), QString("/sounds/other.wav")); // replaced, not leaked
}

QTEST_MAIN(TstAlarmSound)
#include "tst_alarmsound.moc"
