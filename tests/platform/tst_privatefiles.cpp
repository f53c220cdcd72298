// Files and folders of the program are the user's alone, whatever the file-creation
// mask of whoever starts it; folders the user chose keep their rights.
#include "platform/PrivateFiles.h"
#include "tests/common/FileMode.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kova::platform;

namespace {

bool setMode(const QString& path, int bits)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(bits)) == 0;
}

} // namespace

class tst_PrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    void init() { ::umask(022); }
    void cleanupTestCase() { ::umask(022); }
    void newFoldersArePrivateExistingOnesKeepTheirRights();
    void ownFolderIsMadePrivate();
    void preparedFileStaysPrivateThroughRewriters_data();
    void preparedFileStaysPrivateThroughRewriters();
    void newFilesOfTheProcessArePrivate();
};

void tst_PrivateFiles::newFoldersArePrivateExistingOnesKeepTheirRights()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkdir(chosen));
    QVERIFY(setMode(chosen, 0755));
    QVERIFY(makePrivateFolders(chosen + QStringLiteral("/a/b")));
    QCOMPARE(fileMode(chosen), 0755); // the user's folder
    QCOMPARE(fileMode(chosen + QStringLiteral("/a")), 0700);
    QCOMPARE(fileMode(chosen + QStringLiteral("/a/b")), 0700);
    // A plain file in the way, and nothing to make.
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!makePrivateFolders(dir.filePath(QStringLiteral("file/below"))));
    QVERIFY(!makePrivateFolders(QString()));
}

void tst_PrivateFiles::ownFolderIsMadePrivate()
{
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("User/admin"));
    QVERIFY(QDir().mkpath(own));
    QVERIFY(setMode(own, 0755));
    QVERIFY(makeOwnFolderPrivate(own));
    QCOMPARE(fileMode(own), 0700);
}

void tst_PrivateFiles::preparedFileStaysPrivateThroughRewriters_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("existedOpen"); // there before, rw-r--r--

    for (const char* writer : {"QSettings", "QSaveFile"}) {
        QTest::addRow("%s, new file", writer) << QString::fromLatin1(writer) << false;
        QTest::addRow("%s, file left open before", writer) << QString::fromLatin1(writer) << true;
    }
}

void tst_PrivateFiles::preparedFileStaysPrivateThroughRewriters()
{
    QFETCH(QString, writer);
    QFETCH(bool, existedOpen);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    if (existedOpen) {
        QFile before(path);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("[Old]\nkept=1\n");
        before.close();
        QVERIFY(setMode(path, 0644));
    }
    QVERIFY(preparePrivateFile(path));
    QCOMPARE(fileMode(path), 0600);
    if (writer == QLatin1String("QSettings")) {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Login/User"), QStringLiteral("admin"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        if (existedOpen)
            QCOMPARE(settings.value(QStringLiteral("Old/kept")).toInt(), 1);
    } else {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("replaced");
        QVERIFY(file.commit());
    }
    QCOMPARE(fileMode(path), 0600);
}

void tst_PrivateFiles::newFilesOfTheProcessArePrivate()
{
    QTemporaryDir dir;
    keepNewFilesPrivate();
    QFile file(dir.filePath(QStringLiteral("log.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("folder"))));
    QCOMPARE(fileMode(file.fileName()), 0600);
    QCOMPARE(fileMode(dir.filePath(QStringLiteral("folder"))), 0700);
}

QTEST_GUILESS_MAIN(tst_PrivateFiles)
#include "tst_privatefiles.moc"
