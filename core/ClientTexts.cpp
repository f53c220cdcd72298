/*
 * Maps numeric codes to display texts and converts strings to and from fixed byte fields. The
 * texts are looked up in the "CClient" translation context at each call, so a result follows the
 * translators installed at that moment. Codes outside a table give an empty string or a general
 * error text, depending on the function. Nothing here keeps changing state: the tables are
 * constant, and the functions depend on their arguments and the installed translations.
 */
#include "ClientTexts.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// A text of the tables below, marked there with QT_TRANSLATE_NOOP.
QString translated(const char* text)
{
    // The lookup goes by the source text itself, and that text comes back unchanged when no
    // translation is found.
    return QCoreApplication::translate("CClient", text);
}

// Holds the untranslated source text, because the table is built once while the language may be
// chosen later.
struct AlarmKind
{
    const char* text;
    const char* soundFile;
};

// Index = the library's alarm kind.
const AlarmKind kAlarmKinds[kAlarmKindCount] = {
    {QT_TRANSLATE_NOOP("CClient", "Video Loss"), "loss.wav"},
    {QT_TRANSLATE_NOOP("CClient", "Sensor"), "io.wav"},
    {QT_TRANSLATE_NOOP("CClient", "Motion Detect"), "motion.wav"},
    {QT_TRANSLATE_NOOP("CClient", "Video Analyse"), "analyse.wav"},
    {QT_TRANSLATE_NOOP("CClient", "Video Blind"), "blind.wav"},
    {QT_TRANSLATE_NOOP("CClient", "Disk Full"), "diskfull.wav"},
    {QT_TRANSLATE_NOOP("CClient", "Disk Error"), "diskerror.wav"},
};

// The position is the right's number, so a new name belongs at the end; inserting one would shift
// the names after it. Each string is also its translation key, so a changed spelling no longer
// matches existing translations.
const char* const kRightNames[] = {
    QT_TRANSLATE_NOOP("CClient", "MonitorProj"),  QT_TRANSLATE_NOOP("CClient", "Playback"),
    QT_TRANSLATE_NOOP("CClient", "PTZ"),          QT_TRANSLATE_NOOP("CClient", "DeviceManger"),
    QT_TRANSLATE_NOOP("CClient", "AlarmLink"),    QT_TRANSLATE_NOOP("CClient", "AutoBulidNet"),
    QT_TRANSLATE_NOOP("CClient", "DeviceConfig"), QT_TRANSLATE_NOOP("CClient", "ModifyIP"),
    QT_TRANSLATE_NOOP("CClient", "CatchPicture"), QT_TRANSLATE_NOOP("CClient", "StreamSetting"),
    QT_TRANSLATE_NOOP("CClient", "Color"),        QT_TRANSLATE_NOOP("CClient", "Record"),
    QT_TRANSLATE_NOOP("CClient", "Audio"),        QT_TRANSLATE_NOOP("CClient", "RoundRobin"),
};

} // namespace

QString clientErrorText(int code)
{
    switch (code) {
    case 1:
        return QCoreApplication::translate("CClient", "Success");
    case 0:
        // Empty and not an error text: clientResultText puts its own word in this place.
        return QString();
    case -1:
        return QCoreApplication::translate("CClient", "Invalid Param");
    case -2:
        return QCoreApplication::translate("CClient", "Device Not Exist");
    case -3:
        return QCoreApplication::translate("CClient", "Offline");
    case -4:
        return QCoreApplication::translate("CClient", "Timeout");
    case -5:
        return QCoreApplication::translate("CClient", "Connect Server Error!");
    case -6:
        return QCoreApplication::translate("CClient", "Group Not Exist");
    case -7:
        return QCoreApplication::translate("CClient", "Invalid Password");
    case -8:
        return QCoreApplication::translate("CClient", "User Not Exist");
    case -10:
        return QCoreApplication::translate("CClient", "Open Channel Failed!");
    case -12:
        return QCoreApplication::translate("CClient", "Device Name Is Exist");
    case -25:
        return QCoreApplication::translate("CClient", "Function is not supported");
    case -27:
        return QCoreApplication::translate("CClient", "User is Locked");
    case -28:
        return QCoreApplication::translate("CClient", "In BlackList");
    case -100:
        // Two separate lookups joined by a comma, so "Success" shares its translation with code 1.
        return QCoreApplication::translate("CClient", "Success") + QLatin1Char(',') +
               QCoreApplication::translate("CClient", "Take effect affter reboot device");
    default:
        // Also reached by gaps in the numbering, such as -9 or -11.
        return QCoreApplication::translate("CClient", "Unknow Error");
    }
}

QString clientResultText(int code)
{
    // Only 0 is replaced. An unlisted code still gets the general error text, and -3 still gives
    // "Offline".
    return code == 0 ? QCoreApplication::translate("CClient", "Failed") : clientErrorText(code);
}

// The table matters only for 0, -4 and unlisted states; the others read the same everywhere. For
// example, -4 is "Login Timeout" for DeviceStatus but "UnknownError" for ChangedWindow.
QString loginStateText(int state, LoginTextTable table)
{
    switch (state) {
    case 1:
        return QCoreApplication::translate("CClient", "Logined");
    case 0:
        return table == LoginTextTable::WindowMessage
                   ? QCoreApplication::translate("CClient", "UnknownError")
                   : QString();
    case -3:
        return QCoreApplication::translate("CClient", "Not Find");
    case -4:
        return (table == LoginTextTable::DeviceStatus || table == LoginTextTable::RoundRobin)
                   ? QCoreApplication::translate("CClient", "Login Timeout")
                   : QCoreApplication::translate("CClient", "UnknownError");
    case -7:
        return QCoreApplication::translate("CClient", "Password Error");
    case -8:
        return QCoreApplication::translate("CClient", "User Error");
    case -15:
        return QCoreApplication::translate("CClient", "Permission Denied");
    case -27:
        return QCoreApplication::translate("CClient", "User Locked");
    case -28:
        return QCoreApplication::translate("CClient", "User is in blacklit");
    default:
        // Round robin leaves an unlisted state blank where the other tables report an unknown
        // error.
        return table == LoginTextTable::RoundRobin
                   ? QString()
                   : QCoreApplication::translate("CClient", "UnknownError");
    }
}

bool isAlarmKind(int kind)
{
    // Guards the index into kAlarmKinds. That array is sized by kAlarmKindCount, so raising the
    // count without adding a row would let a kind through whose text and sound file are null
    // pointers.
    return kind >= 0 && kind < kAlarmKindCount;
}

QString alarmKindText(int kind)
{
    return isAlarmKind(kind) ? translated(kAlarmKinds[kind].text) : QString();
}

QString alarmSoundFile(int kind)
{
    return isAlarmKind(kind) ? QString::fromLatin1(kAlarmKinds[kind].soundFile) : QString();
}

QString alarmLogText(int kind, bool begins)
{
    // Checked first, since the empty kind text would otherwise still be joined to "Happening" or
    // "Stop".
    if (!isAlarmKind(kind))
        return QString();
    if (begins)
        return alarmKindText(kind) + QLatin1Char(' ') +
               QCoreApplication::translate("CClient", "Happening");
    return QCoreApplication::translate("CClient", "Stop") + QLatin1Char(' ') + alarmKindText(kind);
}

QString rightNameText(int right)
{
    // Taken from the array, so the accepted range grows with the list of names.
    const int count = int(sizeof(kRightNames) / sizeof(kRightNames[0]));
    return (right >= 0 && right < count) ? translated(kRightNames[right]) : QString();
}

QString networkQualityText(int delayMs)
{
    // Has to precede the general negative test, which would turn -2 into "Failed".
    if (delayMs == -2)
        return QCoreApplication::translate("CClient", "TimeOut");
    if (delayMs < 0)
        return QCoreApplication::translate("CClient", "Failed");
    if (delayMs == 0)
        return QCoreApplication::translate("CClient", "Very Good");
    // Upper limits are exclusive: 99 is "Good", 100 and 499 are "SoSo", 500 is "Bad".
    if (delayMs < 100)
        return QCoreApplication::translate("CClient", "Good");
    if (delayMs < 500)
        return QCoreApplication::translate("CClient", "SoSo");
    return QCoreApplication::translate("CClient", "Bad");
}

QString libraryText(const char* text, int maxBytes)
{
    if (!text || maxBytes <= 0)
        return QString();
    // Counts up to maxBytes instead of using strlen, because a completely filled field may have no
    // terminating zero.
    int n = 0;
    while (n < maxBytes && text[n] != '\0')
        ++n;
    return QString::fromUtf8(text, n);
}

void copyTextField(char* field, int size, const QString& text)
{
    if (!field || size <= 0)
        return;
    // Clears the whole field first, which supplies the terminating zero and leaves no remains of a
    // longer earlier text.
    std::memset(field, 0, size_t(size));
    const QByteArray bytes = text.toUtf8();
    int n = qMin(bytes.size(), size - 1);
    // Never end inside a multi-byte character: step back over continuation bytes
    // (10xxxxxx) to the lead byte of the character that would be cut.
    if (n < bytes.size()) {
        // With "aé" (bytes 61 C3 A9) and a size of 3, n starts at 2. Byte 2 is a continuation
        // byte, so n drops to 1, where C3 is a lead byte, and only "a" is copied.
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(field, bytes.constData(), size_t(n));
}

QString serialOfDeviceKey(const QString& key)
{
    // The first underscore decides: "A1_B2_C3" gives "A1". A key without one is returned whole,
    // and a key that starts with one gives an empty serial.
    const int underscore = key.indexOf(QLatin1Char('_'));
    return underscore < 0 ? key : key.left(underscore);
}
