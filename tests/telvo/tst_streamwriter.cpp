// The stream writer of backups and AVI copies: whatever it hands to the disk and
// drops from the cache, the file holds every byte written, also bytes written over
// again after a seek back (as the AVI writer does with its header).
#include "StreamWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Bytes that differ from block to block, so that a block in the wrong place shows.
QByteArray pattern(int size, int seed)
{
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 131 + seed * 7) & 0xff);
    return out;
}

} // namespace

class StreamWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void everyByteLands_data();
    void everyByteLands();
};

void StreamWriterTest::everyByteLands_data()
{
    const int window = int(telvo::StreamWriter::kWindowBytes);
    QTest::addColumn<int>("block");   // bytes per write
    QTest::addColumn<int>("blocks");  // writes
    QTest::addColumn<int>("patchAt"); // a seek back there and 16 bytes written over, -1 none
    QTest::newRow("less than a window") << 4096 << 3 << -1;
    QTest::newRow("three windows and a bit, odd blocks") << 65521 << 3 * window / 65521 + 5 << -1;
    QTest::newRow("header patched after three windows") << 262144 << 3 * window / 262144 + 1 << 8;
    QTest::newRow("a dropped part patched") << 262144 << 3 * window / 262144 + 1 << window + 3;
}

void StreamWriterTest::everyByteLands()
{
    QFETCH(int, block);
    QFETCH(int, blocks);
    QFETCH(int, patchAt);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    QByteArray expected;
    {
        telvo::StreamWriter out(fd);
        for (int i = 0; i < blocks; ++i) {
            const QByteArray b = pattern(block, i);
            QVERIFY(out.write(b.constData(), size_t(b.size())));
            expected += b;
        }
        QCOMPARE(out.size(), qint64(expected.size()));
        if (patchAt >= 0) {
            const QByteArray patch(16, '\x5a');
            QCOMPARE(out.seek(patchAt, SEEK_SET), qint64(patchAt));
            QVERIFY(out.write(patch.constData(), size_t(patch.size())));
            expected.replace(patchAt, patch.size(), patch);
            QCOMPARE(out.seek(0, SEEK_END), qint64(expected.size()));
            QCOMPARE(out.size(), qint64(expected.size()));
        }
    }
    QCOMPARE(::close(fd), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

QTEST_APPLESS_MAIN(StreamWriterTest)
#include "tst_streamwriter.moc"
