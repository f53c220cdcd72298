/*
 * Derives the channel, format, name, folder and display size of a picture, and tests whether a
 * file lies in a folder. The path functions work on the text alone; only isInsideFolder asks the
 * file system.
 */
#include "tools/CaptureInfo.h"

#include "core/LayoutRules.h"

#include <QDir>
#include <QFileInfo>

namespace captureinfo {

int channelNumber(int window, bool roundRobinRunning)
{
    return roundRobinRunning ? window - kRoundRobinFirstWindow + 1 : window + 1;
}

QString formatText(const QString& path)
{
    if (path.contains(QLatin1String("bmp")) || path.contains(QLatin1String("BMP")))
        return QStringLiteral("BMP");
    if (path.contains(QLatin1String("jpg")) || path.contains(QLatin1String("jpeg")))
        return QStringLiteral("JPG");
    if (path.contains(QLatin1String("png")))
        return QStringLiteral("PNG");
    return QString();
}

QString fileTitle(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString saveFolder(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.left(slash);
}

QSize fittedToWidth(const QSize& picture, const QSize& room)
{
    if (picture.width() <= 0)
        return QSize();
    const int width = room.width();
    // A 1920 x 1080 picture in a room 500 wide gives 281.25, so 500 x 281.
    return QSize(width, static_cast<int>(double(picture.height()) / double(picture.width()) *
                                         double(width)));
}

bool isInsideFolder(const QString& file, const QString& folder)
{
    const QString realFile = QFileInfo(file).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFile.isEmpty() || realFolder.isEmpty() || !QFileInfo(realFile).isFile())
        return false;
    // The closing slash makes the match end at a folder name: without it "/a/pic" would also
    // accept "/a/pictures/x.bmp". The root folder already ends with one.
    const QString prefix =
        realFolder.endsWith(QLatin1Char('/')) ? realFolder : realFolder + QLatin1Char('/');
    return realFile.startsWith(prefix);
}

} // namespace captureinfo
