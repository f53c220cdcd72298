#pragma once

#include <QPoint>
#include <QString>
#include <QTime>
#include <QVector>

#include <cstdint>

// The arithmetic of the local settings pages, apart from their widgets.
namespace kova::localsettings {

// ---- System Environment ----

// Local/reboot: 0 off, 1..7 Monday..Sunday, 8 every day. The day combo lists "Every day"
// first, then Monday..Sunday.
inline bool rebootEnabled(int stored)
{
    return stored != 0;
}
int rebootDayIndex(int stored);                     // stored modulo 8 (0 for values outside 0..8)
int rebootDayToStore(bool enabled, int comboIndex); // 0 when off; index 0 stored as 8
// Seconds after midnight shown in an "H:mm" time edit, and back (seconds dropped).
QTime timeOfDaySeconds(int seconds);
int secondsOfTimeEdit(const QTime& time);
// GUI/language: "zh_CN" is index 0, "en_us" index 1 (any case); -1 for other codes.
int languageIndexOf(const QString& code);
QString languageCode(int index); // "zh_CN", "en_us"; empty for other indexes
// Whether a path is kept whole in at most `maxBytes` bytes of UTF-8, the library's form
// of a path: a cut path names another file or folder.
bool pathFits(const QString& path, int maxBytes);
// A snapshot folder leaves room for a file name: at most this many bytes of UTF-8.
constexpr int kSnapshotPathMaxBytes = 200;
bool snapshotPathFits(const QString& path);

// ---- Stream Channel ----

// The window whose channel the Stream Channel tab shows when the dialog opens: the live
// grid's current window when a device plays there (it is below the channel count), else
// the first channel; -1 when there is no channel at all.
int streamTabWindow(int liveWindow, int channelCount);

// ---- Record drives ----

// The cell (x: column, y: row) of each record drive's box, in the order given: row by
// row, as many boxes a row as fit `rowWidth` with `spacing` between them, at most
// `maxPerRow`, and at least one (a box wider than the row gets a row of its own).
QVector<QPoint> driveCells(const QVector<int>& boxWidths, int rowWidth, int spacing, int maxPerRow);

// ---- Record plans ----

constexpr uint16_t kEveryDayBit = 0x01;
constexpr uint16_t kAllDays = 255;
constexpr uint16_t kSevenDays = 254;
// Bit of a week day, 1 Monday .. 7 Sunday: 0x02 .. 0x80.
inline uint16_t dayBit(int weekDay)
{
    return uint16_t(1u << weekDay);
}
// "Every Day" checked: every bit; unchecked: only bit 0 cleared.
uint16_t daysAfterEveryDay(uint16_t days, bool checked);
// A week day checked: its bit; all seven days make 255. Unchecked: its bit and bit 0 cleared.
uint16_t daysAfterWeekDay(uint16_t days, int weekDay, bool checked);
// A span is accepted when its begin is not later than its end.
inline bool spanAccepted(int beginSeconds, int endSeconds)
{
    return beginSeconds <= endSeconds;
}

// ---- Accounts ----

// What is wrong with a new user name; empty when it may be used. A user name names the
// user's folder of the program: 1 to 31 characters, at most 63 bytes of UTF-8, no "/" or
// "\", no control characters, not "." or "..", no leading dot.
QString userNameProblem(const QString& name);

} // namespace kova::localsettings
