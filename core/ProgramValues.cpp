/*
 * Defines the program-wide values with what they hold until the settings and the login replace
 * them. The strings are built during static initialisation, so initialisers in other source files
 * must not rely on them.
 */
#include "core/ProgramValues.h"

#include <cmath>

QString g_language = QStringLiteral("en_us");
QString g_currentUser = QStringLiteral("admin");
QString g_theme = QStringLiteral("default");
QString g_capturePath;
QString g_mapPicturePath;
int g_wndNum = 4;
bool g_keepWndStatus = false;
bool g_autoModifyIP = false;

bool g_autoLogin = false;
bool g_autoLoginTemp = false;
bool g_saveLogin = false;
int g_testMode = 0;
int g_soundVolume = 0;
int g_volumeEnabled = 0;
int g_playbackSoundVolume = 0;
int g_playbackVolumeEnabled = 0;
bool g_lowConfigMode = false;
bool g_roundRobinRunning = false;
bool g_autoStartRecord = true;
bool g_pictureSavePathAsRecordPath = true;
std::atomic<int> g_deviceTimeRevise{0};
std::atomic<int> g_deviceTimeReviseTime{0};
std::atomic<int> g_rebootDay{0};
std::atomic<int> g_rebootTime{0};

const QString g_arrowButtonNames[4] = {QStringLiteral("ArrowUp"), QStringLiteral("ArrowDown"),
                                       QStringLiteral("ArrowRight"), QStringLiteral("ArrowLeft")};

namespace {
constexpr double kPi = 3.1415926; // the value the direction sectors were made with
}
// About 0.414 and 2.414. A slope of 1, which is 45 degrees, lies between the two and so falls in a
// diagonal sector.
const double g_tanPiOver8 = std::tan(kPi * 0.125);
const double g_tan3PiOver8 = std::tan(kPi * 3.0 * 0.125);
