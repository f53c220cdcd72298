// Files and folders of the program are the user's alone, whatever the file-creation
// mask of whoever starts it; folders the user chose keep their rights.
#include "platform/PrivateFiles.h"
#include "platform/UserSecret.h"
#include "tests/common/FileMode.h"
#include "tests/common/PlantedFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace kova::platform;

namespace {

// Sets the exact rights, since chmod, unlike creating a file, is not narrowed by the file-creation
// mask. Returns false on failure, so callers wrap it in QVERIFY.
bool setMode(const QString& path, int bits)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(bits)) == 0;
}

} // namespace

class tst_PrivateFiles : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and each data row. The mask belongs to the whole process, so a change
    // made by one test would carry into the next. With 022 a plain new file gets 0644 and a folder
    // 0755, so the 0600 and 0700 expected below cannot come from the mask set here.
    void init() { ::umask(022); }
    void cleanupTestCase() { ::umask(022); }
    void newFoldersArePrivateExistingOnesKeepTheirRights();
    void ownFolderIsMadePrivate();
    void preparedFileStaysPrivateThroughRewriters_data();
    void preparedFileStaysPrivateThroughRewriters();
    void newFilesOfTheProcessArePrivate();
    void plantedNameOrFolderIsNotWrittenThrough_data();
    void plantedNameOrFolderIsNotWrittenThrough();
    void appendingGoesOnInTheUsersOwnFile();
};

void tst_PrivateFiles::newFoldersArePrivateExistingOnesKeepTheirRights()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkdir(chosen));
    QVERIFY(setMode(chosen, 0755));
    // Both "a" and "a/b" are missing, so one call has to make two levels, each private, below a
    // folder that keeps its 0755.
    QCOMPARE(makePrivateFolders(chosen + QStringLiteral("/a/b")), FolderProblem::None);
    QCOMPARE(fileMode(chosen), 0755); // the user's folder
    QCOMPARE(fileMode(chosen + QStringLiteral("/a")), 0700);
    QCOMPARE(fileMode(chosen + QStringLiteral("/a/b")), 0700);
    // A plain file in the way, and nothing to make.
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Only the failure is checked here, not which problem is reported; the empty path below must
    // give Missing exactly.
    QVERIFY(makePrivateFolders(dir.filePath(QStringLiteral("file/below"))) != FolderProblem::None);
    QCOMPARE(makePrivateFolders(QString()), FolderProblem::Missing);
}

void tst_PrivateFiles::ownFolderIsMadePrivate()
{
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("User/admin"));
    QVERIFY(QDir().mkpath(own));
    // Starts from an existing folder with open rights: unlike makePrivateFolders,
    // makeOwnFolderPrivate must tighten what is already there.
    QVERIFY(setMode(own, 0755));
    QVERIFY(makeOwnFolderPrivate(own));
    QCOMPARE(fileMode(own), 0700);
}

void tst_PrivateFiles::preparedFileStaysPrivateThroughRewriters_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("existedOpen"); // there before, rw-r--r--

    // Two writers times two starting states give four rows.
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
    // Checked before the writer runs as well as after it, so a failure tells whether the
    // preparation or the rewrite opened the file.
    QCOMPARE(fileMode(path), 0600);
    if (writer == QLatin1String("QSettings")) {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Login/User"), QStringLiteral("admin"));
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        // The settings object was created after the preparation, so reading 1 for kept in group
        // Old shows that preparePrivateFile did not empty the existing file.
        if (existedOpen)
            QCOMPARE(settings.value(QStringLiteral("Old/kept")).toInt(), 1);
    } else {
        // QSaveFile writes a temporary file and renames it over the name on commit. The file
        // checked at the end is therefore not the one that was prepared, and its rights must hold
        // across the swap.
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
    // Must come before the file and folder are made, as they are created with plain Qt calls that
    // ask for no special rights. QFile asks for 0666 and mkdir for 0777: a mask of 077 leaves 0600
    // and 0700, where 022 would leave 0644 and 0755.
    keepNewFilesPrivate();
    QFile file(dir.filePath(QStringLiteral("log.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("folder"))));
    QCOMPARE(fileMode(file.fileName()), 0600);
    QCOMPARE(fileMode(dir.filePath(QStringLiteral("folder"))), 0700);
}

void tst_PrivateFiles::plantedNameOrFolderIsNotWrittenThrough_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("plant");
    using planted::Case;
    const QVector<QPair<const char*, Case>> cases = {
        {"link named like the file", Case::LinkToOperatorFile},
        {"pipe named like the file", Case::Pipe},
        {"folder of another account", Case::OtherOwnerFolder},
        {"folder everybody can write to", Case::OpenFolder},
        {"folder is a link", Case::FolderIsLink},
    };
    // The settings files (QSettings behind preparePrivateFile), new files (the client
    // log's backup, a picture saved as), additions and the remembered password's key.
    for (const char* writer : {"settings", "new file", "append", "copy", "key"}) {
        // Five writers times five cases, less the pipe for the key, give 24 rows.
        for (const auto& [name, c] : cases) {
            // A pipe as the key is the reading side's: it is not opened for writing.
            if (QByteArray(writer) == "key" && c == Case::Pipe)
                continue;
            QTest::addRow("%s, %s", writer, name) << QString::fromLatin1(writer) << int(c);
        }
    }
}

void tst_PrivateFiles::plantedNameOrFolderIsNotWrittenThrough()
{
    QFETCH(QString, writer);
    QFETCH(int, plant);
    // The table carries the case as an int, so the cast here has to mirror the one in the data
    // function.
    const auto c = planted::Case(plant);
    QTemporaryDir root;
    planted::Scene scene(root.path());
    const QString name = QStringLiteral("Config.ini");
    PLANT_OR_SKIP(scene, c, name);
    const QString path = scene.place() + QLatin1Char('/') + name;

    bool written = false;
    if (writer == QLatin1String("settings")) {
        written = preparePrivateFile(path);
    } else if (writer == QLatin1String("new file")) {
        QFile file;
        // True only when the file opened and all three bytes went in; the append branch counts its
        // four bytes in the same way.
        written = createPrivateFile(&file, path) && file.write("new") == 3;
    } else if (writer == QLatin1String("append")) {
        QFile file;
        written = openPrivateFileToAppend(&file, path) && file.write("more") == 4;
    } else if (writer == QLatin1String("copy")) {
        written = copyToNewPrivateFile(root.filePath(QStringLiteral("operator/file")), path);
    } else {
        // The key takes the name back from a link (the link is replaced, never followed),
        // and closes a folder of its own that was left open.
        const bool takesIt =
            c == planted::Case::LinkToOperatorFile || c == planted::Case::OpenFolder;
        // A key must come back in exactly the two cases that takesIt names; in the others obtain()
        // has to return nothing.
        QCOMPARE(!kova::platform::UserSecret(path).obtain(32).isEmpty(), takesIt);
        QVERIFY(scene.operatorUntouched());
        if (takesIt) {
            QCOMPARE(fileMode(path), 0600);
            QCOMPARE(fileMode(scene.place()), 0700);
        }
        // The shared checks below expect a refusal and an untouched planted name, which does not
        // hold for a key that replaces the link, so this branch ends here.
        return;
    }
    // The other four writers must refuse every planted case, including the open folder that the
    // key accepts.
    QVERIFY(!written);
    QVERIFY(scene.operatorUntouched());
    // Some cases plant only a folder, so there is no planted name to look for.
    if (planted::plantsAName(c))
        QVERIFY(scene.plantedNameKept(c, name));
    // Returning false is not enough: the refused writer must not have left anything behind either.
    QCOMPARE(scene.written(c, name), QStringList());
}

void tst_PrivateFiles::appendingGoesOnInTheUsersOwnFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.txt"));
    // Each round uses a new QFile that closes at the end of its scope. The first open has to
    // create the file, and the second has to go on after "first\n" instead of emptying it.
    for (const char* line : {"first\n", "second\n"}) {
        QFile file;
        QVERIFY(openPrivateFileToAppend(&file, path));
        QVERIFY(file.write(line) > 0);
    }
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("first\nsecond\n"));
    QCOMPARE(fileMode(path), 0600);
    // A new file is new only: the name taken now is refused.
    QFile again;
    // createPrivateFile differs from openPrivateFileToAppend here: an existing name makes it fail,
    // even when the file is the user's own.
    QVERIFY(!createPrivateFile(&again, path));
}

QTEST_GUILESS_MAIN(tst_PrivateFiles)
#include "tst_privatefiles.moc"
