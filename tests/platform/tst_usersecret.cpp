// The user's secret: random, made once, kept private apart from the program, the same
// for programs that make it at the same time, and made again when its file is damaged
// or is no plain file of the user's own (a FIFO there never holds the program).
#include "platform/UserSecret.h"
#include "tests/common/FileMode.h"
#include "tests/common/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <thread>
#include <vector>

using kova::platform::UserSecret;

// Drives UserSecret against files in a fresh temporary folder per test, comparing the returned
// bytes, the file's mode and what a second call gives. A new UserSecret on the same path stands in
// for the program's next start, so equal results mean the secret came back from the file. Tests
// that begin with a bad file or entry write it first, then expect a secret of the asked size or,
// for a folder, none. The last test runs several threads against one path.
class tst_UserSecret : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and data row. Under this mask a plain create would typically
    // end as 0644 and a new folder as 0755, so the 0600 and 0700 checked below must come from
    // UserSecret itself.
    void init() { ::umask(022); }
    void madeOnceRandomAndPrivate();
    void defaultPlaceIsTheConfigurationHome();
    void damagedFileIsMadeAgain_data();
    void damagedFileIsMadeAgain();
    void openedUpFileIsMadePrivateAgain();
    void entryThatIsNoOwnPlainFile_data();
    void entryThatIsNoOwnPlainFile();
    void programsMakingItAtOnceAgree();
};

void tst_UserSecret::madeOnceRandomAndPrivate()
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("KOVA/password.key"));
    // The KOVA folder does not exist yet: obtain has to make it as well as the file.
    const QByteArray first = UserSecret(path).obtain(8);
    QCOMPARE(first.size(), 8);
    QCOMPARE(fileMode(path), 0600);
    QCOMPARE(fileMode(home.filePath(QStringLiteral("KOVA"))), 0700);
    QCOMPARE(UserSecret(path).obtain(8), first);
    // Another file, another secret: nothing is fixed in the program.
    const QByteArray other = UserSecret(home.filePath(QStringLiteral("other.key"))).obtain(8);
    QCOMPARE(other.size(), 8);
    QVERIFY(other != first);
}

void tst_UserSecret::defaultPlaceIsTheConfigurationHome()
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QCOMPARE(UserSecret::defaultPath(QStringLiteral("password.key")),
             home.path() + QStringLiteral("/KOVA/password.key"));
    qputenv("XDG_CONFIG_HOME", before);
}

void tst_UserSecret::damagedFileIsMadeAgain_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    // Sizes are judged against the 8 bytes asked for, which take 16 hexadecimal digits: this row
    // holds 10 digits (5 bytes), the next 18 (9 bytes). The last row has the right length, so only
    // its digits can give it away.
    QTest::newRow("too short") << QByteArray("0011223344\n");
    QTest::newRow("too long") << QByteArray("001122334455667788\n");
    QTest::newRow("not hexadecimal") << QByteArray("00112233445566ZZ\n");
}

void tst_UserSecret::damagedFileIsMadeAgain()
{
    QFETCH(QByteArray, content);
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("password.key"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QByteArray secret = UserSecret(path).obtain(8);
    QCOMPARE(secret.size(), 8);
    // The same bytes again show that the replacement was stored, not just returned.
    QCOMPARE(UserSecret(path).obtain(8), secret);
    QCOMPARE(fileMode(path), 0600);
}

void tst_UserSecret::openedUpFileIsMadePrivateAgain()
{
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("password.key"));
    const QByteArray secret = UserSecret(path).obtain(8);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    // Unlike damaged content, a mode that is too open does not cost the secret: the bytes stay and
    // only the mode changes.
    QCOMPARE(UserSecret(path).obtain(8), secret);
    QCOMPARE(fileMode(path), 0600);
}

void tst_UserSecret::entryThatIsNoOwnPlainFile_data()
{
    QTest::addColumn<int>("entry");     // specialfiles::Entry
    QTest::addColumn<bool>("replaced"); // a new secret in a private plain file; else none
    // A folder is the one entry that is not replaced: obtain then gives an empty result and the
    // folder stays.
    for (const auto& [entry, name] : specialfiles::entries())
        QTest::newRow(name) << int(entry) << (entry != specialfiles::Entry::Folder);
}

void tst_UserSecret::entryThatIsNoOwnPlainFile()
{
    QFETCH(int, entry);
    QFETCH(bool, replaced);
    if (!specialfiles::canPlant(specialfiles::Entry(entry)))
        QSKIP("only root can give a file to another account");
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("password.key"));
    const QString own = home.filePath(QStringLiteral("own.txt"));
    // A well-formed secret, which must not be taken from where it stands.
    const QByteArray planted("0011223344556677\n");
    QVERIFY(specialfiles::plant(specialfiles::Entry(entry), path, own, planted));

    QByteArray secret;
    // The call runs inside a check that it ends, since opening a FIFO for reading can block until
    // a writer comes.
    QVERIFY2(specialfiles::endsWithoutWaitingOn(path, [&] { secret = UserSecret(path).obtain(8); }),
             "the secret waited on the FIFO");
    if (!replaced) {
        QVERIFY(secret.isEmpty());
        QVERIFY(QFileInfo(path).isDir());
        return;
    }
    QCOMPARE(secret.size(), 8);
    // The planted text decodes to 8 bytes too, so the size check alone would not tell it from a
    // new secret.
    QVERIFY(secret != QByteArray::fromHex(planted.trimmed()));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(fileMode(path), 0600);
    QCOMPARE(UserSecret(path).obtain(8), secret);
    if (QFile::exists(own)) {
        // The file the link pointed at is as the operator left it.
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), planted);
    }
}

void tst_UserSecret::programsMakingItAtOnceAgree()
{
    // A fresh folder per round makes the threads race to create both the KOVA folder and the file;
    // repeating it gives different interleavings a chance.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir home;
        const QString path = home.filePath(QStringLiteral("KOVA/password.key"));
        // Sized before the threads start, so the vector never reallocates and each thread writes
        // only its own element; the joins below come before any read.
        std::vector<QByteArray> secrets(4);
        std::vector<std::thread> runs;
        for (size_t i = 0; i < secrets.size(); ++i)
            runs.emplace_back([&secrets, i, path] { secrets[i] = UserSecret(path).obtain(8); });
        for (std::thread& run : runs)
            run.join();
        const QByteArray first = secrets.front();
        QCOMPARE(first.size(), 8);
        for (const QByteArray& secret : secrets)
            QCOMPARE(secret, first);
        QCOMPARE(UserSecret(path).obtain(8), first);
        // No half-made file is left beside it.
        QCOMPARE(QDir(home.filePath(QStringLiteral("KOVA"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("password.key")});
    }
}

QTEST_GUILESS_MAIN(tst_UserSecret)
#include "tst_usersecret.moc"
