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

bool writePicture(const AVFrame* picture, std::string* path)
{
    if (!picture)
        return false;
    FrameScaler scaler;
    const QImage image =
        scaler.scale(picture, picture->width, picture->height, DisplayRegion(), Telvo_ColorInfo{});
    if (image.isNull())
        return false;
    // A new file with the mode of recorded media: a name already taken (a link
    // someone planted there, say) is left alone and the next free one is used.
    const int fd = createFreeFile(path, kMediaFileMode);
    if (fd < 0)
        return false;
    QFile file;
    const bool png =
        QString::fromStdString(*path).endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    // The last of the picture leaves Qt's buffer only at the flush: a disk that fills
    // then must not leave a cut picture reported as saved.
    bool saved = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                 image.save(&file, png ? "PNG" : "JPG", png ? -1 : 90) && file.flush();
    if (!file.isOpen())
        ::close(fd);
    file.close();
    saved = saved && file.error() == QFileDevice::NoError;
    if (!saved)
        ::unlink(path->c_str()); // no cut or empty picture left behind: the name is ours
    return saved;
}

} // namespace telvo
