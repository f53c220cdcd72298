// Encodes the emulated camera's picture once into a short H.264 clip
// (libavcodec with libx264), which the device then sends in a loop with
// advancing timestamps: serving a stream costs no encoding.
#pragma once

#include "SceneRenderer.h"

#include <QByteArray>
#include <QVector>

namespace devsim {

struct ClipFrame
{
    QByteArray data; // one access unit, Annex B
    bool key = false;
};

struct EncodedClip
{
    int width = 0;
    int height = 0;
    QVector<ClipFrame> frames;

    // Bytes of video one second of the clip sends, looped as a stream is.
    qint64 bytesPerSecond() const;
    QByteArray serialize() const;
    static bool deserialize(const QByteArray& bytes, EncodedClip& out);
};

class ClipEncoder
{
public:
    static constexpr int kFrames = 50;    // 2 s at 25 fps
    static constexpr int kGopLength = 25; // a key frame every second
    static constexpr int kFps = 25;

    // Renders and encodes the clip; false with a reason when libx264 is missing.
    static bool encode(const SceneSpec& spec, EncodedClip& out, QString* error);
};

} // namespace devsim
