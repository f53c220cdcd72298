/*
 * Turns a record's numbers into the texts of its row, the name and folder proposed for a copy, and
 * the look of a job's state. The functions keep no state; lengthAndSizeText joins two of the
 * others, and stateLook adds its mark to the finished cell text.
 */
#include "RecordListTexts.h"

#include "core/TimeTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace recordlist {

namespace {

QString tr(const char* text)
{
    // The context must match the one in the translation files, or the English source text is
    // shown.
    return QCoreApplication::translate("CPlaybackRecordList", text);
}

} // namespace

QString typeText(int type)
{
    switch (type) {
    case 0:
        return tr("All");
    case 1:
        return tr("IOAlarm");
    case 2:
        return tr("MotionAlarm");
    case 3:
        return tr("Regular");
    case 5:
        return tr("Manual");
    default:
        return QString();
    }
}

QString timeText(qint64 secondsSince1970)
{
    // The leading :: picks the global timeText; without it the function of the same name in this
    // namespace would hide it.
    return ::timeText(QDateTime::fromSecsSinceEpoch(secondsSince1970),
                      QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
}

QString lengthText(qint64 begin, qint64 end)
{
    // Only the largest whole unit is shown and the rest is cut off: 5400 seconds gives "1Hours".
    const qint64 seconds = qMax<qint64>(0, end - begin);
    if (seconds >= 3600)
        return QString::number(seconds / 3600) + tr("Hours");
    if (seconds >= 60)
        return QString::number(seconds / 60) + tr("Minutes");
    return QString::number(seconds) + tr("Seconds");
}

QString sizeText(qint64 kilobytes)
{
    if (kilobytes < 0)
        return tr("Unknown");
    // Both limits are exclusive: 1024 stays "1024KB" and 1025 becomes "1.0MB".
    if (kilobytes > 1048576)
        return QString::asprintf("%0.1fGB", double(kilobytes) / 1048576.0);
    if (kilobytes > 1024)
        return QString::asprintf("%0.1fMB", double(kilobytes) / 1024.0);
    return QStringLiteral("%1KB").arg(kilobytes);
}

QString lengthAndSizeText(qint64 begin, qint64 end, qint64 kilobytes)
{
    return lengthText(begin, end) + QLatin1Char(',') + sizeText(kilobytes);
}

QString proposedName(int channel, qint64 begin, qint64 end)
{
    const QString format = QStringLiteral("yyyyMMddhhmmss");
    // Channels count from 0 inside the program and from 1 in the name.
    return tr("Channel") + QString::number(channel + 1) + QLatin1Char('_') +
           ::timeText(QDateTime::fromSecsSinceEpoch(begin), format) + QLatin1Char('_') +
           ::timeText(QDateTime::fromSecsSinceEpoch(end), format);
}

QString saveDialogPath(const QString& lastFolder, const QString& fileName,
                       const QString& defaultFolder)
{
    const bool lastUsable = !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir();
    return QDir(lastUsable ? lastFolder : defaultFolder).filePath(fileName);
}

StateLook stateLook(int state, const QString& cellText)
{
    StateLook look;
    if (state == -1) {
        look.fill = StateLook::Failed;
        look.text = cellText + QStringLiteral("(%1)").arg(tr("Failed"));
        return look;
    }
    if (state == -2) {
        look.fill = StateLook::Waiting;
        look.text = cellText + QStringLiteral("(%1)").arg(tr("Waiting"));
        return look;
    }
    look.fill = StateLook::Progress;
    // Values outside the range are clamped, so 1000 and more give a full bar. The percentage is
    // cut to a whole number and appears only above 10 per mille: 10 adds nothing, 11 adds "(1%)".
    look.perMille = qBound(0, state, 1000);
    look.text =
        look.perMille > 10 ? cellText + QStringLiteral("(%1%)").arg(look.perMille / 10) : cellText;
    return look;
}

QRect stateTextRoom(const StateLook& look, const QRect& cell)
{
    // A waiting cell of 100 by 30 gives a text room of 95 by 25 from the same top left corner.
    if (look.fill == StateLook::Waiting)
        return QRect(cell.topLeft(), QSize(cell.width() - kWaitingMarkShortBy,
                                           cell.height() - kWaitingMarkShortBy));
    return cell;
}

QStringList longestLengthCellTexts()
{
    // 1,048,576 KB is the largest size still shown in MB ("1024.0MB"); a size the device
    // gave that its record cannot hold is shown as unknown.
    QStringList texts;
    // The lengths are the last second of each unit: 59 seconds, 59 minutes and, for a full day, 23
    // hours. State 1000 gives the widest percentage, "(100%)". A new unit or state mark needs its
    // longest case here too, or the column may be too narrow.
    for (qint64 seconds : {59, 59 * 60 + 59, 23 * 3600 + 3599})
        for (int state : {-1, -2, 1000})
            for (qint64 kilobytes : {qint64(1048576), qint64(-1)})
                texts << stateLook(state, lengthAndSizeText(0, seconds, kilobytes)).text;
    return texts;
}

} // namespace recordlist
