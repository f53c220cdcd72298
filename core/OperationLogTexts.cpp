/*
 * Turns an operation-log code and the parts of its entry into one readable text in the program's
 * current language. operationLogText() looks the code up in a constant table, translates the
 * phrase it finds and hands both phrase and shape to LogWords::compose(), whose switch decides
 * which parts join the phrase and in what order. Nothing is kept between calls, so the text
 * depends only on the arguments and the installed translations. A new code with a known shape
 * needs just a table row; a new shape needs a case in compose() as well.
 */
#include "OperationLogTexts.h"

#include <QCoreApplication>

using telvo::LogCode;

// Inside a namespace of its own: the unity build joins this file with others.
namespace logtexts {

// How a row's phrase joins the entry's parts. P: "window<n>," for the window n - 1
// (nothing without a window); R: "Success" or "Failed"; D: the device's address;
// A, B: the caller's texts; U: the user; W: the window argument as given.
enum class Shape {
    // Uses none of the entry's parts, so a caller may pass a default LogTextParts.
    Phrase,                   // phrase
    User,                     // U phrase
    Window,                   // P phrase
    Result,                   // phrase R
    WindowResult,             // P phrase R
    WindowSpaceResult,        // P phrase " " R
    WindowDevice,             // P phrase (D)
    WindowDeviceResult,       // P phrase (D) R
    WindowDeviceResultReason, // P phrase (D) R (A)
    WindowNameResult,         // P phrase (A) "," R
    // Both texts come from the caller, A being the old value and B the new one.
    WindowFromToResult,       // P phrase ("farm " A " to " B) R
    Name,                     // phrase (A)
    AddressChange,            // P phrase (A " -> " B) R, or P phrase (D B) R without A
    CloudAdd,                 // P phrase (A) "Success", or phrase (A) R (B) when it failed
    Capture,                  // P phrase R, and (B) when it failed
    PlaybackAudio,            // phrase W "," A "audio"
    // Here the window argument carries a count, not an index, so it is printed without adding 1.
    WindowCount,              // phrase W "Window"
    FloatingWindow,           // P phrase ("Wnd_" W)
    // The two windows arrive as texts in A and B; the window argument plays no part.
    WindowPair,               // phrase ("window" A "and" "window" B)
    // Decided by the flag part, not by the result.
    OpenClose,                // "Open" or "Close", phrase
};

// One table entry: what to look for, how to build the text, and which words to use.
struct Row
{
    // The search key. The first row holding it decides, so a second row with the same code would
    // never be reached.
    LogCode code;
    Shape shape;
    // The untranslated source text, which is also the key for the translation lookup. It points to
    // a string literal, so nothing has to be freed and the pointer stays valid for the whole run.
    const char* phrase;
};

// QT_TRANSLATE_NOOP only marks a phrase for the translation tools and leaves the literal as it is;
// the translation happens at lookup time. The context named here has to stay the one LogWords
// declares, or the phrase would no longer be found in the translations. Spaces at the ends of a
// phrase count: "Connect device " separates itself from the bracket that follows, and the tool
// windows' phrases begin with a space because "Open" or "Close" is put directly before them.
// Changing even a space changes the translation key.
const Row kRows[] = {
    {LogCode::ClientLogin, Shape::User, QT_TRANSLATE_NOOP("CClient", "Login to this client")},
    {LogCode::ClientLogout, Shape::User, QT_TRANSLATE_NOOP("CClient", "Logout to this client")},
    {LogCode::ClientMinimized, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "The client system is min")},
    {LogCode::ClientShown, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "show the client system")},
    {LogCode::DeviceConnected, Shape::WindowDeviceResult,
     QT_TRANSLATE_NOOP("CClient", "Connect device ")},
    {LogCode::DeviceConnectFailed, Shape::WindowDeviceResultReason,
     QT_TRANSLATE_NOOP("CClient", "Connect device ")},
    {LogCode::ClientRestart, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Reboot this client!")},
    {LogCode::DeviceManagerOpened, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Open device manager widget")},
    {LogCode::DeviceAdded, Shape::WindowNameResult, QT_TRANSLATE_NOOP("CClient", "add device")},
    {LogCode::DeviceDeleted, Shape::WindowNameResult,
     QT_TRANSLATE_NOOP("CClient", "delete device")},
    {LogCode::AllDevicesAdded, Shape::Result, QT_TRANSLATE_NOOP("CClient", "add all devices")},
    {LogCode::AllDevicesDeleted, Shape::Result, QT_TRANSLATE_NOOP("CClient", "delete all devices")},
    {LogCode::DeviceIpModified, Shape::AddressChange,
     QT_TRANSLATE_NOOP("CClient", "Modify device ip")},
    {LogCode::DeviceNameModified, Shape::WindowFromToResult,
     QT_TRANSLATE_NOOP("CClient", "Modify device name")},
    {LogCode::DeviceUserModified, Shape::WindowFromToResult,
     QT_TRANSLATE_NOOP("CClient", "Modify device user name")},
    {LogCode::DevicePasswordModified, Shape::WindowResult,
     QT_TRANSLATE_NOOP("CClient", "Modify device pass")},
    {LogCode::DeviceAddedByCloud, Shape::CloudAdd,
     QT_TRANSLATE_NOOP("CClient", "add device by cloud")},
    {LogCode::DeviceManagerClosed, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Close device manager widget")},
    {LogCode::PictureCaught, Shape::Capture, QT_TRANSLATE_NOOP("CClient", "catch picture")},
    {LogCode::PlaybackOpened, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Open the playback widget")},
    {LogCode::PlayDateChanged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Changed the play date")},
    {LogCode::PlayChannelChanged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Changed play channel")},
    {LogCode::PlaybackFileOperated, Shape::Name,
     QT_TRANSLATE_NOOP("CClient", "Operate Playback file!")},
    {LogCode::PlayFileBackedUp, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Backup the play file!")},
    {LogCode::PlayFileConverted, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Backup the h264 play file to avi file!")},
    {LogCode::PlaybackAudio, Shape::PlaybackAudio,
     QT_TRANSLATE_NOOP("CClient", "playback channel")},
    {LogCode::PlaybackClosed, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Close the playback widget")},
    {LogCode::WindowCountChanged, Shape::WindowCount,
     QT_TRANSLATE_NOOP("CClient", "Changed the window num be ")},
    {LogCode::DisplayByOne, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Turns the display by one")},
    {LogCode::DisplayByFour, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Turns the display by four")},
    {LogCode::WindowFloated, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Floating wnd")},
    {LogCode::ConfigOpened, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Open the config widget")},
    {LogCode::SystemConfigChanged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Changed the system config")},
    {LogCode::RecordSettingChanged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Changed the record setting")},
    {LogCode::StreamSettingChanged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Changed the stream setting")},
    {LogCode::AlarmSettingChanged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Changed the alarm setting")},
    {LogCode::AccountAdded, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Add account")},
    {LogCode::AccountModified, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Modify account info")},
    {LogCode::AccountDeleted, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Delete account")},
    {LogCode::AccountRightModified, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Modify account right")},
    {LogCode::ConfigClosed, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Close the config widget")},
    {LogCode::AllRecordingStarted, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Start record of all devices")},
    {LogCode::AllRecordingStopped, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Stop record of all devices")},
    {LogCode::AutoBuildNetStarted, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Start auto build net")},
    {LogCode::WindowProportionChanged, Shape::Window,
     QT_TRANSLATE_NOOP("CClient", "Changed wnd proportion info")},
    {LogCode::PreviewMainStream, Shape::WindowSpaceResult,
     QT_TRANSLATE_NOOP("CClient", "start preview by main stream")},
    {LogCode::PreviewSubStream, Shape::WindowSpaceResult,
     QT_TRANSLATE_NOOP("CClient", "start preview by sub stream")},
    {LogCode::PreviewStopped, Shape::Window, QT_TRANSLATE_NOOP("CClient", "stop preview")},
    {LogCode::RecordStarted, Shape::Window, QT_TRANSLATE_NOOP("CClient", "start record")},
    {LogCode::RecordStopped, Shape::Window, QT_TRANSLATE_NOOP("CClient", "stop record")},
    {LogCode::SoundOpened, Shape::Window, QT_TRANSLATE_NOOP("CClient", "open sound")},
    {LogCode::SoundClosed, Shape::Window, QT_TRANSLATE_NOOP("CClient", "close sound")},
    {LogCode::TalkStarted, Shape::Window, QT_TRANSLATE_NOOP("CClient", "start talk")},
    {LogCode::TalkStopped, Shape::Window, QT_TRANSLATE_NOOP("CClient", "stop talk")},
    {LogCode::PtzOperated, Shape::Window, QT_TRANSLATE_NOOP("CClient", "ptz operation")},
    {LogCode::VideoColorChanged, Shape::Window,
     QT_TRANSLATE_NOOP("CClient", "changed video color")},
    {LogCode::DeviceTimeUpdated, Shape::Window, QT_TRANSLATE_NOOP("CClient", "update device time")},
    {LogCode::DeviceRebooted, Shape::Window, QT_TRANSLATE_NOOP("CClient", "reboot device")},
    {LogCode::DeviceUpgraded, Shape::WindowDevice, QT_TRANSLATE_NOOP("CClient", "device update")},
    {LogCode::DeviceIpConfigOpened, Shape::WindowDevice,
     QT_TRANSLATE_NOOP("CClient", "modify device ip")},
    {LogCode::DeviceConfigOpened, Shape::WindowDevice,
     QT_TRANSLATE_NOOP("CClient", "open device config")},
    {LogCode::WindowFloatSet, Shape::Window,
     QT_TRANSLATE_NOOP("CClient", "set the wnd floating property")},
    {LogCode::FloatingWindowClosed, Shape::FloatingWindow,
     QT_TRANSLATE_NOOP("CClient", "Close current floating wnd!")},
    {LogCode::FloatingWindowsRearranged, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Rearrange floating wnds")},
    {LogCode::FloatingWindowsClosed, Shape::Phrase,
     QT_TRANSLATE_NOOP("CClient", "Close all floating wnds")},
    {LogCode::MainWindowShown, Shape::Phrase, QT_TRANSLATE_NOOP("CClient", "Show main wnd")},
    {LogCode::WindowDevicesExchanged, Shape::WindowPair,
     QT_TRANSLATE_NOOP("CClient", "Changed wnd by devices")},
    {LogCode::ImageManagerWindow, Shape::OpenClose,
     QT_TRANSLATE_NOOP("CClient", " Image Manager Widget")},
    {LogCode::DigitalMapWindow, Shape::OpenClose,
     QT_TRANSLATE_NOOP("CClient", " Digital Map Widget")},
    {LogCode::ClientLogWindow, Shape::OpenClose,
     QT_TRANSLATE_NOOP("CClient", " Client Log Widget")},
    {LogCode::DeviceUpgradeWindow, Shape::OpenClose,
     QT_TRANSLATE_NOOP("CClient", " Device Upgrade Widget")},
    {LogCode::AboutSystemWindow, Shape::OpenClose,
     QT_TRANSLATE_NOOP("CClient", " About System Widget")},
};

// Adds the brackets even around an empty text, so a part the caller left out shows as "()".
QString inParens(const QString& inner)
{
    return QLatin1Char('(') + inner + QLatin1Char(')');
}

// The words the shapes add, in the client's translation context.
class LogWords
{
    // Supplies a static tr() bound to this context without making the class a QObject. The macro
    // ends in a private section, which is why the public label has to follow it.
    Q_DECLARE_TR_FUNCTIONS(CClient)

public:
    static QString compose(Shape shape, const QString& phrase, const LogTextParts& x);
};

// Builds the text for one shape. The phrase must already be translated; only the joining words are
// translated here. The common pieces are prepared first for all shapes, and each case then picks
// the ones it needs, so a missing part shows up as an empty or default piece and not as an error.
QString LogWords::compose(Shape shape, const QString& phrase, const LogTextParts& x)
{
    // Windows count from 0 in the program and from 1 in the log: window 0 gives "window1,", and -1
    // gives no prefix at all.
    const QString p =
        x.window >= 0 ? tr("window") + QString::number(x.window + 1) + QLatin1Char(',') : QString();
    // Only exactly 1 is a success; the default 0 and negative codes read as failed.
    const QString r = x.result == 1 ? tr("Success") : tr("Failed");
    const QString d = x.deviceAddress;
    // The number as passed in, without the 1 added for the prefix, so a window of -1 would print
    // as "-1".
    const QString w = QString::number(x.window);
    // Parts are joined without a gap unless the case adds one, so any other space has to come from
    // the phrase itself.
    switch (shape) {
    case Shape::Phrase:
        return phrase;
    case Shape::User:
        return x.user + phrase;
    case Shape::Window:
        return p + phrase;
    case Shape::Result:
        return phrase + r;
    case Shape::WindowResult:
        return p + phrase + r;
    // For window 2 and result 1 this gives "window3,stop"-style prefixes followed by the phrase,
    // one space and the result, as in "window3,start preview by main stream Success".
    case Shape::WindowSpaceResult:
        return p + phrase + QLatin1Char(' ') + r;
    case Shape::WindowDevice:
        return p + phrase + inParens(d);
    case Shape::WindowDeviceResult:
        return p + phrase + inParens(d) + r;
    // The result word still follows the result part: the code for a failed connection does not
    // force "Failed", so the caller must not pass 1 with it.
    case Shape::WindowDeviceResultReason:
        return p + phrase + inParens(d) + r + inParens(x.a);
    // Window 0, A "Gate" and result 1 give "window1,add device(Gate),Success".
    case Shape::WindowNameResult:
        return p + phrase + inParens(x.a) + QLatin1Char(',') + r;
    case Shape::WindowFromToResult:
        return p + phrase + inParens(tr("farm ") + x.a + tr(" to ") + x.b) + r;
    case Shape::Name:
        return phrase + inParens(x.a);
    // Window 0, A "old", B "new" and result 1 give "window1,Modify device ip(old -> new)Success".
    // The arrow is the same in every language.
    case Shape::AddressChange:
        // The address dialog passes the old address: by the time the answer is
        // logged the device record already holds the new one.
        if (!x.a.isEmpty())
            return p + phrase + inParens(x.a + QStringLiteral(" -> ") + x.b) + r;
        return p + phrase + inParens(d + x.b) + r;
    case Shape::CloudAdd:
        // The two outcomes differ in more than the result word. With window 0 and A "Gate",
        // success gives "window1,add device by cloud(Gate)Success"; a failure with B "timeout"
        // drops the window prefix and gives "add device by cloud(Gate)Failed(timeout)".
        if (x.result == 1)
            return p + phrase + inParens(x.a) + tr("Success");
        return phrase + inParens(x.a) + r + inParens(x.b);
    case Shape::Capture:
        // B is the reason and is shown only on failure; on success it is ignored even when it is
        // filled.
        return x.result == 1 ? p + phrase + r : p + phrase + r + inParens(x.b);
    case Shape::PlaybackAudio:
        // A is placed directly before the word for audio, so it carries any space needed between
        // them.
        return phrase + w + QLatin1Char(',') + x.a + tr("audio");
    case Shape::WindowCount:
        // A window argument of 16 gives "Changed the window num be 16Window".
        return phrase + w + tr("Window");
    case Shape::FloatingWindow:
        // The same window appears twice with different numbers: window 2 gives the prefix
        // "window3," and the name "Wnd_2".
        return p + phrase + inParens(QStringLiteral("Wnd_") + w);
    case Shape::WindowPair:
        // Nothing is added to the numbers here, so the caller passes them in A and B as they are
        // to be read.
        return phrase + inParens(tr("window") + x.a + tr("and") + tr("window") + x.b);
    case Shape::OpenClose:
        // The flag's default of -1 counts as closed: flag 1 gives "Open Image Manager Widget", and
        // 0 or -1 gives "Close Image Manager Widget".
        return (x.flag >= 1 ? tr("Open") : tr("Close")) + phrase;
    }
    // Reached only by a shape value without a case above.
    return QString();
}

} // namespace logtexts

// Searches the table from top to bottom; with so few rows no index is needed. The phrase is
// translated on each call, so a translator installed later applies to the next entry.
QString operationLogText(LogCode code, const LogTextParts& parts)
{
    using namespace logtexts;
    for (const Row& row : kRows) {
        if (row.code == code)
            return LogWords::compose(row.shape, LogWords::tr(row.phrase), parts);
    }
    // An unlisted code is no error: the caller gets an empty text and can tell from it that there
    // is nothing to show.
    return QString();
}
