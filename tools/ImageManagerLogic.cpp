/*
 * Scales a picture into a box and cuts or joins "/"-separated path strings, touching neither
 * widget nor disk.
 */
#include "tools/ImageManagerLogic.h"

namespace imagemanager {

QSize fitIntoBox(const QSize& picture, const QSize& box)
{
    if (picture.width() <= 0 || picture.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QSize();
    const double w = picture.width();
    const double h = picture.height();
    // The full box width would need more height than there is: 400 x 300 in a 200 x 100 box needs
    // 150, so the height decides and gives 133 x 100.
    if (box.height() < h / w * box.width())
        return QSize(int(w / h * box.height()), box.height());
    return QSize(box.width(), int(h / w * box.width()));
}

QString folderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString saveAsName(const QString& folder, const QString& channelText, const QString& source)
{
    return folder + QLatin1Char('/') + channelText + QLatin1Char('_') + fileNameOf(source);
}

} // namespace imagemanager
