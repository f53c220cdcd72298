// The remembered login password: never recoverable from Config.ini alone, its key
// random, made once per user and kept apart in a private file; a password an earlier
// version stored under its built-in key is read once and stored again under the new one.
#include "core/PasswordCipher.h"
#include "core/RememberedPassword.h"
#include "core/Settings.h"
#include "tests/common/FileMode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

const QString kPassword = QStringLiteral("Nacht-7");

// What a cipher text gives under a key; empty when it is refused.
QString decipher(const QByteArray& key, const QString& hex)
{
    QString password;
    return PasswordCipher(key).decryptFromHex(hex, &password) ? password : QString();
}

} // namespace

class tst_RememberedPassword : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyIsRandomPrivateAndApartFromTheSettings();
    void notRecoverableFromConfigIniAlone();
    void oldKeyPasswordIsStoredAgainUnderTheNewKey_data();
    void oldKeyPasswordIsStoredAgainUnderTheNewKey();
    void unreadableTextIsForgotten_data();
    void unreadableTextIsForgotten();
    void forgettingRemovesEverything();

private:
    QVariant global(const QString& key) const
    {
        return QSettings(globalSettingsFile(), QSettings::IniFormat).value(key);
    }
    void setGlobal(const QString& key, const QVariant& value)
    {
        QSettings(globalSettingsFile(), QSettings::IniFormat).setValue(key, value);
    }

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_home;
};

void tst_RememberedPassword::init()
{
    ::umask(022);
    m_programDir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_home->isValid());
    overrideProgramDir(m_programDir->path());
    overrideRememberedPasswordKeyFile(m_home->filePath(QStringLiteral("KOVA/password.key")));
}

void tst_RememberedPassword::cleanup()
{
    overrideRememberedPasswordKeyFile(QString());
    overrideProgramDir(QString());
    m_home.reset();
    m_programDir.reset();
}

void tst_RememberedPassword::keyIsRandomPrivateAndApartFromTheSettings()
{
    const QString keyFile = rememberedPasswordKeyFile();
    QVERIFY(!QFile::exists(keyFile));
    const QByteArray key = rememberedPasswordKey();
    QCOMPARE(key.size(), PasswordCipher::kKeySize);
    QVERIFY(key != PasswordCipher::legacyKey());
    QCOMPARE(fileMode(keyFile), 0600);
    QCOMPARE(fileMode(QFileInfo(keyFile).absolutePath()), 0700);
    QVERIFY(!keyFile.startsWith(m_programDir->path()));
    // Made once: the next start reads the same key.
    QCOMPARE(rememberedPasswordKey(), key);

    // Another user (another configuration home) has another key.
    QTemporaryDir otherHome;
    overrideRememberedPasswordKeyFile(otherHome.filePath(QStringLiteral("KOVA/password.key")));
    const QByteArray other = rememberedPasswordKey();
    QCOMPARE(other.size(), PasswordCipher::kKeySize);
    QVERIFY(other != key);
}

void tst_RememberedPassword::notRecoverableFromConfigIniAlone()
{
    QVERIFY(rememberPassword(kPassword));
    QCOMPARE(rememberedPassword(), kPassword);
    QCOMPARE(fileMode(globalSettingsFile()), 0600);

    QFile file(globalSettingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(kPassword));
    QVERIFY(
        !text.contains(QString::fromLatin1(rememberedPasswordKey().toHex()), Qt::CaseInsensitive));
    // Whoever has Config.ini only has the key built into earlier versions and whatever
    // the file holds: no candidate key deciphers the password.
    const QString hex = global(QStringLiteral("Login/Password")).toString();
    QVERIFY(!hex.isEmpty());
    QList<QByteArray> candidates{PasswordCipher::legacyKey()};
    const QRegularExpression hexRun(QStringLiteral("[0-9A-Fa-f]{16}"));
    for (auto it = hexRun.globalMatch(text); it.hasNext();) {
        const QString run = it.next().captured();
        candidates << QByteArray::fromHex(run.toLatin1());
    }
    for (const QByteArray& key : candidates)
        QVERIFY2(decipher(key, hex) != kPassword, key.toHex().constData());
    QCOMPARE(decipher(rememberedPasswordKey(), hex), kPassword);

    // Without the user's key file (the settings copied to another account or computer)
    // the password is gone, not guessed.
    QVERIFY(QFile::remove(rememberedPasswordKeyFile()));
    QCOMPARE(rememberedPassword(), QString());
    QVERIFY(!global(QStringLiteral("Login/Password")).isValid());
}

void tst_RememberedPassword::oldKeyPasswordIsStoredAgainUnderTheNewKey_data()
{
    QTest::addColumn<QByteArray>("oldKey");
    QTest::addColumn<bool>("keyInSettings"); // Login/PasswordKey held it

    QTest::newRow("key built into earlier versions") << PasswordCipher::legacyKey() << false;
    QTest::newRow("key from Login/PasswordKey") << QByteArray::fromHex("0011223344AABBCC") << true;
}

void tst_RememberedPassword::oldKeyPasswordIsStoredAgainUnderTheNewKey()
{
    QFETCH(QByteArray, oldKey);
    QFETCH(bool, keyInSettings);

    QString oldHex;
    QVERIFY(PasswordCipher(oldKey).encryptToHex(kPassword, &oldHex));
    setGlobal(QStringLiteral("Login/Password"), oldHex);
    if (keyInSettings)
        setGlobal(QStringLiteral("Login/PasswordKey"),
                  QString::fromLatin1(oldKey.toHex().toUpper()));

    // Read once under the old key ...
    QCOMPARE(rememberedPassword(), kPassword);
    // ... and from then on under the user's own.
    const QString newHex = global(QStringLiteral("Login/Password")).toString();
    QVERIFY(newHex != oldHex);
    QVERIFY(decipher(oldKey, newHex) != kPassword);
    QCOMPARE(decipher(rememberedPasswordKey(), newHex), kPassword);
    QCOMPARE(global(QStringLiteral("Login/PasswordKeyId")).toString(),
             passwordKeyId(rememberedPasswordKey()));
    QVERIFY(!global(QStringLiteral("Login/PasswordKey")).isValid());
    QCOMPARE(fileMode(globalSettingsFile()), 0600);
    // The next read is an ordinary one.
    QCOMPARE(rememberedPassword(), kPassword);
    QCOMPARE(global(QStringLiteral("Login/Password")).toString(), newHex);
}

void tst_RememberedPassword::unreadableTextIsForgotten_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("keyId");

    QString other;
    QVERIFY(
        PasswordCipher(QByteArray::fromHex("0102030405060708")).encryptToHex(kPassword, &other));
    QTest::newRow("made with another user's key")
        << other << passwordKeyId(QByteArray::fromHex("0102030405060708"));
    QTest::newRow("old text, damaged (lower case)") << other.toLower() << QString();
    QTest::newRow("old text, odd length") << other.left(15) << QString();
}

void tst_RememberedPassword::unreadableTextIsForgotten()
{
    QFETCH(QString, hex);
    QFETCH(QString, keyId);

    QVERIFY(!rememberedPasswordKey().isEmpty());
    setGlobal(QStringLiteral("Login/Password"), hex);
    if (!keyId.isEmpty())
        setGlobal(QStringLiteral("Login/PasswordKeyId"), keyId);
    QCOMPARE(rememberedPassword(), QString());
    QVERIFY(!global(QStringLiteral("Login/Password")).isValid());
    QVERIFY(!global(QStringLiteral("Login/PasswordKeyId")).isValid());
}

void tst_RememberedPassword::forgettingRemovesEverything()
{
    setGlobal(QStringLiteral("Login/PasswordKey"), QStringLiteral("0011223344AABBCC"));
    QVERIFY(rememberPassword(kPassword));
    forgetRememberedPassword();
    for (const char* key : {"Login/Password", "Login/PasswordKeyId", "Login/PasswordKey"})
        QVERIFY2(!global(QString::fromLatin1(key)).isValid(), key);
    QCOMPARE(rememberedPassword(), QString());
}

QTEST_GUILESS_MAIN(tst_RememberedPassword)
#include "tst_rememberedpassword.moc"
