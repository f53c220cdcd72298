/*
 * Turns login states and upgrade codes into translated texts and tells whether a path names a file
 * acceptable for an upgrade. Upgrade codes are looked up in kUpgradeTexts, with one common text
 * for the rest, while login states go to loginStateText. The table holds untranslated texts that
 * pass through tr at each call, so they follow the translator installed at that moment.
 */
#include "tools/DeviceUpgradeTexts.h"

#include "core/ClientTexts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace deviceupgrade {

namespace {

struct CodeText
{
    int code;
    const char* text;
};

const CodeText kUpgradeTexts[] = {
    {-11811, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Invalid wifi drive")},
    {-11810, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Invalid version")},
    {-11809, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Invalid compalible")},
    {-11808, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Invalid vendor")},
    {-11807, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Invalid hardware")},
    {-11806, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Update part fail")},
    {-11805, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Invalid Format")},
    {-11804, QT_TRANSLATE_NOOP("CDeviceUpgrade", "No enough Memory")},
    {-10008, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Open file error")},
    {-2, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Device is not existing")},
    {-1, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Device is not connected")},
    {1, QT_TRANSLATE_NOOP("CDeviceUpgrade", "Success")},
};

// The reason of any code the table above does not list.
const char* const kUnknownUpgradeError = QT_TRANSLATE_NOOP("CDeviceUpgrade", "Unkown error");

// The context must be the one used in the QT_TRANSLATE_NOOP entries, or the texts would come back
// untranslated.
QString tr(const char* text)
{
    return QCoreApplication::translate("CDeviceUpgrade", text);
}

template <size_t N> QString lookUp(const CodeText (&table)[N], int code, const char* otherwise)
{
    for (const CodeText& entry : table) {
        if (entry.code == code)
            return tr(entry.text);
    }
    return tr(otherwise);
}

} // namespace

QString loginTextAtLoad(int state)
{
    return loginStateText(state, LoginTextTable::WindowMessage);
}

QString loginTextOnUpdate(int state)
{
    // This state gets its own text on an update only; loginTextAtLoad hands it to the common
    // table.
    if (state == -4)
        return QCoreApplication::translate("CClient", "Login Timeout");
    return loginTextAtLoad(state);
}

QString upgradeErrorText(int code)
{
    return lookUp(kUpgradeTexts, code, kUnknownUpgradeError);
}

QStringList upgradeErrorTexts()
{
    QStringList texts;
    for (const CodeText& entry : kUpgradeTexts)
        texts.append(tr(entry.text));
    texts.append(tr(kUnknownUpgradeError));
    return texts;
}

bool isUpgradeFile(const QString& path, const QString& programDir)
{
    if (path.isEmpty() || path == programDir)
        return false;
    const QFileInfo info(path);
    // The part after the last dot, in lower case, so "fw.1.ZIP" counts as "zip".
    const QString suffix = info.suffix().toLower();
    return info.isFile() && info.isReadable() &&
           (suffix == QLatin1String("bin") || suffix == QLatin1String("zip"));
}

} // namespace deviceupgrade
