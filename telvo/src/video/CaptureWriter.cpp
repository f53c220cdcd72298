#include "CaptureWriter.h"

#include "FrameScaler.h"

#include "../FileModes.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QImage>
#include <QString>

#include <unistd.h>

namespace telvo {

bool writePicture(const AVFrame* picture, const std::string& path)
{
    if (!picture)
        return false;
    FrameScaler scaler;
    const QImage image =
        scaler.scale(picture, picture->width, picture->height, DisplayRegion(), Telvo_ColorInfo{});
    if (image.isNull())
        return false;
    // Created with the mode of recorded media first; saving keeps it.
    if (!prepareFile(path, kMediaFileMode))
        return false;
    const QString file = QString::fromStdString(path);
    const bool png = file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (image.save(file, png ? "PNG" : "JPG", png ? -1 : 90))
        return true;
    ::unlink(path.c_str()); // no empty picture left behind
    return false;
}

} // namespace telvo
