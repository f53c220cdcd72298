// The scaler's buffers against libswscale's vector stores: every buffer the
// scaler hands to libswscale is followed by a guard zone that must be intact
// after each conversion. libswscale is not built with AddressSanitizer, so
// this test also runs under valgrind (tst_framescaler_memcheck), which sees
// a write past the heap block itself.
#include "FrameScaler.h"
#include "Yuv420Picture.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr size_t kGuardBytes = 4096;
constexpr uint8_t kGuardByte = 0xA5;

// Buffers with a guard zone behind each; remembers the damaged ones.
class GuardedPixelBuffers : public telvo::PixelBuffers
{
public:
    ~GuardedPixelBuffers() override
    {
        for (auto& [buffer, bytes] : m_live)
            std::free(buffer);
    }

    uint8_t* allocate(size_t bytes) override
    {
        void* p = nullptr;
        if (posix_memalign(&p, telvo::kPixelAlignment, bytes + kGuardBytes) != 0)
            return nullptr;
        auto* buffer = static_cast<uint8_t*>(p);
        std::memset(buffer + bytes, kGuardByte, kGuardBytes);
        m_live[buffer] = bytes;
        ++m_allocations;
        return buffer;
    }

    void release(uint8_t* buffer) override
    {
        auto it = m_live.find(buffer);
        if (it == m_live.end()) {
            ++m_unknownReleases;
            return;
        }
        noteDamage(it->first, it->second);
        m_live.erase(it);
        std::free(buffer);
    }

    // Checks every live buffer; true when no guard zone was ever written.
    bool intact()
    {
        for (auto& [buffer, bytes] : m_live)
            noteDamage(buffer, bytes);
        return m_damage.isEmpty();
    }
    QString damage() const { return m_damage.join(QStringLiteral("; ")); }
    size_t live() const { return m_live.size(); }
    int allocations() const { return m_allocations; }
    int unknownReleases() const { return m_unknownReleases; }

private:
    void noteDamage(const uint8_t* buffer, size_t bytes)
    {
        const uint8_t* guard = buffer + bytes;
        size_t last = 0;
        for (size_t i = 0; i < kGuardBytes; ++i)
            if (guard[i] != kGuardByte)
                last = i + 1;
        if (last > 0)
            m_damage << QStringLiteral("%1 bytes written past a buffer of %2").arg(last).arg(bytes);
    }

    std::map<uint8_t*, size_t> m_live;
    QStringList m_damage;
    int m_allocations = 0;
    int m_unknownReleases = 0;
};

// A YUV 4:2:0 picture of one grey (as the decoder hands them: padded rows).
AVFrame* greyPicture(const QSize& size, uint8_t luma)
{
    return yuv420::newPicture(size, [luma](int plane) { return plane == 0 ? luma : uint8_t(128); });
}

bool isGrey(QRgb pixel, int level)
{
    return qAbs(qRed(pixel) - level) <= 12 && qAbs(qGreen(pixel) - level) <= 12 &&
           qAbs(qBlue(pixel) - level) <= 12;
}

// Limited-range luma 180 shows as about 191 in RGB.
constexpr uint8_t kLuma = 180;
constexpr int kShownGrey = 191;

} // namespace

Q_DECLARE_METATYPE(telvo::DisplayRegion)

class TestFrameScaler : public QObject
{
    Q_OBJECT
private slots:
    void buffersKeepToTheirRoom_data();
    void buffersKeepToTheirRoom();
    void everyBufferGoesBack();
    void picturesComeFromTheirOwnSource();
    void aPictureHeldLongTakesNoNewBuffers();
};

void TestFrameScaler::buffersKeepToTheirRoom_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<telvo::DisplayRegion>("region");

    const QSize cif(352, 288);
    const QSize d1(704, 576);
    const telvo::DisplayRegion whole;
    // A zoomed-in part of the picture at odd coordinates.
    const telvo::DisplayRegion zoomed{1237, 2049, 5003, 6151};
    const struct
    {
        const char* name;
        QSize source;
        QSize window;
    } sizes[] = {
        {"1x1", cif, QSize(1, 1)},
        {"2x2", cif, QSize(2, 2)},
        {"317x177", cif, QSize(317, 177)},
        {"318x178", cif, QSize(318, 178)},
        {"319x179", cif, QSize(319, 179)},
        {"941x235", d1, QSize(941, 235)},
        {"1919x1079", d1, QSize(1919, 1079)},
        // Rows of an odd number of 8-pixel blocks: AVX2 converters store 16
        // pixels at a time, 8 of them past the row.
        {"311x175", cif, QSize(311, 175)},
        {"1000x563", d1, QSize(1000, 563)},
        {"400x240 (a floating window)", cif, QSize(400, 240)},
        {"704x576 (a capture of the main stream)", d1, d1},
        {"enlarged 4 times, 1408x1152", cif, QSize(1408, 1152)},
    };
    for (const auto& s : sizes) {
        QTest::addRow("%s, whole picture", s.name) << s.source << s.window << whole;
        QTest::addRow("%s, display region", s.name) << s.source << s.window << zoomed;
    }
}

void TestFrameScaler::buffersKeepToTheirRoom()
{
    QFETCH(QSize, source);
    QFETCH(QSize, window);
    QFETCH(telvo::DisplayRegion, region);

    AVFrame* picture = greyPicture(source, kLuma);
    QVERIFY(picture);
    GuardedPixelBuffers buffers;
    {
        telvo::FrameScaler scaler(buffers);
        const Telvo_ColorInfo neutral{};
        Telvo_ColorInfo tinted{};
        tinted.brightness = 70;
        tinted.contrast = 60;
        tinted.saturation = 80;
        tinted.hue = 90;

        // A window holds one picture while the next is made, and the scaler
        // writes into released ones again: several rounds cover both.
        QImage held;
        for (int round = 0; round < 4; ++round) {
            const QImage image = scaler.scale(picture, window.width(), window.height(), region,
                                              round == 3 ? tinted : neutral);
            QVERIFY2(buffers.intact(), qPrintable(buffers.damage()));
            QCOMPARE(image.size(), window);
            if (round < 3) {
                // The whole window shows the picture, none of the padding.
                QVERIFY(isGrey(image.pixel(0, 0), kShownGrey));
                QVERIFY(isGrey(image.pixel(window.width() - 1, window.height() - 1), kShownGrey));
            }
            if (round % 2 == 0)
                held = image;
        }
    }
    av_frame_free(&picture);
    QVERIFY2(buffers.intact(), qPrintable(buffers.damage()));
}

void TestFrameScaler::everyBufferGoesBack()
{
    AVFrame* picture = greyPicture(QSize(352, 288), kLuma);
    QVERIFY(picture);
    GuardedPixelBuffers buffers;
    QImage outlivesTheScaler;
    {
        telvo::FrameScaler scaler(buffers);
        for (const QSize& window : {QSize(318, 178), QSize(941, 235), QSize(318, 178)})
            outlivesTheScaler = scaler.scale(picture, window.width(), window.height(),
                                             telvo::DisplayRegion(), Telvo_ColorInfo{});
        QVERIFY(buffers.live() > 0);
    }
    // The window still shows the last picture after its player went.
    QCOMPARE(outlivesTheScaler.size(), QSize(318, 178));
    QVERIFY(isGrey(outlivesTheScaler.pixel(10, 10), kShownGrey));
    QCOMPARE(buffers.live(), size_t(1));
    outlivesTheScaler = QImage();
    QCOMPARE(buffers.live(), size_t(0));
    QCOMPARE(buffers.unknownReleases(), 0);
    QVERIFY2(buffers.intact(), qPrintable(buffers.damage()));
    av_frame_free(&picture);
}

void TestFrameScaler::picturesComeFromTheirOwnSource()
{
    // The library takes the pictures from memory it can show without a copy
    // and the buffer between the two passes from the heap.
    AVFrame* picture = greyPicture(QSize(352, 288), kLuma);
    QVERIFY(picture);
    GuardedPixelBuffers work;
    GuardedPixelBuffers pictures;
    QImage shown;
    {
        telvo::FrameScaler scaler(work, pictures);
        for (int round = 0; round < 3; ++round)
            shown = scaler.scale(picture, 318, 178, telvo::DisplayRegion(), Telvo_ColorInfo{});
        QCOMPARE(work.live(), size_t(1));
        QVERIFY(pictures.live() >= 1);
    }
    QVERIFY(isGrey(shown.pixel(10, 10), kShownGrey));
    QCOMPARE(work.live(), size_t(0));
    QCOMPARE(pictures.live(), size_t(1));
    shown = QImage();
    QCOMPARE(pictures.live(), size_t(0));
    QCOMPARE(work.unknownReleases() + pictures.unknownReleases(), 0);
    QVERIFY2(work.intact(), qPrintable(work.damage()));
    QVERIFY2(pictures.intact(), qPrintable(pictures.damage()));
    av_frame_free(&picture);
}

void TestFrameScaler::aPictureHeldLongTakesNoNewBuffers()
{
    // The widget keeps one picture for a second while the window shows one
    // after the other: the scaler goes on in the images nobody holds.
    AVFrame* picture = greyPicture(QSize(352, 288), kLuma);
    QVERIFY(picture);
    GuardedPixelBuffers pictures;
    GuardedPixelBuffers work;
    {
        telvo::FrameScaler scaler(work, pictures);
        const auto next = [&] {
            return scaler.scale(picture, 318, 178, telvo::DisplayRegion(), Telvo_ColorInfo{});
        };
        const QImage kept = next();
        QImage shown;
        for (int i = 0; i < 25; ++i)
            shown = next();
        QVERIFY(!kept.isNull() && !shown.isNull());
        QVERIFY2(pictures.allocations() <= 4, qPrintable(QString::number(pictures.allocations())));
    }
    QVERIFY2(pictures.intact(), qPrintable(pictures.damage()));
    av_frame_free(&picture);
}

QTEST_APPLESS_MAIN(TestFrameScaler)
#include "tst_framescaler.moc"
