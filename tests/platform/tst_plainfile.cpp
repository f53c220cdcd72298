// Files opened for reading only when they are plain files: a link is not followed, a
// FIFO, a socket or a device is refused without waiting, and only a plain file of the
// user's own that not every account may write is handed to a reader that opens it by
// its name.
#include "platform/PlainFile.h"
#include "tests/common/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using kova::platform::PlainFile;

namespace {

const QByteArray kContent("operator's own text\n");

// Makes the entry `kind` at `path` (beside it, in the same folder, the operator's own
// file "own.txt" a link may point at). False when it cannot be made here.
bool makeEntry(const QString& kind, const QString& path, QLocalServer* socket)
{
    const QString own = QFileInfo(path).dir().filePath(QStringLiteral("own.txt"));
    for (const auto& [entry, name] : specialfiles::entries()) {
        if (kind == QLatin1String(name))
            return specialfiles::plant(entry, path, own, kContent);
    }
    if (kind == QLatin1String("plain"))
        return specialfiles::writeFile(path, kContent);
    if (kind == QLatin1String("open to the group"))
        return specialfiles::writeFile(path, kContent, 0660);
    if (kind == QLatin1String("link to nothing"))
        return specialfiles::makeLink(own, path);
    if (kind == QLatin1String("socket"))
        return socket->listen(path);
    if (kind == QLatin1String("not readable"))
        return specialfiles::writeFile(path, kContent, 0200);
    return kind == QLatin1String("missing") || kind == QLatin1String("device");
}

// Where the entry of a kind is: a device is the system's own.
QString entryPathOf(const QTemporaryDir& dir, const QString& kind)
{
    return kind == QLatin1String("device") ? QStringLiteral("/dev/zero")
                                           : dir.filePath(QStringLiteral("entry"));
}

} // namespace

class tst_PlainFile : public QObject
{
    Q_OBJECT
private slots:
    void init() { ::umask(022); }
    void opensOnlyPlainFiles_data();
    void opensOnlyPlainFiles();
    void handedToNamedReaders_data();
    void handedToNamedReaders();
};

void tst_PlainFile::opensOnlyPlainFiles_data()
{
    QTest::addColumn<QString>("kind"); // see makeEntry
    QTest::addColumn<int>("expected"); // PlainFile::Kind
    const QList<QPair<const char*, PlainFile::Kind>> rows = {
        {"plain", PlainFile::Kind::Plain},
        {"missing", PlainFile::Kind::Missing},
        {"link to the operator's file", PlainFile::Kind::Link},
        {"link to nothing", PlainFile::Kind::Link},
        {"folder", PlainFile::Kind::Folder},
        {"FIFO no one writes", PlainFile::Kind::Special},
        {"socket", PlainFile::Kind::Special},
        {"device", PlainFile::Kind::Special},
        {"not readable", PlainFile::Kind::Unreadable},
    };
    for (const auto& [kind, expected] : rows)
        QTest::newRow(kind) << QString::fromUtf8(kind) << int(expected);
}

void tst_PlainFile::opensOnlyPlainFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    if (kind == QLatin1String("not readable") && ::geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    QLocalServer socket;
    const QString path = entryPathOf(dir, kind);
    QVERIFY(makeEntry(kind, path, &socket));

    int seen = -1;
    QByteArray read;
    QVERIFY2(specialfiles::endsWithoutWaitingOn(path,
                                                [&] {
                                                    PlainFile file(path);
                                                    seen = int(file.kind());
                                                    if (file.isOpen())
                                                        read = file.file().readAll();
                                                }),
             "opening waited on the FIFO");
    QCOMPARE(seen, expected);
    QCOMPARE(read, expected == int(PlainFile::Kind::Plain) ? kContent : QByteArray());
    // The operator's file a link points at is as it was.
    const QString own = dir.filePath(QStringLiteral("own.txt"));
    if (QFile::exists(own)) {
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kContent);
    }
}

void tst_PlainFile::handedToNamedReaders_data()
{
    QTest::addColumn<QString>("kind"); // see makeEntry
    QTest::addColumn<bool>("handed");
    QTest::newRow("missing") << "missing" << true;
    QTest::newRow("plain") << "plain" << true;
    QTest::newRow("open to the group") << "open to the group" << true;
    QTest::newRow("device") << "device" << false;
    for (const auto& [entry, name] : specialfiles::entries())
        QTest::newRow(name) << QString::fromUtf8(name) << false;
}

void tst_PlainFile::handedToNamedReaders()
{
    QFETCH(QString, kind);
    QFETCH(bool, handed);
    if (kind == QLatin1String("another account's file") &&
        !specialfiles::canPlant(specialfiles::Entry::OtherAccountsFile))
        QSKIP("only root can give a file to another account");
    QTemporaryDir dir;
    QLocalServer socket;
    const QString path = entryPathOf(dir, kind);
    QVERIFY(makeEntry(kind, path, &socket));
    if (!handed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not used: ")));
    bool result = !handed;
    QVERIFY2(specialfiles::endsWithoutWaitingOn(
                 path, [&] { result = kova::platform::isOwnPlainFileOrMissing(path); }),
             "the check waited on the FIFO");
    QCOMPARE(result, handed);
}

QTEST_GUILESS_MAIN(tst_PlainFile)
#include "tst_plainfile.moc"
