#pragma once

#include <QString>
#include <QStringList>

// The about box's texts and the file AboutSysterm.txt beside the programs that
// overrides them per GUI language:
//
//     language=en_us
//     SysName=KOVA
//     Version=KOVA_V1.0
//     Copyright=Copyright
//     CopyrightNum=(C) 2026 The KOVA developers
//
// "language" opens a block; the other four keys count only inside a block of the
// current language (before any "language" line: only for an empty language). Keys are
// compared exactly; a line without exactly one "=" is skipped; later lines win.
struct AboutTexts
{
    QString systemName;
    QString version;
    QString copyright;
    QString copyrightInfo;
};

QString aboutFilePath(); // <programDir>/AboutSysterm.txt

// The texts after the file's lines, starting from `texts`.
AboutTexts applyAboutLines(const QStringList& lines, const QString& language, AboutTexts texts);

// Reads the file's lines (locale encoding, line breaks removed); false when it cannot
// be opened.
bool readAboutLines(const QString& path, QStringList* lines);
