/*
 * Scales a decoded frame in two libswscale passes: the cut-out goes to YUV 4:2:0 at the window's
 * size, then to RGB32 at a padded size. Each pass has its own cached context, and between them
 * lies one YUV buffer kept across frames until the padded size changes. The colour settings go
 * into the second context's tables before it runs, except hue, which is turned on the finished
 * pixels. Pictures come from a small ring of images whose reference counts tell which may be
 * written again. Every image carries the means to return its own block, so it may outlive the
 * scaler.
 */
#include "FrameScaler.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace telvo {

namespace {

int alignDown(int v, int a)
{
    return v - (v % a);
}

} // namespace

bool isNeutralColor(const Telvo_ColorInfo& c)
{
    const bool zero = c.brightness == 0 && c.contrast == 0 && c.saturation == 0 && c.hue == 0;
    const bool mid = c.brightness == 64 && c.contrast == 64 && c.saturation == 64 && c.hue == 64;
    return zero || mid;
}

// Clamps the region, rounds the top left corner down to the chroma grid and measures the size from
// that rounded corner. With width 1920 and xAlign 2, left 1030 gives 241 and then 240, right 3000
// gives 703, and the width 463 becomes 462.
CropRect cropRect(const DisplayRegion& region, int width, int height, int xAlign, int yAlign)
{
    CropRect whole{0, 0, width, height};
    if (region.whole())
        return whole;
    const int l = std::max(0, std::min(region.left, 8192));
    const int t = std::max(0, std::min(region.top, 8192));
    const int r = std::max(0, std::min(region.right, 8192));
    const int b = std::max(0, std::min(region.bottom, 8192));
    if (r <= l || b <= t)
        return whole;
    CropRect c;
    c.x = alignDown(static_cast<int>(int64_t(l) * width / 8192), xAlign);
    c.y = alignDown(static_cast<int>(int64_t(t) * height / 8192), yAlign);
    const int x1 = static_cast<int>(int64_t(r) * width / 8192);
    const int y1 = static_cast<int>(int64_t(b) * height / 8192);
    c.width = alignDown(std::max(x1 - c.x, xAlign), xAlign);
    c.height = alignDown(std::max(y1 - c.y, yAlign), yAlign);
    // The minimum of one chroma unit can reach past an odd edge: in a picture 5 wide, a sliver at
    // the right starts at 4 with width 2, so the whole picture is used.
    if (c.x + c.width > width || c.y + c.height > height || c.width <= 0 || c.height <= 0)
        return whole;
    return c;
}

namespace {

constexpr int kFlags = SWS_FAST_BILINEAR;
constexpr const char* kFlagsName = "fast_bilinear";

int alignUp(int v, int a)
{
    return (v + a - 1) / a * a;
}

class HeapPixelBuffers : public PixelBuffers
{
public:
    uint8_t* allocate(size_t bytes) override
    {
        void* p = nullptr;
        if (posix_memalign(&p, kPixelAlignment, bytes) != 0)
            return nullptr;
        return static_cast<uint8_t*>(p);
    }
    void release(uint8_t* buffer) override { std::free(buffer); }
};

// An image's pixels: the buffer and where it goes back to.
struct ImagePixels
{
    PixelBuffers* source;
    uint8_t* buffer;
};

// QImage calls this when the last copy sharing the pixels goes, which may be long after the scaler
// itself.
void releaseImagePixels(void* info)
{
    auto* pixels = static_cast<ImagePixels*>(info);
    pixels->source->release(pixels->buffer);
    delete pixels;
}

} // namespace

const char* scalerFilterName()
{
    return kFlagsName;
}

// A row of 1368 RGB32 pixels is 5472 bytes and gets a stride of 5504; 768 such rows plus the slack
// make 4227328 bytes. A size of zero or less gives an all-zero layout.
PixelLayout pixelLayout(int bytesPerRow, int rows)
{
    PixelLayout layout;
    if (bytesPerRow <= 0 || rows <= 0)
        return layout;
    layout.stride = alignUp(bytesPerRow, kPixelAlignment);
    layout.rows = alignUp(rows, 2);
    layout.bytes = size_t(layout.stride) * size_t(layout.rows) + kPixelSlack;
    return layout;
}

PixelBuffers& PixelBuffers::heap()
{
    // Never destroyed: images and scalers may go after static destruction began
    // (the library itself is let go at exit).
    static PixelBuffers* const buffers = new HeapPixelBuffers;
    return *buffers;
}

// Images still held elsewhere stay valid: only the scaler's own references go with m_images.
FrameScaler::~FrameScaler()
{
    sws_freeContext(m_toYuv);
    sws_freeContext(m_toRgb);
    releaseYuv();
}

void FrameScaler::releaseYuv()
{
    if (m_yuvBuffer)
        m_buffers.release(m_yuvBuffer);
    m_yuvBuffer = nullptr;
    std::fill(std::begin(m_yuv), std::end(m_yuv), nullptr);
    std::fill(std::begin(m_yuvStride), std::end(m_yuvStride), 0);
    m_yuvWidth = 0;
    m_yuvHeight = 0;
}

// Must succeed before scaleToYuv, which writes through m_yuv. Each plane has its own slack, and
// since a layout's byte count is a multiple of 64, the chroma planes start aligned too.
bool FrameScaler::prepareYuv(int paddedWidth, int paddedHeight)
{
    if (m_yuvBuffer && m_yuvWidth == paddedWidth && m_yuvHeight == paddedHeight)
        return true;
    releaseYuv();
    const PixelLayout luma = pixelLayout(paddedWidth, paddedHeight);
    const PixelLayout chroma = pixelLayout(paddedWidth / 2, paddedHeight / 2);
    uint8_t* buffer = m_buffers.allocate(luma.bytes + 2 * chroma.bytes);
    if (!buffer)
        return false;
    // The padding shows nowhere; black keeps it defined (libswscale reads
    // whole vectors of it).
    std::memset(buffer, 16, luma.bytes);
    std::memset(buffer + luma.bytes, 128, 2 * chroma.bytes);
    m_yuvBuffer = buffer;
    m_yuv[0] = buffer;
    m_yuv[1] = buffer + luma.bytes;
    m_yuv[2] = buffer + luma.bytes + chroma.bytes;
    m_yuvStride[0] = luma.stride;
    m_yuvStride[1] = chroma.stride;
    m_yuvStride[2] = chroma.stride;
    m_yuvWidth = paddedWidth;
    m_yuvHeight = paddedHeight;
    return true;
}

// An RGB32 image of width x height whose pixels lie in a buffer laid out for
// paddedWidth x paddedHeight, which the converter fills whole.
QImage FrameScaler::rgbImage(int width, int height, int paddedWidth, int paddedHeight)
{
    const PixelLayout layout = pixelLayout(paddedWidth * 4, paddedHeight);
    uint8_t* buffer = m_pictureBuffers.allocate(layout.bytes);
    if (!buffer)
        return QImage();
    auto* pixels = new ImagePixels{&m_pictureBuffers, buffer};
    // The image has the window's size but the padded layout's stride, so the extra columns and
    // rows exist in memory without being shown.
    QImage image(buffer, width, height, layout.stride, QImage::Format_RGB32, releaseImagePixels,
                 pixels);
    if (image.isNull()) {
        // A null image has not taken the block over, so it is given back here.
        releaseImagePixels(pixels);
        return QImage();
    }
    return image;
}

bool FrameScaler::scaleToYuv(const AVFrame* frame, int outWidth, int outHeight,
                             const DisplayRegion& region)
{
    const auto format = static_cast<AVPixelFormat>(frame->format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    if (!desc)
        return false;

    // The region is cut out by moving the plane pointers: planar 8-bit
    // formats only (the H.264 streams); any other shows whole.
    const uint8_t* src[4] = {frame->data[0], frame->data[1], frame->data[2], frame->data[3]};
    int srcStride[4] = {frame->linesize[0], frame->linesize[1], frame->linesize[2],
                        frame->linesize[3]};
    CropRect crop{0, 0, frame->width, frame->height};
    const bool planar8 = (desc->flags & AV_PIX_FMT_FLAG_PLANAR) && desc->comp[0].depth == 8 &&
                         !(desc->flags & AV_PIX_FMT_FLAG_HWACCEL);
    if (planar8 && !region.whole()) {
        crop = cropRect(region, frame->width, frame->height, 1 << desc->log2_chroma_w,
                        1 << desc->log2_chroma_h);
        // A chroma plane's offset is the crop corner shifted down by its subsampling, exact
        // because cropRect aligned it. In NV12 both chroma components name one plane with step 2
        // and yield the same pointer: x 240 becomes 120 samples, again 240 bytes.
        for (int i = 0; i < desc->nb_components && i < 4; ++i) {
            const int plane = desc->comp[i].plane;
            const bool chroma = i == 1 || i == 2;
            const int sx = chroma ? crop.x >> desc->log2_chroma_w : crop.x;
            const int sy = chroma ? crop.y >> desc->log2_chroma_h : crop.y;
            src[plane] = frame->data[plane] + sy * frame->linesize[plane] + sx * desc->comp[i].step;
        }
    }
    // Returns the same context while sizes and formats match, otherwise frees it and makes
    // another, so the result must replace the old pointer. A region that moves without changing
    // its crop size keeps the context.
    m_toYuv = sws_getCachedContext(m_toYuv, crop.width, crop.height, format, outWidth, outHeight,
                                   AV_PIX_FMT_YUV420P, kFlags, nullptr, nullptr, nullptr);
    if (!m_toYuv)
        return false;
    // The window's size inside the padded planes; the padding is not shown.
    return sws_scale(m_toYuv, src, srcStride, 0, crop.height, m_yuv, m_yuvStride) > 0;
}

bool FrameScaler::applyColor(const Telvo_ColorInfo& color)
{
    // Setting the tables makes libswscale recompute them, so this is skipped while context pointer
    // and colour equal those last set.
    if (m_tablesOf == m_toRgb && std::memcmp(&m_tablesColor, &color, sizeof(color)) == 0)
        return true;
    const bool neutral = isNeutralColor(color);
    int* invTable = nullptr;
    int* table = nullptr;
    int srcRange = 0, dstRange = 0, brightness = 0, contrast = 0, saturation = 0;
    // Reads the current matrices and ranges so that they are passed back unchanged; only the three
    // colour values are replaced.
    if (sws_getColorspaceDetails(m_toRgb, &invTable, &srcRange, &table, &dstRange, &brightness,
                                 &contrast, &saturation) < 0)
        return false;
    // 1..128 with 64 neutral: brightness -100..100 %, contrast and
    // saturation 0..2 times.
    const int b = neutral ? 64 : color.brightness;
    const int c = neutral ? 64 : color.contrast;
    const int s = neutral ? 64 : color.saturation;
    // libswscale takes these in 16.16 fixed point. A value of 96 gives 50 percent brightness,
    // 32768, and contrast or saturation 98304, which is 1.5 times.
    brightness = ((b - 64) * 100 / 64 * (1 << 16) + 50) / 100;
    contrast = c * (1 << 16) / 64;
    saturation = s * (1 << 16) / 64;
    sws_setColorspaceDetails(m_toRgb, invTable, srcRange, table, dstRange, brightness, contrast,
                             saturation);
    m_tablesOf = m_toRgb;
    m_tablesColor = color;
    return true;
}

QImage FrameScaler::scale(const AVFrame* frame, int outWidth, int outHeight,
                          const DisplayRegion& region, const Telvo_ColorInfo& color)
{
    if (!frame || outWidth <= 0 || outHeight <= 0 || frame->width <= 0 || frame->height <= 0)
        return QImage();
    // A window of 1366 x 767 is worked on as 1368 x 768.
    const int paddedWidth = alignUp(outWidth, 8);
    const int paddedHeight = alignUp(outHeight, 2);
    if (!prepareYuv(paddedWidth, paddedHeight))
        return QImage();
    if (!scaleToYuv(frame, outWidth, outHeight, region))
        return QImage();

    m_toRgb =
        sws_getCachedContext(m_toRgb, paddedWidth, paddedHeight, AV_PIX_FMT_YUV420P, paddedWidth,
                             paddedHeight, AV_PIX_FMT_BGRA, kFlags, nullptr, nullptr, nullptr);
    if (!m_toRgb || !applyColor(color))
        return QImage();

    // The next image nobody else holds: a widget may keep one for a while, the
    // window shows another; those wait, and no new block is taken meanwhile.
    size_t pick = m_nextImage;
    for (size_t i = 0; i < m_images.size(); ++i) {
        const size_t at = (m_nextImage + i) % m_images.size();
        const QImage& candidate = m_images[at];
        // isDetached holds only while the slot has the sole reference, and is false for an empty
        // slot. With no match, pick stays at m_nextImage and that slot is refilled below.
        if (candidate.isDetached() && candidate.width() == outWidth &&
            candidate.height() == outHeight) {
            pick = at;
            break;
        }
    }
    // Moves past the slot just used, so the picture handed out now is the last one tried next
    // time.
    m_nextImage = (pick + 1) % m_images.size();
    QImage& image = m_images[pick];
    // Replacing a slot drops only the scaler's reference; whoever still shows the old picture
    // keeps its pixels.
    if (image.width() != outWidth || image.height() != outHeight || !image.isDetached())
        image = rgbImage(outWidth, outHeight, paddedWidth, paddedHeight);
    if (image.isNull())
        return QImage();
    // bits() would copy a shared image into memory of Qt's own layout, without the padding and
    // slack the converter writes into. The image must therefore be unshared here.
    uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(m_toRgb, m_yuv, m_yuvStride, 0, paddedHeight, dst, dstStride) <= 0)
        return QImage();
    // Hue 96 turns by 90 degrees; a hue of 0 beside other set values leaves the hue alone.
    if (!isNeutralColor(color) && color.hue != 64 && color.hue != 0)
        rotateHue(image, (color.hue - 64) * 180.0 / 64.0);
    return image;
}

// Each matrix row sums to 1, so greys stay grey up to rounding. At 120 degrees the rows just swap
// channels: red takes blue's value, green takes red's and blue takes green's, turning pure red
// into pure green.
void rotateHue(QImage& image, double degrees)
{
    // Rotation about the grey axis, in 16.16 fixed point.
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double k = 1.0 / 3.0, r = std::sqrt(k);
    double m[3][3];
    m[0][0] = c + (1 - c) * k;
    m[0][1] = k * (1 - c) - r * s;
    m[0][2] = k * (1 - c) + r * s;
    m[1][0] = k * (1 - c) + r * s;
    m[1][1] = c + k * (1 - c);
    m[1][2] = k * (1 - c) - r * s;
    m[2][0] = k * (1 - c) - r * s;
    m[2][1] = k * (1 - c) + r * s;
    m[2][2] = c + k * (1 - c);
    int f[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            f[i][j] = static_cast<int>(std::lround(m[i][j] * 65536));
    // A rotated saturated colour can leave 0..255, below as well as above, and would spill into
    // neighbouring channels in qRgb.
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // All three channels are read before the pixel is overwritten, as each result needs
            // all of them. Factors are at most 65536 in size, so the sums fit in an int.
            const int R = qRed(line[x]), G = qGreen(line[x]), B = qBlue(line[x]);
            line[x] = qRgb(clamp((f[0][0] * R + f[0][1] * G + f[0][2] * B) >> 16),
                           clamp((f[1][0] * R + f[1][1] * G + f[1][2] * B) >> 16),
                           clamp((f[2][0] * R + f[2][1] * G + f[2][2] * B) >> 16));
        }
    }
}

} // namespace telvo
