// Turns a decoded picture into what a window shows: the display region cut
// out (digital zoom), scaled with libswscale to the window's size, with the
// window's colour (brightness, contrast, saturation through libswscale's
// colour tables, hue by a rotation of the colour plane).
//
// libswscale works in two passes, each on one of its vectorised paths: the
// cut-out is scaled to the window's size in YUV 4:2:0, then converted to RGB
// at that size. Scaling straight into RGB goes through its generic packed
// RGB output and costs about twice as much. The converter's fast path wants
// a width of a multiple of 8 and an even height, so both passes run on that
// padded size and the image shows the window's size of it.
//
// libswscale's vectorised code reads and writes whole vectors: past the end
// of a row and past the last row of a destination. Every buffer it writes
// into is laid out by pixelLayout (rows aligned, room behind the last row)
// and taken from PixelBuffers; nothing else is handed to it as destination.
#pragma once

#include "telvo/TelvoClient.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>

struct AVFrame;
struct SwsContext;

namespace telvo {

// Part of the picture to show, in 8192ths; right and bottom are exclusive.
struct DisplayRegion
{
    int left = 0;
    int top = 0;
    int right = 8192;
    int bottom = 8192;
    bool whole() const { return left <= 0 && top <= 0 && right >= 8192 && bottom >= 8192; }
};

// The pixel rectangle of a region in a picture of width x height, aligned to
// the chroma grid (xAlign, yAlign: 1 or 2); the whole picture when the region
// is empty or invalid.
struct CropRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
CropRect cropRect(const DisplayRegion& region, int width, int height, int xAlign, int yAlign);

// The libswscale filter every picture is scaled with, by the name of
// ffmpeg's `flags=` option (benchmarks compare at the same filter).
const char* scalerFilterName();

// Neutral colour: all four 64, or all zero (the device's own).
bool isNeutralColor(const Telvo_ColorInfo& c);

// How a plane of `bytesPerRow` x `rows` lies in memory for libswscale: each
// row starts on a kPixelAlignment boundary, rows are rounded up to an even
// count and the buffer ends with kPixelSlack bytes that only libswscale's
// vector stores touch.
constexpr int kPixelAlignment = 64;
constexpr int kPixelSlack = 256;
struct PixelLayout
{
    int stride = 0;   // bytes from one row to the next
    int rows = 0;     // rows libswscale may write
    size_t bytes = 0; // the whole buffer, slack included
};
PixelLayout pixelLayout(int bytesPerRow, int rows);

// Where the scaler's pixel buffers come from: kPixelAlignment-aligned
// blocks of at least the asked size. The heap serves the library; a test
// hands out buffers with guard zones behind them. A source outlives every
// image made from its buffers (the heap's lives as long as the process).
class PixelBuffers
{
public:
    virtual ~PixelBuffers() = default;
    virtual uint8_t* allocate(size_t bytes) = 0; // null when out of memory
    virtual void release(uint8_t* buffer) = 0;
    static PixelBuffers& heap();
};

class FrameScaler
{
public:
    explicit FrameScaler(PixelBuffers& buffers = PixelBuffers::heap())
        : FrameScaler(buffers, buffers)
    {
    }
    // work: the buffer between the two passes; pictures: the images handed out.
    FrameScaler(PixelBuffers& work, PixelBuffers& pictures)
        : m_buffers(work), m_pictureBuffers(pictures)
    {
    }
    ~FrameScaler();
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // An RGB32 image of outWidth x outHeight; null on failure. The scaler
    // writes into its earlier images again once nobody else holds them
    // (large allocations cost page faults every frame), passing over those
    // still held.
    QImage scale(const AVFrame* frame, int outWidth, int outHeight, const DisplayRegion& region,
                 const Telvo_ColorInfo& color);

private:
    bool prepareYuv(int paddedWidth, int paddedHeight);
    void releaseYuv();
    bool scaleToYuv(const AVFrame* frame, int outWidth, int outHeight, const DisplayRegion& region);
    bool applyColor(const Telvo_ColorInfo& color);
    QImage rgbImage(int width, int height, int paddedWidth, int paddedHeight);

    PixelBuffers& m_buffers;
    PixelBuffers& m_pictureBuffers;
    SwsContext* m_toYuv = nullptr; // the cut-out to the window's size, YUV 4:2:0
    SwsContext* m_toRgb = nullptr; // YUV 4:2:0 to RGB32 at the padded size
    // Between the two passes: three planes of the padded size in one buffer.
    uint8_t* m_yuvBuffer = nullptr;
    uint8_t* m_yuv[4] = {};
    int m_yuvStride[4] = {};
    int m_yuvWidth = 0;
    int m_yuvHeight = 0;
    SwsContext* m_tablesOf = nullptr; // the context whose colour tables are set
    Telvo_ColorInfo m_tablesColor{};
    // Images handed out, written into again once their holders let them go:
    // a window holds one and one waits for it.
    std::array<QImage, 4> m_images;
    size_t m_nextImage = 0;
};

// Applies a hue rotation (degrees) to an RGB32 image in place.
void rotateHue(QImage& image, double degrees);

} // namespace telvo
