// The library's event callback: each (type, subtype, arguments) fed through the real
// callback on a library-like thread reaches the GUI thread as the expected CClient
// signals, with their arguments in order; null or unknown inputs produce nothing.
#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"

#include <QtTest>

#include <cstring>
#include <thread>

namespace {

// One event as the library would send it.
struct EventSpec
{
    int type = 0;
    int subtype = 0;
    long device = 0;
    int window = 0;
    int value = 0;
    // The kind decides what fire() passes as the data pointer: null, the address of a private copy
    // of data, or the number dataInt cast to a pointer. The last form must not be dereferenced by
    // the callback.
    enum DataKind { NullData, Bytes, Int } dataKind = NullData;
    QByteArray data; // Bytes: what data points to (a text gets its zero)
    intptr_t dataInt = 0;
    QByteArray data2Text; // non-empty: data2 points to this text
    // Used while data2Text is empty; otherwise the address of that text takes its place.
    intptr_t data2 = 0;
    int extra = 0;
    bool nullUser = false;
    // With this set, fire() passes device and window as the two position values and ignores the
    // other fields except nullUser.
    bool playbackPosition = false; // the playback position callback instead
};

// One expected signal: its name and arguments; an invalid QVariant matches anything.
struct Expect
{
    QByteArray name;
    QVariantList args;
};
using Expects = QList<Expect>;

// Records every CClient signal as it is delivered, with the thread it arrives on.
// It connects like QSignalSpy does, but with the automatic kind, so a signal emitted on
// another thread arrives queued, as in the program.
class SignalLog : public QObject
{
public:
    struct Entry
    {
        QByteArray name;
        QVariantList args;
        // The thread that ran the delivery, not the one that emitted. The test compares it with
        // the GUI thread to prove that the call was queued across.
        QThread* thread;
    };

    // Connects by method index to slot numbers that no meta object declares, so one receiver can
    // take signals of differing signatures. The connections deliver to the thread this object
    // lives in, so it has to be created on the GUI thread.
    explicit SignalLog(CClient* client)
    {
        const QMetaObject* meta = client->metaObject();
        // Starting at methodOffset() leaves out inherited signals such as QObject::destroyed,
        // which would otherwise show up as unexpected entries.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // The position in m_methods doubles as the slot number, so the method must be appended
            // in step with its connection.
            const int slot = m_methods.size();
            m_methods << method;
            // The class has no Q_OBJECT, so staticMetaObject is QObject's and its method count is
            // the first free index. Slot 3 is connected as methodCount() + 3 and comes back as 3
            // once the base call in qt_metacall has subtracted its own methods. Queued delivery
            // also needs the signal's argument types to be known to the meta type system.
            QMetaObject::connect(client, i, this, staticMetaObject.methodCount() + slot,
                                 Qt::AutoConnection);
        }
    }

    // Stands in for the code moc would generate: Qt calls it for each delivery with the connected
    // index and the argument array.
    int qt_metacall(QMetaObject::Call call, int id, void** a) override
    {
        // The base class handles its own methods and returns a negative id for them; otherwise it
        // returns the id reduced by its method count, which is then an index into m_methods.
        id = QObject::qt_metacall(call, id, a);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < m_methods.size()) {
            const QMetaMethod& method = m_methods.at(id);
            Entry entry{method.name(), {}, QThread::currentThread()};
            // a[0] is the place for a return value, so argument i is at a[i + 1]. QVariant copies
            // the value, which matters because the array is gone after the delivery.
            for (int i = 0; i < method.parameterCount(); ++i)
                entry.args << QVariant(method.parameterType(i), a[i + 1]);
            entries << entry;
        }
        // A negative id tells the caller that the call has been handled.
        return -1;
    }

    QList<Entry> entries;

private:
    // Filled in the constructor and left unchanged after it, because the connected slot numbers
    // are indexes into this list.
    QList<QMetaMethod> m_methods;
};

// Gives the memory image of the two record structs and an empty array for other types. Callers use
// the empty result as the sign that the value is not a record.
QByteArray rawBytes(const QVariant& v)
{
    const int type = v.userType();
    if (type == qMetaTypeId<Telvo_LanDeviceInfo>())
        return QByteArray(static_cast<const char*>(v.constData()), sizeof(Telvo_LanDeviceInfo));
    if (type == qMetaTypeId<Telvo_LogInfo>())
        return QByteArray(static_cast<const char*>(v.constData()), sizeof(Telvo_LogInfo));
    return QByteArray();
}

// The order of the checks matters: the wildcard comes first, then records, then the types whose
// QVariant form differs from what the rows hold, and plain equality last.
bool argMatches(const QVariant& got, const QVariant& want)
{
    if (!want.isValid())
        return true;
    const QByteArray raw = rawBytes(got);
    // The row holds a record as a QByteArray, so the two are compared byte by byte over the whole
    // struct, including padding and the unused ends of text fields.
    if (!raw.isEmpty())
        return raw == want.toByteArray();
    // Device handles arrive as long while the rows write qlonglong, so both are converted to long
    // first: a received long 17 matches qlonglong(17).
    if (got.userType() == QMetaType::Long)
        return got.value<long>() == want.value<long>();
    // Unwrapping the enum compares the values themselves and does not depend on how QVariant
    // compares a custom type.
    if (got.userType() == qMetaTypeId<ConfigType>())
        return got.value<ConfigType>() == want.value<ConfigType>();
    return got == want;
}

// Builds the text shown when an argument differs, for example updateDevice(17). Records have no
// readable string form and appear as a placeholder.
QString describe(const QByteArray& name, const QVariantList& args)
{
    QStringList parts;
    for (const QVariant& v : args)
        parts << (rawBytes(v).isEmpty() ? v.toString() : QStringLiteral("<record>"));
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QLatin1Char(',')) +
           QLatin1Char(')');
}

Telvo_LanDeviceInfo lanRecord()
{
    Telvo_LanDeviceInfo r;
    // Zeroing the whole struct first gives padding and the ends of the text fields known bytes,
    // since the copies are later compared as raw memory.
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.name, "Hall");
    std::strcpy(r.ip, "127.0.0.9");
    std::strcpy(r.serial, "SN_dispatch");
    std::strcpy(r.mac, "00:11:22:33:44:55");
    r.tcpPort = 34567;
    r.deviceKind = 0;
    return r;
}

// Makes a deep copy of n bytes, so the result does not depend on the lifetime of p. Zeros inside
// the block are kept because the length is given.
QByteArray bytesOf(const void* p, size_t n)
{
    return QByteArray(static_cast<const char*>(p), int(n));
}

Telvo_LogInfo logRecord()
{
    Telvo_LogInfo e;
    // Cleared for the same reason as in lanRecord(): the test compares the struct's full size.
    std::memset(&e, 0, sizeof e);
    e.code = 7;
    e.year = 2026;
    std::strcpy(e.text, "disk replaced");
    return e;
}

} // namespace

Q_DECLARE_METATYPE(EventSpec)
Q_DECLARE_METATYPE(Expects)

class CClientDispatchTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first test and cleanupTestCase() after the last, so the client
    // and its alarm settings are shared by all rows.
    void initTestCase();
    void cleanupTestCase();
    // Qt Test pairs the _data function with the test of the same name by that suffix and runs the
    // test once per row.
    void eventBecomesSignal_data();
    void eventBecomesSignal();
    void libraryMessageGoesToTheLog();
    void windowFlagsFollowEvents_data();
    void windowFlagsFollowEvents();

private:
    void fire(const EventSpec& e);

    // Declared before the other members and so destroyed after them, which keeps the directory in
    // place while they are torn down.
    QTemporaryDir m_programDir;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // Not owned through this pointer: it comes from CClient::Instance() and is given up with
    // CClient::Uninstance().
    CClient* m_client = nullptr;
    std::unique_ptr<SignalLog> m_log;
};

void CClientDispatchTest::initTestCase()
{
    // Set before the client is created. The expected paths of the default sounds are built from
    // this same directory in eventBecomesSignal_data().
    overrideProgramDir(m_programDir.path());
    m_env = std::make_unique<TelvoTestEnvironment>();
    FancyMessageBox::instance(); // as at start-up: messages may come from any thread
    m_client = CClient::Instance();
    // Connected after the client exists, so for the same signal the client's own slots run before
    // the log's. The row for a removed device depends on this order.
    m_log = std::make_unique<SignalLog>(m_client);

    // Alarm reactions of channel 3: motion with maximise, sensor with a sound file of
    // its own, video blind and video analysis with the default sounds, video loss off.
    AlarmSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.channel = 3;
    // Sound is switched on for every kind, but enable stays 0 from the memset. Video loss
    // therefore has a sound and still must produce nothing, which shows that enable is what
    // decides.
    for (int kind = 0; kind < TELVO_ALARM_KINDS; ++kind) {
        settings.entries[kind].kind = kind;
        settings.entries[kind].playSound = 1;
    }
    settings.entries[TELVO_ALARM_MOTION].enable = 1;
    // Set for motion alone, so maximazeWindow is expected in that row and its absence is checked
    // in the other alarm rows.
    settings.entries[TELVO_ALARM_MOTION].maximize = 1;
    settings.entries[TELVO_ALARM_SENSOR].enable = 1;
    // The other kinds keep a zeroed soundFile, and their rows expect the default file of the kind
    // instead.
    std::strcpy(settings.entries[TELVO_ALARM_SENSOR].soundFile, "/sounds/own.wav");
    settings.entries[TELVO_ALARM_VIDEO_BLIND].enable = 1;
    settings.entries[TELVO_ALARM_VIDEO_ANALYSE].enable = 1;
    m_client->onSetAlarmSetting(3, settings);
}

void CClientDispatchTest::cleanupTestCase()
{
    // The log goes first so that its connections are gone before the client is released.
    m_log.reset();
    CClient::Uninstance();
    CClient::Uninstance(); // a second call finds no client
    overrideProgramDir(QString());
}

// Calls the callback on a thread of its own, as the library does, then scribbles over
// every buffer it handed out: what the receivers got must be their own copies.
void CClientDispatchTest::fire(const EventSpec& e)
{
    // Capturing by reference is valid because the thread is joined before this function returns.
    std::thread library([&] {
        QByteArray data = e.data;
        // Appending detaches the copy from the row's data, so the later overwriting cannot change
        // the row. The added zero ends a text, and it also puts one byte behind a record that a
        // receiver must not include.
        data.append('\0');
        QByteArray text2 = e.data2Text;
        text2.append('\0');
        void* dataPtr = nullptr;
        // An empty Bytes value still gives a non-null pointer, to a single zero; a null pointer
        // needs NullData or an Int of 0.
        if (e.dataKind == EventSpec::Bytes)
            dataPtr = data.data();
        else if (e.dataKind == EventSpec::Int)
            dataPtr = reinterpret_cast<void*>(e.dataInt);
        const intptr_t data2 =
            e.data2Text.isEmpty() ? e.data2 : reinterpret_cast<intptr_t>(text2.data());
        void* user = e.nullUser ? nullptr : m_client;
        if (e.playbackPosition)
            CClient::onPlaybackPos(e.device, e.window, user);
        else
            CClient::onLibraryEvent(e.type, e.subtype, e.device, e.window, e.value, dataPtr, data2,
                                    e.extra, user);
        // This runs after the callback has returned and while the GUI thread is still waiting in
        // join(), so no queued slot has run yet. A receiver that kept the pointer instead of a
        // copy would find X characters.
        data.fill('X');
        text2.fill('X');
    });
    // Joining first guarantees that the callback has finished posting before the queue is
    // processed.
    library.join();
    // Everything the event posted is in the GUI thread's queue now; the own slots may
    // post once more.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A pair the library does not send (or not yet): it must come to nothing.
static EventSpec unnamed(int type, int subtype, long device, int window, int value)
{
    EventSpec e;
    e.type = type;
    e.subtype = subtype;
    e.device = device;
    e.window = window;
    e.value = value;
    return e;
}

// Turns a named event into the two numbers the callback takes, so the rows need not spell out wire
// codes. The pairs without a name go through unnamed() instead.
static EventSpec ev(telvo::Event event, long device, int window, int value, int extra = 0)
{
    EventSpec e;
    e.type = event.typeCode();
    e.subtype = event.subtype();
    e.device = device;
    e.window = window;
    e.value = value;
    e.extra = extra;
    return e;
}

// Takes the event by value, so calls can be nested. It also sets data2, replacing an earlier
// number by 0 unless one is given; for configuration records that number is the length.
static EventSpec withBytes(EventSpec e, const QByteArray& data, intptr_t data2 = 0)
{
    e.dataKind = EventSpec::Bytes;
    e.data = data;
    e.data2 = data2;
    return e;
}

// The number travels in the pointer itself. A value of 0 reaches the callback as a null pointer,
// the same as NullData.
static EventSpec withInt(EventSpec e, intptr_t data)
{
    e.dataKind = EventSpec::Int;
    e.dataInt = data;
    return e;
}

// The text takes precedence over data2 in fire(), so it can be combined with withBytes() in either
// order.
static EventSpec withText2(EventSpec e, const QByteArray& text)
{
    e.data2Text = text;
    return e;
}

void CClientDispatchTest::eventBecomesSignal_data()
{
    QTest::addColumn<EventSpec>("event");
    QTest::addColumn<Expects>("expected");

    // A default QVariant is invalid, which argMatches() accepts for whatever was received.
    const QVariant any;
    const Telvo_LanDeviceInfo lan = lanRecord();
    const QByteArray lanBytes = bytesOf(&lan, sizeof lan);
    const Telvo_LogInfo log = logRecord();
    const QByteArray logBytes = bytesOf(&log, sizeof log);
    // The numbers 1 to 7 as little-endian 32-bit integers, 7 * 4 = 28 bytes. The length must be
    // given because the embedded zeros would otherwise end the string after its first byte.
    const QByteArray sevenInts = QByteArray("\x01\0\0\0\x02\0\0\0\x03\0\0\0\x04\0\0\0"
                                            "\x05\0\0\0\x06\0\0\0\x07\0\0\0",
                                            28);
    const QString soundDir = m_programDir.path() + QStringLiteral("/sound/") + g_language;
    // A page's record and the stream settings' own: the events carry their wire codes,
    // the signals their types.
    const int rtsp = kova::wire::code(ConfigType::NetRTSP);
    const QVariant rtspType = QVariant::fromValue(ConfigType::NetRTSP);
    const int stream = kova::wire::code(ConfigType::StreamSettings);
    const QVariant streamType = QVariant::fromValue(ConfigType::StreamSettings);

    QTest::newRow("search hit: record copy and order text")
        << withText2(withBytes(ev(LanSearchEvent::Hit, 0, -1, 0), lanBytes), "7")
        << Expects{{"sig_onSearchDeviceInfo", {lanBytes, QStringLiteral("7")}}};
    QTest::newRow("search hit without record: nothing")
        << ev(LanSearchEvent::Hit, 0, -1, 0) << Expects{};
    QTest::newRow("devices") << ev(DeviceEvent::ListChanged, 0, 0, 0)
                             << Expects{{"updateDevices", {}}};
    QTest::newRow("device") << ev(DeviceEvent::Changed, 17, 2, 0)
                            << Expects{{"updateDevice", {qlonglong(17)}}};
    // The own slot was connected first, so it has answered before the others hear
    // the result: the buttons come back even for a window without a device row.
    QTest::newRow("removed: the buttons, then the result")
        << ev(DeviceEvent::Removed, 5, 30, 1)
        << Expects{{"updateDeviceManagerBtnEnabled", {true, true}},
                   {"updateRemoveDeviceResult", {qlonglong(5), 30, true}}};
    // A failed removal brings the buttons back and says it failed.
    QTest::newRow("all removed failed") << ev(DeviceEvent::AllRemoved, 0, -1, 0)
                                        << Expects{{"updateDeviceManagerBtnEnabled", {true, false}},
                                                   {"updateRemoveAllDeviceResult", {false}}};
    // The arguments follow the order device, window, value, text, extra: here 9, 3, -7, the text
    // and 2.
    QTest::newRow("state with reason text")
        << withBytes(ev(DeviceEvent::State, 9, 3, -7, 2), QByteArray("wrong password"))
        << Expects{
               {"updateDeviceStatus", {qlonglong(9), 3, -7, QStringLiteral("wrong password"), 2}}};
    QTest::newRow("state without text")
        << ev(DeviceEvent::State, 9, 3, -3, 0)
        << Expects{{"updateDeviceStatus", {qlonglong(9), 3, -3, QString(), 0}}};
    QTest::newRow("1/5 ignored") << unnamed(1, 5, 9, 3, 1) << Expects{};
    // The third argument tells the two talk events apart: 0 for started and 1 for stopped. The
    // result, here -10, follows it.
    QTest::newRow("talk started") << ev(DeviceEvent::TalkStarted, 4, 2, -10)
                                  << Expects{{"updateTalkResult", {qlonglong(4), 2, 0, -10}}};
    QTest::newRow("talk stopped") << ev(DeviceEvent::TalkStopped, 4, 2, 1)
                                  << Expects{{"updateTalkResult", {qlonglong(4), 2, 1, 1}}};
    // The result is the event's value; the device's window is no result.
    QTest::newRow("reboot done, device in window 0")
        << ev(DeviceEvent::Rebooted, 4, 0, 1)
        << Expects{{"updateRebootDeviceResult", {qlonglong(4), 1}}};
    QTest::newRow("reboot timed out, device in window 6")
        << ev(DeviceEvent::Rebooted, 4, 6, -4)
        << Expects{{"updateRebootDeviceResult", {qlonglong(4), -4}}};
    QTest::newRow("1/9 ignored") << unnamed(1, 9, 4, 6, 1) << Expects{};
    QTest::newRow("windows exchanged") << ev(DeviceEvent::WindowsExchanged, 1, 2, 1)
                                       << Expects{{"updateChangedDevicesByWndStatus", {1, 2, 1}}};
    QTest::newRow("proposed address")
        << ev(DeviceEvent::AddressProposal, 8, 0, 1)
        << Expects{{"updateGetAutoGetAddressInfo", {qlonglong(8), 1}}};
    QTest::newRow("address changed: two signals in order")
        << ev(DeviceEvent::AddressChanged, 8, 0, 1)
        << Expects{{"updateModifyDeviceIPResult", {qlonglong(8), 1}},
                   {"updateModifyDeviceIPResultOnTableView", {qlonglong(8), 1}}};
    QTest::newRow("talk after exchange: value first, then window")
        << ev(DeviceEvent::TalkAfterExchange, 0, 5, 2)
        << Expects{{"updateTalkStatusByChangedDevice", {2, 5}}};
    QTest::newRow("preview started: log only")
        << ev(WindowEvent::PreviewStarted, 3, 1, 0, 0) << Expects{};
    QTest::newRow("video closed") << ev(WindowEvent::VideoStopped, 0, 12, 12)
                                  << Expects{{"closeVideo", {12}}};
    QTest::newRow("tour started")
        << withInt(ev(WindowEvent::PtzAnswered, 3, 1, TELVO_PTZ_TOUR_START, 4), 1)
        << Expects{{"updatePtzStatus", {qlonglong(3), int(TELVO_PTZ_TOUR_START), 1}}};
    QTest::newRow("tour stopped") << ev(WindowEvent::PtzAnswered, 3, 0, TELVO_PTZ_TOUR_STOP, 4)
                                  << Expects{{"updatePtzStatus",
                                              {qlonglong(3), int(TELVO_PTZ_TOUR_STOP), 0}}};
    QTest::newRow("other PTZ command: nothing")
        << ev(WindowEvent::PtzAnswered, 3, 1, 27, 4) << Expects{};
    QTest::newRow("capture failed: message only")
        << withBytes(ev(WindowEvent::CaptureWritten, 3, 1, -1, 0), QByteArray("/c/a.jpg"))
        << Expects{};
    QTest::newRow("picture not written (TELVO_ERR_FAILED): message only")
        << withBytes(ev(WindowEvent::CaptureWritten, 3, 1, 0, 0), QByteArray("/c/a.jpg"))
        << Expects{};
    // With extra 0 the window 6 comes third, after a constant 0. With extra 1, in the next row,
    // another signal is expected that has the window second and the value third.
    QTest::newRow("live capture") << withBytes(ev(WindowEvent::CaptureWritten, 3, 6, 1, 0),
                                               QByteArray("/c/a.jpg"))
                                  << Expects{{"capturePicture",
                                              {qlonglong(3), 0, 6, QStringLiteral("/c/a.jpg")}}};
    QTest::newRow("capture for a configuration page")
        << withBytes(ev(WindowEvent::CaptureWritten, 3, 6, 1, 1), QByteArray("/c/b.jpg"))
        << Expects{
               {"capturePictureByDeviceConfig", {qlonglong(3), 6, 1, QStringLiteral("/c/b.jpg")}}};
    QTest::newRow("capture kind 2: nothing")
        << withBytes(ev(WindowEvent::CaptureWritten, 3, 6, 1, 2), QByteArray("/c/c.jpg"))
        << Expects{};
    QTest::newRow("2/4 ignored") << unnamed(2, 4, 3, 6, 1) << Expects{};
    QTest::newRow("picture size") << ev(WindowEvent::PictureSize, 7, 704, 576)
                                  << Expects{{"resolutionChanged", {7, 704, 576}}};
    QTest::newRow("exchanged, list idle: signal only")
        << ev(WindowEvent::ExchangedState, 1, 2, 1)
        << Expects{{"updateDeviceStatusByChangedWnd", {1, 2, 1}}};
    QTest::newRow("playback state")
        << ev(WindowEvent::PlaybackState, 0, 0, 3) << Expects{{"updatePlayBackStatue", {3}}};
    // One event covers both directions: data 1 means the sound was opened and null data that it
    // was closed. The window's tip is cleared before the audio state is reported.
    QTest::newRow("sound opened") << withInt(ev(WindowEvent::SoundClosed, 0, 4, 0, 0), 1)
                                  << Expects{{"alarmTip", {4, 0, false, any}},
                                             {"updateAudioStatus", {4, true}}};
    QTest::newRow("sound of round-robin window 38")
        << withInt(ev(WindowEvent::SoundClosed, 0, 38, 0, 0), 1)
        << Expects{{"alarmTip", {38, 0, false, any}}, {"updateAudioStatus", {38, true}}};
    // The same event with value 1 instead of 0 must be dropped, even though its data says opened.
    QTest::newRow("other value: nothing")
        << withInt(ev(WindowEvent::SoundClosed, 0, 4, 1, 0), 1) << Expects{};
    QTest::newRow("conversion progress")
        << withText2(
               withBytes(ev(WindowEvent::ConversionProgress, 0, 0, 40), QByteArray("/r/a.h264")),
               "/r/a.avi")
        << Expects{{"sig_updateConverFilePos",
                    {40, QStringLiteral("/r/a.h264"), QStringLiteral("/r/a.avi")}}};
    // Window 2 of the event stays the second argument, extra -4 becomes the state, and the 37
    // carried in data comes last. The text between them is empty.
    QTest::newRow("round robin: state from extra, window from data")
        << withInt(ev(WindowEvent::RoundRobin, 6, 2, 0, -4), 37)
        << Expects{{"updateDeviceStatusUnderRoundRobin", {qlonglong(6), 2, -4, QString(), 37}}};
    QTest::newRow("recording state") << ev(WindowEvent::Recording, 6, 5, 5, 1)
                                     << Expects{{"updateRecordState", {qlonglong(6), 5, 5, 1}}};
    QTest::newRow("playback file end") << ev(WindowEvent::PlaybackEnd, 6, 1, 2)
                                       << Expects{{"playbackFileEnd", {qlonglong(6), 1, 2}}};
    QTest::newRow("playback failed: window and reason")
        << ev(WindowEvent::PlaybackFailed, 6, 3, 3, TELVO_PLAYBACK_NO_PICTURE)
        << Expects{{"playbackFailed", {qlonglong(6), 3, int(TELVO_PLAYBACK_NO_PICTURE)}}};
    QTest::newRow("device time") << ev(ConfigEvent::TimeSet, 6, 1, 1, 1)
                                 << Expects{{"deviceUpgradeSysTime", {qlonglong(1)}}};
    // Built outside the row because data2 is a plain number here, which withInt() does not set.
    // The signal then carries window 1, value 0, data 0, data2 -11806 and extra 0 after the
    // device.
    EventSpec upgradeFailed = withInt(ev(ConfigEvent::Upgrade, 6, 1, 0), 0);
    upgradeFailed.data2 = -11806;
    QTest::newRow("upgrade end: stage and code as integers")
        << upgradeFailed
        << Expects{{"deviceUpgradeDate", {qlonglong(6), 1, 0, 0, -11806, qlonglong(0)}}};
    // The data pointer holds the number 4, so code that dereferenced it would read address 4 and
    // most likely crash the test.
    QTest::newRow("upgrade sending: never read through the pointer")
        << withInt(ev(ConfigEvent::Upgrade, 6, 2, 57), 4)
        << Expects{{"deviceUpgradeDate", {qlonglong(6), 2, 57, 4, 0, qlonglong(0)}}};
    // data2 is the length 6. The zero that fire() appends as a seventh byte must not appear in the
    // copied record.
    QTest::newRow("record: copied with its length")
        << withBytes(ev(ConfigEvent::Record, 6, 1, rtsp, 1), QByteArray("ABCDEF"), 6)
        << Expects{
               {"deviceConfigUpdated", {qlonglong(6), 1, rtspType, QByteArray("ABCDEF"), 6, 1}}};
    // The result -3 comes from extra. Null data has to become an empty array with length 0, so
    // that the receiver still hears that its request has ended.
    QTest::newRow("failed request: empty record, still answered")
        << ev(ConfigEvent::Record, 6, 1, rtsp, -3)
        << Expects{{"deviceConfigUpdated", {qlonglong(6), 1, rtspType, QByteArray(), 0, -3}}};
    QTest::newRow("stream settings' record")
        << withBytes(ev(ConfigEvent::Record, 6, 2, stream, 1), QByteArray("xyz"), 3)
        << Expects{{"deviceConfigUpdatedbyStream",
                    {qlonglong(6), 2, streamType, QByteArray("xyz"), 3, 1}}};
    // The event has no length for this list, so 28 bytes are expected by agreement; copying the
    // appended zero as well would make the comparison fail.
    QTest::newRow("qualified rate: seven ints")
        << withBytes(ev(ConfigEvent::BitRates, 6, 1, rtsp, 1), sevenInts)
        << Expects{{"getQualifiedRate", {qlonglong(6), 1, 1, sevenInts}}};
    QTest::newRow("stream qualified rate")
        << withBytes(ev(ConfigEvent::BitRates, 6, 1, stream, 0), sevenInts)
        << Expects{{"getQualifiedRatebyStream", {qlonglong(6), 1, 0, sevenInts}}};
    // The result of saving is the number in data, here -100, while value carries the record type's
    // wire code.
    QTest::newRow("saved") << withInt(ev(ConfigEvent::Saved, 6, 1, rtsp), -100)
                           << Expects{{"deviceConfigSaved", {qlonglong(6), 1, rtspType, -100}}};
    QTest::newRow("stream saved") << withInt(ev(ConfigEvent::Saved, 6, 1, stream), 1)
                                  << Expects{{"deviceConfigSavedByStream",
                                              {qlonglong(6), 1, streamType, 1}}};
    QTest::newRow("bit rates") << withBytes(ev(ConfigEvent::BitRateValues, 6, 1, 0, 2048),
                                            sevenInts)
                               << Expects{{"deviceConfigGetEncodeBitRateValue",
                                           {qlonglong(6), 1, 0, sevenInts, 2048}}};
    QTest::newRow("stream bit rates")
        << withBytes(ev(ConfigEvent::BitRateValues, 6, TELVO_BIT_RATE_WINDOW, 1, 512), sevenInts)
        << Expects{{"deviceConfigGetEncodeBitRateValueByStream",
                    {qlonglong(6), int(TELVO_BIT_RATE_WINDOW), 1, sevenInts, 512}}};
    QTest::newRow("stream bit rates after a frame-rate change, no list")
        << ev(ConfigEvent::BitRateValues, 6, TELVO_BIT_RATE_WINDOW_FRAME_CHANGED, 1, 512)
        << Expects{
               {"deviceConfigGetEncodeBitRateValueByStream",
                {qlonglong(6), int(TELVO_BIT_RATE_WINDOW_FRAME_CHANGED), 1, QByteArray(), 512}}};
    QTest::newRow("device log entry copied")
        << withBytes(ev(ConfigEvent::DeviceLog, 6, 0, 3), logBytes)
        << Expects{{"deviceLogInfoSearch", {3, logBytes}}};
    // A count of 3 without an entry is dropped, whereas a count of 0 without one, in the next row,
    // reports the end of the query.
    QTest::newRow("entry count without entry: nothing")
        << ev(ConfigEvent::DeviceLog, 6, 0, 3) << Expects{};
    QTest::newRow("end of query") << ev(ConfigEvent::DeviceLog, 6, 0, 0)
                                  << Expects{{"deviceLogInfoSearchState", {0}}};
    QTest::newRow("page buttons") << ev(ConfigEvent::DeviceLogPages, 6, 1, 3)
                                  << Expects{{"emitgetBtnState", {qlonglong(6), 1, 3}}};
    // The lambda is called at once to set data2 as well. The signal's order is device 6, type,
    // extra -4, window -2 and data2 1.
    QTest::newRow("configuration error: arguments rearranged") << [rtsp] {
        EventSpec e = ev(ConfigEvent::RequestFailed, 6, -2, rtsp, -4);
        e.data2 = 1;
        return e;
    }() << Expects{{"saveConfigErrorValue", {qlonglong(6), rtspType, -4, -2, 1}}};
    QTest::newRow("3/9 ignored") << unnamed(3, 9, 6, 1, 3) << Expects{};
    QTest::newRow("4 ignored") << unnamed(4, 0, 6, 1, 3) << Expects{};
    QTest::newRow("5 ignored") << unnamed(5, 0, 6, 1, 3) << Expects{};
    QTest::newRow("message: toast only")
        << withBytes(ev(MessageEvent::Text, 0, 0, 0), QByteArray("Disk full")) << Expects{};
    // For alarms the device field holds the channel and value the time in seconds since the epoch.
    // The tip comes first, then the sound, then the maximising.
    QTest::newRow("motion begins: tip, default sound, maximise")
        << ev(AlarmKind::Motion, 3, 0, 1700000000)
        << Expects{{"alarmTip", {3, 2, true, QDateTime::fromSecsSinceEpoch(1700000000)}},
                   {"playSound", {soundDir + QStringLiteral("/motion.wav")}},
                   {"maximazeWindow", {3}}};
    // Data 1 marks the end of the alarm: the tip is sent with false and its own time, and neither
    // sound nor maximising may follow.
    QTest::newRow("motion ends: tip only")
        << withInt(ev(AlarmKind::Motion, 3, 0, 1700000005), 1)
        << Expects{{"alarmTip", {3, 2, false, QDateTime::fromSecsSinceEpoch(1700000005)}}};
    QTest::newRow("sensor: own sound file")
        << ev(AlarmKind::Sensor, 3, 0, 1700000000)
        << Expects{{"alarmTip", {3, 1, true, any}},
                   {"playSound", {QStringLiteral("/sounds/own.wav")}}};
    QTest::newRow("video analysis: analyse.wav")
        << ev(AlarmKind::VideoAnalyse, 3, 0, 1700000000)
        << Expects{{"alarmTip", {3, 3, true, any}},
                   {"playSound", {soundDir + QStringLiteral("/analyse.wav")}}};
    QTest::newRow("video blind: blind.wav")
        << ev(AlarmKind::VideoBlind, 3, 0, 1700000000)
        << Expects{{"alarmTip", {3, 4, true, any}},
                   {"playSound", {soundDir + QStringLiteral("/blind.wav")}}};
    QTest::newRow("kind not enabled: nothing")
        << ev(AlarmKind::VideoLoss, 3, 0, 1700000000) << Expects{};
    // Channel 9 was given no settings in initTestCase(), so the lookup has to cope with a missing
    // entry.
    QTest::newRow("channel without settings: nothing")
        << ev(AlarmKind::Motion, 9, 0, 1700000000) << Expects{};
    QTest::newRow("7/7 unknown kind: nothing") << unnamed(7, 7, 3, 0, 1700000000) << Expects{};
    QTest::newRow("7/-1 unknown kind: nothing") << unnamed(7, -1, 3, 0, 1700000000) << Expects{};
    QTest::newRow("pictures deleted")
        << ev(PicturesEvent::Deleted, 0, -1, 1) << Expects{{"updateDeletePicResult", {1}}};
    QTest::newRow("8/1 ignored") << unnamed(8, 1, 0, -1, 1) << Expects{};
    QTest::newRow("9 unknown type") << unnamed(9, 0, 0, 0, 0) << Expects{};
    QTest::newRow("-1 unknown type") << unnamed(-1, 0, 0, 0, 0) << Expects{};
    QTest::newRow("no client as user: nothing") << [] {
        EventSpec e = ev(DeviceEvent::ListChanged, 0, 0, 0);
        e.nullUser = true;
        return e;
    }() << Expects{};
    // The two times are passed through the device and window fields. 1700000100 still fits the
    // 32-bit int window, whose maximum is 2147483647.
    QTest::newRow("playback position") << [] {
        EventSpec e;
        e.playbackPosition = true;
        e.device = 1700000000;
        e.window = 1700000100;
        return e;
    }() << Expects{{"playbackTimePos", {qlonglong(1700000000), qlonglong(1700000100)}}};
}

void CClientDispatchTest::eventBecomesSignal()
{
    QFETCH(EventSpec, event);
    QFETCH(Expects, expected);

    // The log is shared by the tests and keeps what earlier rows and windowless events left, so it
    // must be emptied before firing.
    m_log->entries.clear();
    fire(event);

    // Collected before the comparisons so that a failing argument can be reported together with
    // the whole sequence received.
    QStringList got;
    for (const SignalLog::Entry& entry : m_log->entries)
        got << describe(entry.name, entry.args);
    // QCOMPARE returns from the function on failure, so equal sizes are assured before the loop
    // uses at(i) on both lists. This also catches extra signals, and for an empty expectation it
    // is the whole test.
    QCOMPARE(m_log->entries.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const SignalLog::Entry& entry = m_log->entries.at(i);
        QCOMPARE(entry.name, expected.at(i).name);
        QCOMPARE(entry.thread, QThread::currentThread());
        // The same guard for the inner loop, which indexes both argument lists with one counter.
        QCOMPARE(entry.args.size(), expected.at(i).args.size());
        for (int a = 0; a < entry.args.size(); ++a)
            QVERIFY2(argMatches(entry.args.at(a), expected.at(i).args.at(a)),
                     qPrintable(QStringLiteral("argument %1 of %2").arg(a).arg(got.join("; "))));
    }
}

void CClientDispatchTest::libraryMessageGoesToTheLog()
{
    // A message of the library (a recording that stopped, a folder refused) is kept in
    // the program's log as well as shown.
    const QByteArray text = "Recording stopped: the record disks are full (the disk of /r is full)";
    // Must be set up before the event is fired. Qt Test fails the test if the announced warning
    // does not appear, so this line is the actual check.
    QTest::ignoreMessage(QtWarningMsg, "Library: " + text);
    fire(withBytes(ev(MessageEvent::Text, 0, -1, 0), text));
}

// The record and sound flags exist for windows 0..35; events for later windows are
// passed on but set no flag.
void CClientDispatchTest::windowFlagsFollowEvents_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("first") << 0 << true;
    // 35 and 36 are the two sides of the limit: the last window with flags and the first without.
    QTest::newRow("last grid window") << 35 << true;
    QTest::newRow("round-robin window 36") << 36 << false;
    QTest::newRow("round-robin window 39") << 39 << false;
}

void CClientDispatchTest::windowFlagsFollowEvents()
{
    QFETCH(int, window);
    QFETCH(bool, flagged);

    // Extra 1 starts the recording state and extra 0 ends it further down; the window is passed as
    // value too.
    fire(ev(WindowEvent::Recording, 1, window, window, 1));
    QCOMPARE(m_client->wndFlag(window), flagged);
    // The data value 1 makes this event mean opened; the same event without data, below, closes
    // the sound.
    fire(withInt(ev(WindowEvent::SoundClosed, 0, window, 0, 0), 1));
    QCOMPARE(m_client->soundFlag(window), flagged);

    // Ending both states checks that the flags are cleared. For windows 36 and 39 they were not
    // set, and these events must leave them false.
    fire(ev(WindowEvent::Recording, 1, window, window, 0));
    QCOMPARE(m_client->wndFlag(window), false);
    fire(ev(WindowEvent::SoundClosed, 0, window, 0, 0));
    QCOMPARE(m_client->soundFlag(window), false);
}

// Supplies main() with the application object that the event queue and the message box need before
// initTestCase() runs.
QTEST_MAIN(CClientDispatchTest)
#include "tst_cclient_dispatch.moc"
