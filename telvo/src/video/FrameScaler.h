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
#ifndef TELVO_FRAME_SCALER_H
#define TELVO_FRAME_SCALER_H

#include "telvo/TelvoClient.h"

#include <QImage>

#include <array>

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

// Neutral colour: all four 64, or all zero (the device's own).
bool isNeutralColor(const Telvo_ColorInfo& c);

class FrameScaler
{
public:
    FrameScaler() = default;
    ~FrameScaler();
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // An RGB32 image of outWidth x outHeight; null on failure. The scaler
    // writes into its earlier images again once nobody else holds them
    // (large allocations cost page faults every frame).
    QImage scale(const AVFrame* frame, int outWidth, int outHeight, const DisplayRegion& region,
                 const Telvo_ColorInfo& color);

private:
    bool scaleToYuv(const AVFrame* frame, int outWidth, int outHeight, const DisplayRegion& region);
    bool applyColor(const Telvo_ColorInfo& color);

    SwsContext* m_toYuv = nullptr;    // the cut-out to the window's size, YUV 4:2:0
    SwsContext* m_toRgb = nullptr;    // YUV 4:2:0 to RGB32 at the padded size
    AVFrame* m_yuv = nullptr;         // between the two, of the padded size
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

#endif
