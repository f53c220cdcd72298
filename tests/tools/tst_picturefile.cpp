// Pictures read for the local tools: only plain files holding PNG, JPEG or BMP are read
// (a link, a FIFO or a picture of another format under a picture's name is refused,
// without waiting), a file's header decides before any pixel is decoded (a picture
// beyond the limit, or one that does not tell its size, is never decoded), a picture
// is decoded at the size it is shown at, and the loader delivers only the newest
// picture asked for, never on the thread that asked.
#include "BadPictures.h"
#include "HeldReads.h"

#include "tools/PictureFile.h"
#include "tools/PictureLoader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <climits>

using picturefile::Verdict;

Q_DECLARE_METATYPE(picturefile::Decoded)

namespace {

QString writePngFile(const QString& path, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, "PNG") ? path : QString();
}

} // namespace

class PictureFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void limit_data();
    void limit();
    void badFiles_data();
    void badFiles();
    void decodedAtTheShownSize_data();
    void decodedAtTheShownSize();
    void newestRequestWins();
    void cancelledDeliversNothing();
    void askedBeforeTheLastEndIsHandled();
    void nothingIsReadOnTheAskingThread();

private:
    QTemporaryDir m_dir;
};

void PictureFileTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qRegisterMetaType<picturefile::Decoded>();
}

void PictureFileTest::limit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("8000 x 8000: the limit") << QSize(8000, 8000) << true;
    QTest::newRow("8000 x 8001") << QSize(8000, 8001) << false;
    QTest::newRow("a line of 64 million") << QSize(64000000, 1) << true;
    QTest::newRow("65535 x 65535: past 32 bits") << QSize(65535, 65535) << false;
    QTest::newRow("largest int both ways") << QSize(INT_MAX, INT_MAX) << false;
    QTest::newRow("no width") << QSize(0, 480) << false;
    QTest::newRow("negative height") << QSize(640, -480) << false;
}

void PictureFileTest::limit()
{
    QFETCH(QSize, size);
    QFETCH(bool, decoded);
    QCOMPARE(picturefile::withinLimit(size), decoded);
}

void PictureFileTest::badFiles_data()
{
    badpictures::addRows(m_dir.path());
}

void PictureFileTest::badFiles()
{
    QFETCH(QString, file);
    QFETCH(int, verdict);
    QFETCH(QSize, size);
    const Verdict expected = Verdict(verdict);
    picturefile::Decoded decoded;
    QVERIFY2(specialfiles::endsWithoutWaitingOn(
                 file, [&] { decoded = picturefile::decode(file, QSize(320, 240)); }),
             "reading waited on the FIFO");
    QCOMPARE(int(decoded.verdict), verdict);
    QCOMPARE(decoded.size, size);
    QCOMPARE(decoded.image.isNull(), expected != Verdict::Fine);
    if (expected == Verdict::Fine)
        QCOMPARE(decoded.image.size(), QSize(320, 240));
    QCOMPARE(picturefile::refusalText(expected, size).isEmpty(), expected == Verdict::Fine);
    if (expected == Verdict::TooLarge)
        QVERIFY2(picturefile::refusalText(expected, size)
                     .contains(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())),
                 qPrintable(picturefile::refusalText(expected, size)));
}

void PictureFileTest::decodedAtTheShownSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("smaller") << QSize(1280, 720) << QSize(400, 225) << QSize(400, 225);
    QTest::newRow("stretched") << QSize(1280, 720) << QSize(1024, 768) << QSize(1024, 768);
    QTest::newRow("nothing asked: its own size") << QSize(1280, 720) << QSize() << QSize(1280, 720);
}

void PictureFileTest::decodedAtTheShownSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    const QString path =
        writePngFile(m_dir.filePath(QStringLiteral("sized.png")), picture, QColor(200, 40, 40));
    QVERIFY(!path.isEmpty());
    const picturefile::Decoded result = picturefile::decode(path, shown);
    QCOMPARE(int(result.verdict), int(Verdict::Fine));
    QCOMPARE(result.size, picture);
    QCOMPARE(result.image.size(), decoded);
    QCOMPARE(QColor(result.image.pixel(decoded.width() / 2, decoded.height() / 2)),
             QColor(200, 40, 40));
}

void PictureFileTest::newestRequestWins()
{
    const QString first =
        writePngFile(m_dir.filePath(QStringLiteral("first.png")), QSize(2000, 1500), Qt::red);
    const QString second =
        writePngFile(m_dir.filePath(QStringLiteral("second.png")), QSize(300, 200), Qt::blue);
    PictureLoader loader;
    QSignalSpy loaded(&loader, &PictureLoader::loaded);
    loader.load(first, QSize(200, 150));
    loader.load(m_dir.filePath(QStringLiteral("missing.png")), QSize(200, 150));
    loader.load(second, QSize(150, 100));
    QVERIFY(loader.pending());
    QTRY_VERIFY(!loader.pending());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), second);
    const auto picture = loaded.at(0).at(1).value<picturefile::Decoded>();
    QCOMPARE(picture.image.size(), QSize(150, 100));
    QCOMPARE(QColor(picture.image.pixel(75, 50)), QColor(Qt::blue));
    // Nothing else follows.
    loader.load(second, QSize(30, 20));
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(loaded.at(1).at(1).value<picturefile::Decoded>().image.size(), QSize(30, 20));
}

void PictureFileTest::cancelledDeliversNothing()
{
    const QString path =
        writePngFile(m_dir.filePath(QStringLiteral("cancelled.png")), QSize(2000, 1500), Qt::red);
    PictureLoader loader;
    QSignalSpy loaded(&loader, &PictureLoader::loaded);
    loader.load(path, QSize(200, 150));
    loader.cancel();
    QVERIFY(!loader.pending());
    // A later request is delivered: the cancelled one never is.
    loader.load(path, QSize(20, 15));
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(1).value<picturefile::Decoded>().image.size(), QSize(20, 15));
}

void PictureFileTest::askedBeforeTheLastEndIsHandled()
{
    // A dialog answered at once leaves its picture's decode ended but not yet handled
    // when the next picture is asked for: that one is still the one delivered.
    const QString first =
        writePngFile(m_dir.filePath(QStringLiteral("ended-first.png")), QSize(64, 48), Qt::red);
    const QString second =
        writePngFile(m_dir.filePath(QStringLiteral("ended-second.png")), QSize(64, 48), Qt::green);
    const QString third =
        writePngFile(m_dir.filePath(QStringLiteral("ended-third.png")), QSize(64, 48), Qt::blue);
    PictureLoader loader;
    QSignalSpy loaded(&loader, &PictureLoader::loaded);
    {
        heldreads::PoolGate gate;
        loader.load(first, QSize(32, 24));
        loader.load(second, QSize(32, 24)); // waits for the first
    }
    QThreadPool::globalInstance()->waitForDone(); // the first ended, its end not handled
    loader.load(third, QSize(32, 24));
    QTRY_VERIFY(!loader.pending());
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), third);
    QCOMPARE(QColor(loaded.at(0).at(1).value<picturefile::Decoded>().image.pixel(16, 12)),
             QColor(Qt::blue));
}

void PictureFileTest::nothingIsReadOnTheAskingThread()
{
    const QString path = m_dir.filePath(QStringLiteral("held.png"));
    QVERIFY(heldreads::writeTooLarge(path));
    PictureLoader loader;
    QSignalSpy loaded(&loader, &PictureLoader::loaded);
    heldreads::PoolGate gate;
    loader.load(path, QSize(40, 30));
    QVERIFY(heldreads::replaceByFine(path));
    QVERIFY(heldreads::eventLoopRunsWhile([&loader] { return loader.pending(); }));
    gate.release();
    QTRY_VERIFY(!loader.pending());
    QCOMPARE(loaded.count(), 1);
    // Read after the call: the fine picture, not the one too large.
    const auto picture = loaded.at(0).at(1).value<picturefile::Decoded>();
    QCOMPARE(int(picture.verdict), int(Verdict::Fine));
    QCOMPARE(picture.size, heldreads::kSize);
    QCOMPARE(picture.image.size(), QSize(40, 30));
    QCOMPARE(QColor(picture.image.pixel(20, 15)), heldreads::kColour);
}

QTEST_MAIN(PictureFileTest)
#include "tst_picturefile.moc"
