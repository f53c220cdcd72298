#pragma once

#include <QSize>
#include <QString>

// The image manager's arithmetic and names, without widgets.
namespace imagemanager {

// The size a picture is shown at in the preview box: the whole picture, its sides in
// proportion, as large as the box allows (the computed side truncated). An empty
// picture or box gives an empty size.
QSize fitIntoBox(const QSize& picture, const QSize& box);

// Everything up to the last "/" of a path (empty when it has none).
QString folderOf(const QString& path);
// Everything after the last "/" of a path.
QString fileNameOf(const QString& path);

// The name "Save As" proposes: <folder>/<channel text>_<file name of the source>.
QString saveAsName(const QString& folder, const QString& channelText, const QString& source);

} // namespace imagemanager
