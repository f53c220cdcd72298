// Start at login: the per-user autostart entry in a configuration home of the test's own.
#include "platform/AutoStartEntry.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using kova::platform::AutoStartEntry;

class AutoStartEntryTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, not once for the class.
    void init();
    void execLine_data();
    void execLine();
    void writeAndRemove();
    void homeFallsBackToDotConfig();

private:
    // One folder for the whole run, deleted with the test object. What a test writes there stays
    // for the next one, so writeAndRemove() has to clear its own entry.
    QTemporaryDir m_home;
};

void AutoStartEntryTest::init()
{
    // Set afresh each time because homeFallsBackToDotConfig() leaves the variable changed and then
    // unset.
    qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
}

void AutoStartEntryTest::execLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/kova/KOVA"
                           << "\"/opt/kova/KOVA\"";
    QTest::newRow("spaces") << "/opt/my kova/KOVA"
                            << "\"/opt/my kova/KOVA\"";
    // Two escapes stack up in an Exec line: quoting puts a backslash before the quote and the
    // dollar, and the desktop file's string rules double that backslash. The file therefore holds
    // two backslashes before each.
    QTest::newRow("quote and dollar") << "/opt/a\"b$c/KOVA"
                                      << "\"/opt/a\\\\\"b\\\\$c/KOVA\"";
    // A single percent sign starts a field code in an Exec line, so a literal one is doubled.
    QTest::newRow("percent") << "/opt/100%/KOVA"
                             << "\"/opt/100%%/KOVA\"";
}

void AutoStartEntryTest::execLine()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(AutoStartEntry::execLine(path), exec);
}

void AutoStartEntryTest::writeAndRemove()
{
    const QString entry = m_home.path() + QStringLiteral("/autostart/KOVA.desktop");
    QCOMPARE(AutoStartEntry::entryPath(), entry);
    QVERIFY(!AutoStartEntry::exists());
    // A relative path is refused, and the next write must still succeed after it.
    QVERIFY(!AutoStartEntry::write(QStringLiteral("relative/KOVA")));
    QVERIFY(AutoStartEntry::write(QStringLiteral("/opt/my kova/KOVA")));
    QVERIFY(AutoStartEntry::exists());
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line breaks on both sides make this match a whole line, not part of another key or
    // value.
    QVERIFY(text.contains(QStringLiteral("\nExec=\"/opt/my kova/KOVA\"\n")));
    QVERIFY(text.contains(QStringLiteral("\nType=Application\n")));
    // The file is still open here; on Linux an open file can be unlinked.
    QVERIFY(AutoStartEntry::remove());
    QVERIFY(!QFile::exists(entry));
    QVERIFY(AutoStartEntry::remove()); // nothing left to remove is fine
}

void AutoStartEntryTest::homeFallsBackToDotConfig()
{
    // A relative value counts as no value, so the result must equal that of the unset variable
    // below.
    qputenv("XDG_CONFIG_HOME", "relative");
    QCOMPARE(AutoStartEntry::entryPath(),
             QDir::homePath() + QStringLiteral("/.config/autostart/KOVA.desktop"));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(AutoStartEntry::entryPath(),
             QDir::homePath() + QStringLiteral("/.config/autostart/KOVA.desktop"));
}

QTEST_GUILESS_MAIN(AutoStartEntryTest)
#include "tst_autostartentry.moc"
