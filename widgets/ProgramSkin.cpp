/*
 * Sets the application's font, the skin's search path and the style sheet, in that order.
 */
#include "widgets/ProgramSkin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>

namespace kova {

bool applySkin(const QString& folder)
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    QApplication::setFont(font);

    // Comes before the style sheet, whose "skin:" images are found through it.
    QDir::setSearchPaths(QStringLiteral("skin"), {folder});
    QFile file(folder + QStringLiteral("/style.ss"));
    const bool read = file.open(QIODevice::ReadOnly);
    qApp->setStyleSheet(read ? QString::fromLatin1(file.readAll()) : QString());
    return read;
}

} // namespace kova
