/*
 * Reads "key=value" lines and lays them over a given set of about texts. readAboutLines fetches
 * the raw lines; applyAboutLines touches no file and walks them in order, with the language of the
 * current block as its state, changing its own copy of the texts.
 */
#include "tools/AboutFile.h"

#include "core/Settings.h"

#include <QFile>
#include <QTextStream>

QString aboutFilePath()
{
    return programDir() + QStringLiteral("/AboutSysterm.txt");
}

AboutTexts applyAboutLines(const QStringList& lines, const QString& language, AboutTexts texts)
{
    QString block; // no "language" line yet
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char('='));
        // "Version=" still splits into two parts and so sets an empty text.
        if (parts.size() != 2)
            continue;
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);
        if (key == QLatin1String("language")) {
            block = value;
            continue;
        }
        if (block != language)
            continue;
        if (key == QLatin1String("Copyright"))
            texts.copyright = value;
        else if (key == QLatin1String("CopyrightNum"))
            texts.copyrightInfo = value;
        else if (key == QLatin1String("SysName"))
            texts.systemName = value;
        else if (key == QLatin1String("Version"))
            texts.version = value;
    }
    return texts;
}

bool readAboutLines(const QString& path, QStringList* lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    // Lines are appended, so entries already in the list stay; a failed open leaves the list
    // untouched.
    while (!in.atEnd())
        lines->append(in.readLine());
    return true;
}
