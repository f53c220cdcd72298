/*
 * Converts between stored settings and what the controls show, and checks user input, all as
 * functions without state. Most come in pairs that must stay matched, such as rebootDayIndex()
 * with rebootDayToStore() and languageIndexOf() with languageCode().
 */
#include "localsettings/LocalSettingsLogic.h"

#include <QCoreApplication>

namespace kova::localsettings {

int rebootDayIndex(int stored)
{
    // Both 0 and 8 show index 0, as 8 % 8 is 0.
    return stored >= 0 && stored <= 8 ? stored % 8 : 0;
}

int rebootDayToStore(bool enabled, int comboIndex)
{
    if (!enabled)
        return 0;
    // Index 0 is stored as 8 because 0 already means disabled.
    return comboIndex <= 0 || comboIndex > 7 ? 8 : comboIndex;
}

QTime timeOfDaySeconds(int seconds)
{
    if (seconds < 0 || seconds >= 86400)
        seconds = 0;
    return QTime(seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

int secondsOfTimeEdit(const QTime& time)
{
    // Seconds are dropped: 10:20:45 gives 37200.
    return time.isValid() ? (time.hour() * 60 + time.minute()) * 60 : 0;
}

int languageIndexOf(const QString& code)
{
    if (code.compare(QLatin1String("zh_CN"), Qt::CaseInsensitive) == 0)
        return 0;
    if (code.compare(QLatin1String("en_us"), Qt::CaseInsensitive) == 0)
        return 1;
    return -1;
}

QString languageCode(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("zh_CN");
    case 1:
        return QStringLiteral("en_us");
    default:
        return QString();
    }
}

bool pathFits(const QString& path, int maxBytes)
{
    // The limit counts UTF-8 bytes, not characters.
    return path.toUtf8().size() <= maxBytes;
}

bool snapshotPathFits(const QString& path)
{
    return pathFits(path, kSnapshotPathMaxBytes);
}

uint16_t daysAfterEveryDay(uint16_t days, bool checked)
{
    return checked ? kAllDays : uint16_t(days & ~kEveryDayBit);
}

uint16_t daysAfterWeekDay(uint16_t days, int weekDay, bool checked)
{
    if (weekDay < 1 || weekDay > 7)
        return days;
    if (checked) {
        days = uint16_t(days | dayBit(weekDay));
        // Ticking the last missing day also sets the every-day bit; unticking one day clears it.
        return days == kSevenDays ? kAllDays : days;
    }
    return uint16_t(days & ~dayBit(weekDay) & ~kEveryDayBit);
}

QString userNameProblem(const QString& name)
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("CAccountSettings", text);
    };
    if (name.isEmpty())
        return tr("username is empty!");
    // Code points are counted, so a surrogate pair is one character. The byte limit can strike
    // first: 22 characters of 3 bytes make 66.
    const int characters = name.toUcs4().size();
    if (characters > 31 || name.toUtf8().size() > 63)
        return tr("The user name is too long (at most 31 characters)!");
    if (name == QLatin1String(".") || name == QLatin1String("..") ||
        name.startsWith(QLatin1Char('.')))
        return tr("A user name may not begin with a dot!");
    for (const QChar ch : name) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') ||
            ch.category() == QChar::Other_Control)
            return tr("A user name may not hold \"/\", \"\\\" or control characters!");
    }
    return QString();
}

int streamTabWindow(int liveWindow, int channelCount)
{
    if (channelCount <= 0)
        return -1;
    return liveWindow >= 0 && liveWindow < channelCount ? liveWindow : 0;
}

QVector<QPoint> driveCells(const QVector<int>& boxWidths, int rowWidth, int spacing, int maxPerRow)
{
    QVector<QPoint> cells;
    int row = 0;
    int column = 0;
    int used = 0;
    for (const int width : boxWidths) {
        const int needed = column == 0 ? width : used + spacing + width;
        // A box wider than the row still gets a cell, as the first in a row never wraps. Widths
        // 100, 100, 100 with spacing 10 and row width 220 give (0,0), (1,0), (0,1).
        if (column > 0 && (column >= maxPerRow || needed > rowWidth)) {
            ++row;
            column = 0;
            used = width;
        } else {
            used = needed;
        }
        cells << QPoint(column, row);
        ++column;
    }
    return cells;
}

} // namespace kova::localsettings
