#pragma once

#include <QString>
#include <QStringList>

// The device upgrade dialog's fixed texts and its file rule (translation context
// "CDeviceUpgrade", the login states excepted).
namespace deviceupgrade {

// A device's login state as the rows show it when they are loaded, and after a state
// change; the two differ only for -4. The texts are the play windows' (loginStateText,
// context "CClient").
QString loginTextAtLoad(int state);
QString loginTextOnUpdate(int state);

// The reason of an upgrade's end (result code of the library's final report).
QString upgradeErrorText(int code);

// Every reason upgradeErrorText() can give, the one for an unknown code included.
QStringList upgradeErrorTexts();

// Whether the path names a firmware file the dialog may hand on: an existing, readable
// regular file ending in ".bin" or ".zip" that is not the program directory.
bool isUpgradeFile(const QString& path, const QString& programDir);

} // namespace deviceupgrade
