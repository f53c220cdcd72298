// A captured picture is written whole or reported as not written: a disk that fills
// while the picture's last bytes go out leaves no cut picture reported as saved. It is
// written as a new file in a folder of the user's own: what another account planted
// under its name or in place of its folder is never written through.

#include "CaptureWriter.h"
#include "TmpfsDisk.h"
#include "Yuv420Picture.h"
#include "tests/common/PlantedFiles.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A YUV 4:2:0 picture of noise, the same at every call: its JPEG is large and of
// one size.
AVFrame* noisyPicture(const QSize& size)
{
    std::mt19937 noise(7);
    return yuv420::newPicture(size, [&noise](int) { return uint8_t(noise()); });
}

constexpr qint64 kPage = 4096;

} // namespace

class TestCaptureWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pictureIsWrittenWhole();
    void diskFillingDuringTheWriteFails_data();
    void diskFillingDuringTheWriteFails();
    void plantedNameOrFolderIsNotWrittenThrough_data();
    void plantedNameOrFolderIsNotWrittenThrough();

private:
    AVFrame* m_picture = nullptr;
    qint64 m_pictureBytes = 0;
};

void TestCaptureWriter::initTestCase()
{
    m_picture = noisyPicture(QSize(352, 288));
    QVERIFY(m_picture);
    // The picture's size on a disk with room.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("capture.jpg"));
    std::string written = path.toStdString();
    QVERIFY(telvo::writePicture(m_picture, &written));
    m_pictureBytes = QFileInfo(path).size();
    QVERIFY(m_pictureBytes > 16 * kPage); // more than Qt's file buffer holds at once
}

void TestCaptureWriter::cleanupTestCase()
{
    av_frame_free(&m_picture);
}

void TestCaptureWriter::pictureIsWrittenWhole()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("capture.jpg"));
    std::string written = path.toStdString();
    QVERIFY(telvo::writePicture(m_picture, &written));
    QCOMPARE(QString::fromStdString(written), path);
    const QImage back(path);
    QCOMPARE(back.size(), QSize(352, 288));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600)); // the picture stays private
}

void TestCaptureWriter::diskFillingDuringTheWriteFails_data()
{
    QTest::addColumn<int>("pagesShort");
    // Whichever write of the picture meets the full disk, the first ones or the flush
    // of the last buffer at the end.
    for (int pages = 1; pages <= 6; ++pages)
        QTest::newRow(qPrintable(QStringLiteral("%1 pages short").arg(pages))) << pages;
}

void TestCaptureWriter::diskFillingDuringTheWriteFails()
{
    QFETCH(int, pagesShort);
    QTemporaryDir mountPoint;
    const qint64 diskPages = 256;
    TmpfsDisk disk(mountPoint.path(), "1m");
    if (!disk.mount())
        QSKIP("a small disk of its own cannot be mounted here (not root, or no right to mount)");

    // Room for all of the picture but its last pages.
    const qint64 picturePages = (m_pictureBytes + kPage - 1) / kPage;
    QFile filler(mountPoint.filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    QVERIFY(filler.write(QByteArray(int((diskPages - picturePages + pagesShort) * kPage), 'x')) >
            0);
    filler.close();

    const QString path = mountPoint.filePath(QStringLiteral("capture.jpg"));
    std::string written = path.toStdString();
    QVERIFY(!telvo::writePicture(m_picture, &written));
    QVERIFY(!QFile::exists(path)); // no cut picture left to be listed
}

void TestCaptureWriter::plantedNameOrFolderIsNotWrittenThrough_data()
{
    planted::addRows();
}

void TestCaptureWriter::plantedNameOrFolderIsNotWrittenThrough()
{
    QFETCH(int, plant);
    const auto c = planted::Case(plant);
    QTemporaryDir root;
    planted::Scene scene(root.path());
    const QString next = QStringLiteral("W01_20240131_235959_123.jpg");
    PLANT_OR_SKIP(scene, c, next);

    std::string path = (scene.place() + QLatin1Char('/') + next).toStdString();
    const bool saved = telvo::writePicture(m_picture, &path);
    QVERIFY(scene.operatorUntouched());
    if (planted::plantsAName(c)) {
        // The name is left to what holds it; the picture takes the next free one.
        QVERIFY(saved);
        QCOMPARE(QString::fromStdString(path),
                 scene.place() + QStringLiteral("/W01_20240131_235959_123_1.jpg"));
        QVERIFY(scene.plantedNameKept(c, next));
        QCOMPARE(QImage(QString::fromStdString(path)).size(), QSize(352, 288));
    } else {
        QVERIFY(!saved);
        QCOMPARE(scene.written(c, next), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestCaptureWriter)
#include "tst_capturewriter.moc"
