#include "CaptureWriter.h"

#include "FrameScaler.h"

#include "../FileModes.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QFile>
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
    QFile file(QString::fromStdString(path));
    const bool png = file.fileName().endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    // The last of the picture leaves Qt's buffer only at the flush: a disk that fills
    // then must not leave a cut picture reported as saved.
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                 image.save(&file, png ? "PNG" : "JPG", png ? -1 : 90) && file.flush();
    file.close();
    saved = saved && file.error() == QFileDevice::NoError;
    if (!saved)
        ::unlink(path.c_str()); // no cut or empty picture left behind
    return saved;
}

} // namespace telvo
