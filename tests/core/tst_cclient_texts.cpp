// CClient's text tables (result codes, login states, network quality, alarm kinds,
// rights, operation-log texts), the operation log as the library stores it, the
// configuration error log and the network test queue.
#include "core/CClient.h"
#include "core/CIPTest.h"
#include "core/ClientTexts.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "OperationLog.h"
#include "QueuedSignalSpy.h"

#include "telvo/src/TelvoDebug.h"
#include "tests/support/TimeZoneForTest.h"

#include <QtTest>

#include <cstring>

// Checks CClient and its helper functions as a Qt Test program: a slot ending in _data fills a
// table of rows, and the slot of the same name without that ending runs once per row. The plain
// text tables are called directly and compared with literal strings. The other tests send
// something through the shared client and read it back through the client, the library, a file or
// a signal. The client, the temporary program directory and the library environment are set up
// once and kept for the whole run, so stored entries pile up from test to test. Tests therefore
// measure what they added or use channels of their own.
Q_DECLARE_METATYPE(LoginTextTable)

using telvo::LogCode;

// Qt Test finds the tests through the meta object and runs the private slots in the order they are
// declared here, not in the order they are defined below. Moving a declaration changes what
// earlier tests have already left in the shared client and log file.
class CClientTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by its name, once before the first test. If a check failed in it, the
    // tests after it would not run.
    void initTestCase();
    void cleanupTestCase();

    void resultCodes_data();
    void resultCodes();
    void loginStates_data();
    void loginStates();
    void qualityBounds_data();
    void qualityBounds();
    void alarmKinds_data();
    void alarmKinds();
    void rightNames_data();
    void rightNames();
    void logTextPerCode_data();
    void logTextPerCode();
    void logEntryAsStored_data();
    void logEntryAsStored();
    void textFieldsCutOnCharacters_data();
    void textFieldsCutOnCharacters();
    void deviceKeySerial_data();
    void deviceKeySerial();
    void configErrorLog_data();
    void configErrorLog();
    // Stays after configErrorLog: this test deletes errorconfig.txt, while configErrorLog expects
    // its line numbers to start at 1 and later rows to find the file in place.
    void configErrorLogNeverThroughALink();
    void networkTestQueue();
    void everyAlarmMarkIsUsed();
    void picturesOfADayWhereClocksGoBackAtMidnight_data();
    void picturesOfADayWhereClocksGoBackAtMidnight();
    void tourStateDefaults();
    void requestsWithoutLibraryCall();
    void recordPlanKeepsWhatTheLibraryHolds();
    void userLookupByName_data();
    void userLookupByName();

private:
    // Declared before m_env, so it is destroyed after it: members go in reverse order, and the
    // directory is deleted from disk when this object goes.
    QTemporaryDir m_programDir;
    // Released with the test object, which is after cleanupTestCase has let go of the client, so
    // the client does not outlive the environment it was created in.
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // Not owned: CClient::Instance() hands it out and CClient::Uninstance() ends it. It must not
    // be deleted here or used after cleanupTestCase.
    CClient* m_client = nullptr;
};

// The order matters. The program directory is redirected before the client exists, so that
// errorconfig.txt lands in the temporary directory, and the environment is made before the client
// too.
void CClientTextsTest::initTestCase()
{
    overrideProgramDir(m_programDir.path());
    m_env = std::make_unique<TelvoTestEnvironment>();
    FancyMessageBox::instance();
    m_client = CClient::Instance();
    // The log tests rely on this name: it opens the expected text "adminLogin to this client" and
    // is the userName expected in a stored entry.
    g_currentUser = QStringLiteral("admin");
}

// Takes things down in the reverse order: the client ends while the program directory is still the
// temporary one, and the override is cleared afterwards.
void CClientTextsTest::cleanupTestCase()
{
    CClient::Uninstance();
    overrideProgramDir(QString());
}

// Both functions are expected to agree on every row but 0. The strings are matched letter by
// letter, so their spelling is part of what is fixed here. Codes without an entry, such as -9 and
// 2, give "Unknow Error".
void CClientTextsTest::resultCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // what a window shows of the result
    QTest::newRow("1") << 1 << "Success"
                       << "Success";
    // The one row where the two columns part: errorText(0) is an empty string, while resultText(0)
    // gives "Failed", so a window never shows a blank result for 0.
    QTest::newRow("0: empty in the table, \"Failed\" when shown") << 0 << ""
                                                                  << "Failed";
    QTest::newRow("-1") << -1 << "Invalid Param"
                        << "Invalid Param";
    QTest::newRow("-2") << -2 << "Device Not Exist"
                        << "Device Not Exist";
    QTest::newRow("-3") << -3 << "Offline"
                        << "Offline";
    QTest::newRow("-4") << -4 << "Timeout"
                        << "Timeout";
    QTest::newRow("-5") << -5 << "Connect Server Error!"
                        << "Connect Server Error!";
    QTest::newRow("-6") << -6 << "Group Not Exist"
                        << "Group Not Exist";
    QTest::newRow("-7") << -7 << "Invalid Password"
                        << "Invalid Password";
    QTest::newRow("-8") << -8 << "User Not Exist"
                        << "User Not Exist";
    QTest::newRow("-9 unknown") << -9 << "Unknow Error"
                                << "Unknow Error";
    QTest::newRow("-10") << -10 << "Open Channel Failed!"
                         << "Open Channel Failed!";
    QTest::newRow("-12") << -12 << "Device Name Is Exist"
                         << "Device Name Is Exist";
    QTest::newRow("-25") << -25 << "Function is not supported"
                         << "Function is not supported";
    QTest::newRow("-27") << -27 << "User is Locked"
                         << "User is Locked";
    QTest::newRow("-28") << -28 << "In BlackList"
                         << "In BlackList";
    QTest::newRow("-100 joined by a comma") << -100 << "Success,Take effect affter reboot device"
                                            << "Success,Take effect affter reboot device";
    QTest::newRow("2 unknown") << 2 << "Unknow Error"
                               << "Unknow Error";
}

void CClientTextsTest::resultCodes()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(CClient::errorText(code), text);
    QCOMPARE(CClient::resultText(code), shown);
}

// One state is looked up in four tables that agree for most states. The rows 0, -4 and -99 are the
// ones that tell the tables apart, so a merge of two tables would show up there.
void CClientTextsTest::loginStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("window");     // UpdateWndMessage's table
    QTest::addColumn<QString>("changed");    // after a window exchange
    QTest::addColumn<QString>("status");     // status event
    QTest::addColumn<QString>("roundRobin"); // round robin
    QTest::newRow("1") << 1 << "Logined"
                       << "Logined"
                       << "Logined"
                       << "Logined";
    // State 0 has a text in the window table only; the other three give an empty string.
    QTest::newRow("0") << 0 << "UnknownError"
                       << ""
                       << ""
                       << "";
    QTest::newRow("-3") << -3 << "Not Find"
                        << "Not Find"
                        << "Not Find"
                        << "Not Find";
    // The window and changed tables have no entry of their own for -4 and fall back to
    // "UnknownError", while the status and round robin tables name the timeout.
    QTest::newRow("-4 differs") << -4 << "UnknownError"
                                << "UnknownError"
                                << "Login Timeout"
                                << "Login Timeout";
    QTest::newRow("-7") << -7 << "Password Error"
                        << "Password Error"
                        << "Password Error"
                        << "Password Error";
    QTest::newRow("-8") << -8 << "User Error"
                        << "User Error"
                        << "User Error"
                        << "User Error";
    QTest::newRow("-15") << -15 << "Permission Denied"
                         << "Permission Denied"
                         << "Permission Denied"
                         << "Permission Denied";
    QTest::newRow("-27") << -27 << "User Locked"
                         << "User Locked"
                         << "User Locked"
                         << "User Locked";
    QTest::newRow("-28") << -28 << "User is in blacklit"
                         << "User is in blacklit"
                         << "User is in blacklit"
                         << "User is in blacklit";
    // A state without an entry falls back to "UnknownError" in three tables, but to an empty
    // string in the round robin table.
    QTest::newRow("-99 other") << -99 << "UnknownError"
                               << "UnknownError"
                               << "UnknownError"
                               << "";
}

void CClientTextsTest::loginStates()
{
    QFETCH(int, state);
    QFETCH(QString, window);
    QFETCH(QString, changed);
    QFETCH(QString, status);
    QFETCH(QString, roundRobin);
    QCOMPARE(loginStateText(state, LoginTextTable::WindowMessage), window);
    QCOMPARE(loginStateText(state, LoginTextTable::ChangedWindow), changed);
    QCOMPARE(loginStateText(state, LoginTextTable::DeviceStatus), status);
    QCOMPARE(loginStateText(state, LoginTextTable::RoundRobin), roundRobin);
}

// The rows sit on both sides of each bound: 0 stands alone, 1 to 99 is "Good", 100 to 499 is
// "SoSo", and from 500 on it is "Bad". So 99 and 100 must differ, as must 499 and 500.
void CClientTextsTest::qualityBounds_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<QString>("text");
    QTest::newRow("-2 timeout") << -2 << "TimeOut";
    QTest::newRow("-1 failed") << -1 << "Failed";
    // With -1 above and -3 below it both giving "Failed", -2 is shown to be one special value and
    // not the start of a range.
    QTest::newRow("-3 failed") << -3 << "Failed";
    QTest::newRow("0") << 0 << "Very Good";
    QTest::newRow("1") << 1 << "Good";
    QTest::newRow("99") << 99 << "Good";
    QTest::newRow("100") << 100 << "SoSo";
    QTest::newRow("499") << 499 << "SoSo";
    QTest::newRow("500") << 500 << "Bad";
    QTest::newRow("60000") << 60000 << "Bad";
}

void CClientTextsTest::qualityBounds()
{
    QFETCH(int, delay);
    QFETCH(QString, text);
    QCOMPARE(networkQualityText(delay), text);
}

// One table serves both: the library's kind numbers, the log text and the sound. The
// numbers are the devices' own (3 video analysis ... 6 disk error), written out here.
void CClientTextsTest::alarmKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<QString>("ends");
    QTest::addColumn<QString>("sound");
    QTest::newRow("0 video loss") << 0 << "Video Loss Happening"
                                  << "Stop Video Loss"
                                  << "loss.wav";
    QTest::newRow("1 sensor") << 1 << "Sensor Happening"
                              << "Stop Sensor"
                              << "io.wav";
    QTest::newRow("2 motion") << 2 << "Motion Detect Happening"
                              << "Stop Motion Detect"
                              << "motion.wav";
    QTest::newRow("3 video analyse") << 3 << "Video Analyse Happening"
                                     << "Stop Video Analyse"
                                     << "analyse.wav";
    QTest::newRow("4 video blind") << 4 << "Video Blind Happening"
                                   << "Stop Video Blind"
                                   << "blind.wav";
    QTest::newRow("5 disk full") << 5 << "Disk Full Happening"
                                 << "Stop Disk Full"
                                 << "diskfull.wav";
    QTest::newRow("6 disk error") << 6 << "Disk Error Happening"
                                  << "Stop Disk Error"
                                  << "diskerror.wav";
    // 7 and -1 lie just outside the kinds 0 to 6. They must give empty strings for both texts and
    // the sound, and the empty sound also skips the file check in alarmKinds.
    QTest::newRow("7 none") << 7 << ""
                            << ""
                            << "";
    QTest::newRow("-1 none") << -1 << ""
                             << ""
                             << "";
}

void CClientTextsTest::alarmKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, begins);
    QFETCH(QString, ends);
    QFETCH(QString, sound);
    QCOMPARE(alarmLogText(kind, true), begins);
    QCOMPARE(alarmLogText(kind, false), ends);
    QCOMPARE(alarmSoundFile(kind), sound);
    // Checks that the named sound is really in the source tree. KOVA_SOURCE_DIR must be set for
    // this: without it the path begins at "/sound/en_us/" and the check fails although the table
    // is right.
    if (!sound.isEmpty())
        QVERIFY2(QFile::exists(QString::fromUtf8(qgetenv("KOVA_SOURCE_DIR")) +
                               QStringLiteral("/sound/en_us/") + sound),
                 qPrintable(sound));
}

void CClientTextsTest::rightNames_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("name");
    // The position in the array is the right's number, so 2 is "PTZ" and 13 is "RoundRobin".
    // Inserting a name in the middle would shift the numbers of those after it.
    const char* names[] = {"MonitorProj",  "Playback",      "PTZ",          "DeviceManger",
                           "AlarmLink",    "AutoBulidNet",  "DeviceConfig", "ModifyIP",
                           "CatchPicture", "StreamSetting", "Color",        "Record",
                           "Audio",        "RoundRobin"};
    // The bound must match the length of names, and the two rows after the loop must stay just
    // outside it: 14 and -1 give an empty name.
    for (int i = 0; i < 14; ++i)
        QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
    QTest::newRow("14 none") << 14 << "";
    QTest::newRow("-1 none") << -1 << "";
}

void CClientTextsTest::rightNames()
{
    QFETCH(int, right);
    QFETCH(QString, name);
    QCOMPARE(rightNameText(right), name);
}

// The number in a row's name is the log code. Windows count from 0 and are shown from 1, so window
// 2 becomes "window3,", and -1 leaves the prefix out. Result 1 reads "Success" and 0 "Failed".
// What a and b mean depends on the code, and some codes ignore them.
void CClientTextsTest::logTextPerCode_data()
{
    QTest::addColumn<LogCode>("code");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("text");

    const QString addr = QStringLiteral("10.0.0.5"); // the device's address (D)
    Q_UNUSED(addr)
    QTest::newRow("1 login") << LogCode::ClientLogin << -1 << 1 << -1 << ""
                             << ""
                             << "adminLogin to this client";
    QTest::newRow("2 logout") << LogCode::ClientLogout << -1 << 1 << -1 << ""
                              << ""
                              << "adminLogout to this client";
    QTest::newRow("3") << LogCode::ClientMinimized << -1 << 1 << -1 << ""
                       << ""
                       << "The client system is min";
    // b is "3" here but does not appear in the text; the "window3" comes from window 2 plus one.
    QTest::newRow("5 connected") << LogCode::DeviceConnected << 2 << 1 << -1 << ""
                                 << "3"
                                 << "window3,Connect device (10.0.0.5)Success";
    // On a failed connection a is the reason and is put in brackets after "Failed". On a success,
    // as in the row above, no brackets follow.
    QTest::newRow("6 not connected") << LogCode::DeviceConnectFailed << 0 << 0 << -1 << "timeout"
                                     << "4"
                                     << "window1,Connect device (10.0.0.5)Failed(timeout)";
    QTest::newRow("6 window -1: no prefix") << LogCode::DeviceConnectFailed << -1 << 0 << -1 << "x"
                                            << ""
                                            << "Connect device (10.0.0.5)Failed(x)";
    QTest::newRow("21") << LogCode::DeviceAdded << 4 << 1 << -1 << "SN1"
                        << ""
                        << "window5,add device(SN1),Success";
    QTest::newRow("22") << LogCode::DeviceDeleted << 4 << 1 << -1 << ""
                        << ""
                        << "window5,delete device(),Success";
    QTest::newRow("23") << LogCode::AllDevicesAdded << -1 << 1 << -1 << ""
                        << ""
                        << "add all devicesSuccess";
    QTest::newRow("24") << LogCode::AllDevicesDeleted << -1 << 0 << -1 << ""
                        << ""
                        << "delete all devicesFailed";
    QTest::newRow("25") << LogCode::DeviceIpModified << 0 << 1 << -1 << ""
                        << ":2"
                        << "window1,Modify device ip(10.0.0.5:2)Success";
    QTest::newRow("25 with the old address")
        << LogCode::DeviceIpModified << -1 << 1 << -1 << "127.0.0.12"
        << "127.0.0.22"
        << "Modify device ip(127.0.0.12 -> 127.0.0.22)Success";
    QTest::newRow("26") << LogCode::DeviceNameModified << 0 << 1 << -1 << "a"
                        << "b"
                        << "window1,Modify device name(farm a to b)Success";
    QTest::newRow("27") << LogCode::DeviceUserModified << 0 << 0 << -1 << "u"
                        << "v"
                        << "window1,Modify device user name(farm u to v)Failed";
    QTest::newRow("28") << LogCode::DevicePasswordModified << 0 << 1 << -1 << ""
                        << ""
                        << "window1,Modify device passSuccess";
    QTest::newRow("29 success") << LogCode::DeviceAddedByCloud << 1 << 1 << -1 << "C1"
                                << "e"
                                << "window2,add device by cloud(C1)Success";
    // For this code the window prefix depends on the result: window 1 gives "window2," on success,
    // but nothing on failure, where b is added as the reason instead.
    QTest::newRow("29 failure: no prefix") << LogCode::DeviceAddedByCloud << 1 << 0 << -1 << "C1"
                                           << "e"
                                           << "add device by cloud(C1)Failed(e)";
    // b is passed in both rows of code 40, but appears only when the result is 0.
    QTest::newRow("40 success") << LogCode::PictureCaught << 0 << 1 << -1 << ""
                                << "why"
                                << "window1,catch pictureSuccess";
    QTest::newRow("40 failure") << LogCode::PictureCaught << 0 << 0 << -1 << ""
                                << "why"
                                << "window1,catch pictureFailed(why)";
    QTest::newRow("63") << LogCode::PlaybackFileOperated << -1 << 1 << -1 << "f.h264"
                        << ""
                        << "Operate Playback file!(f.h264)";
    // An exception to the counting from 1: window 3 is printed as "channel3", and a is put
    // directly before "audio".
    QTest::newRow("66 window not increased") << LogCode::PlaybackAudio << 3 << 1 << -1 << "open"
                                             << ""
                                             << "playback channel3,openaudio";
    // For this code the window argument carries the number of windows, so 9 is printed as it is
    // and no "window" prefix is made from it.
    QTest::newRow("80 window count") << LogCode::WindowCountChanged << 9 << 1 << -1 << ""
                                     << ""
                                     << "Changed the window num be 9Window";
    QTest::newRow("201 main stream") << LogCode::PreviewMainStream << 0 << 1 << -1 << ""
                                     << ""
                                     << "window1,start preview by main stream Success";
    QTest::newRow("202 sub stream failed") << LogCode::PreviewSubStream << 35 << 0 << -1 << ""
                                           << ""
                                           << "window36,start preview by sub stream Failed";
    QTest::newRow("203") << LogCode::PreviewStopped << 0 << 1 << -1 << ""
                         << ""
                         << "window1,stop preview";
    QTest::newRow("214") << LogCode::DeviceUpgraded << 0 << 1 << -1 << ""
                         << ""
                         << "window1,device update(10.0.0.5)";
    // The same number appears in both forms: 6 becomes "window7" in the prefix and stays 6 in
    // "Wnd_6".
    QTest::newRow("218") << LogCode::FloatingWindowClosed << 6 << 1 << -1 << ""
                         << ""
                         << "window7,Close current floating wnd!(Wnd_6)";
    QTest::newRow("222") << LogCode::WindowDevicesExchanged << -1 << 1 << -1 << "1"
                         << "2"
                         << "Changed wnd by devices(window1andwindow2)";
    // For the window codes 241, 242 and 245 the flag picks the verb: 0 gives "Close", while 1 and
    // 2 both give "Open". The other codes pass -1, as they have nothing to open or close.
    QTest::newRow("241 open") << LogCode::ImageManagerWindow << -1 << 1 << 1 << ""
                              << ""
                              << "Open Image Manager Widget";
    QTest::newRow("242 close") << LogCode::DigitalMapWindow << -1 << 1 << 0 << ""
                               << ""
                               << "Close Digital Map Widget";
    QTest::newRow("245 open by 2") << LogCode::AboutSystemWindow << -1 << 1 << 2 << ""
                                   << ""
                                   << "Open About System Widget";
    // A number without an entry gives a wholly empty text. Window 0 is passed on purpose to show
    // that not even the "window1," prefix is left over.
    QTest::newRow("9 outside the table") << static_cast<LogCode>(9) << 0 << 1 << -1 << ""
                                         << ""
                                         << "";
    QTest::newRow("246 outside the table") << static_cast<LogCode>(246) << 0 << 1 << -1 << ""
                                           << ""
                                           << "";
}

void CClientTextsTest::logTextPerCode()
{
    QFETCH(LogCode, code);
    QFETCH(int, window);
    QFETCH(int, result);
    QFETCH(int, flag);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, text);
    // Flag comes before result in this call, whereas writeLocalLog takes the result first and the
    // flag last. Both are int, so swapping them compiles without a word.
    QCOMPARE(CClient::localLogText(0, window, code, flag, result, a, b, "10.0.0.5"), text);
}

// What the library stores: code 80 without window, long texts cut within their field on
// a character boundary, the result of a preview in the state field.
void CClientTextsTest::logEntryAsStored_data()
{
    QTest::addColumn<LogCode>("code");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("a");
    QTest::addColumn<int>("storedWindow");
    QTest::addColumn<int>("storedState");
    QTest::addColumn<QString>("storedText");

    const QString umlauts(40, QChar(0xE4)); // 80 bytes in UTF-8
    // "window1,add device(" is 19 bytes; 22 two-byte characters fit before byte 63.
    QTest::newRow("80: window -1") << LogCode::WindowCountChanged << 7 << 1 << "" << -1 << 0
                                   << "Changed the window num be 7Window";
    // The window is stored counting from 0, although the text says "window3". The other two rows
    // pass result 1 as well but expect state 0, which shows that the result goes into the state
    // for the preview code and not for theirs.
    QTest::newRow("201: result in the state")
        << LogCode::PreviewMainStream << 2 << 1 << "" << 2 << 1
        << "window3,start preview by main stream Success";
    // The stored text is 19 + 22 * 2 = 63 bytes long. The other 18 letters and the closing
    // "),Success" are lost, so a long name can push the result out of the text.
    QTest::newRow("long text cut on a character") << LogCode::DeviceAdded << 0 << 1 << umlauts << 0
                                                  << 0 << "window1,add device(" + umlauts.left(22);
}

// Earlier tests and rows write to the same day's log, so the log is read before and after the call
// and compared by its growth, not by a fixed size.
void CClientTextsTest::logEntryAsStored()
{
    QFETCH(LogCode, code);
    QFETCH(int, window);
    QFETCH(int, result);
    QFETCH(QString, a);
    QFETCH(int, storedWindow);
    QFETCH(int, storedState);
    QFETCH(QString, storedText);

    QList<Telvo_LogInfo> before;
    m_client->queryLocalLog(QDate::currentDate(), before);
    m_client->writeLocalLog(0, window, code, result, a, QString(), -1);
    QList<Telvo_LogInfo> after;
    m_client->queryLocalLog(QDate::currentDate(), after);
    // Must come before after.last(): a failed QCOMPARE leaves the function, so last() is not
    // reached on an empty list. It also shows that one call stores one entry.
    QCOMPARE(after.size(), before.size() + 1);
    const Telvo_LogInfo& entry = after.last();
    QCOMPARE(entry.code, int32_t(code));
    QCOMPARE(entry.window, storedWindow);
    QCOMPARE(entry.state, storedState);
    QCOMPARE(QString::fromUtf8(entry.text), storedText);
    QCOMPARE(QString::fromUtf8(entry.userName), QStringLiteral("admin"));
    QCOMPARE(entry.year, QDate::currentDate().year());
}

// size is the whole field with its closing zero, so at most size - 1 bytes of text fit.
void CClientTextsTest::textFieldsCutOnCharacters_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("fits") << 8 << "abc" << QByteArray("abc");
    QTest::newRow("exactly size - 1") << 4 << "abc" << QByteArray("abc");
    QTest::newRow("cut ASCII") << 4 << "abcdef" << QByteArray("abc");
    // Three bytes are free. "ab" takes two and the next character needs two more, so it is dropped
    // whole and one byte stays unused.
    QTest::newRow("two-byte character not split")
        << 4 << QString::fromUtf8("ab\xc3\xa4") << QByteArray("ab");
    // Four bytes are free: "a" and the first three-byte character fill them exactly, and the
    // second one is dropped whole.
    QTest::newRow("three-byte character not split")
        << 5 << QString::fromUtf8("a\xe2\x82\xac\xe2\x82\xac") << QByteArray("a\xe2\x82\xac");
    QTest::newRow("empty") << 4 << "" << QByteArray();
}

void CClientTextsTest::textFieldsCutOnCharacters()
{
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    // Filling with '#' makes untouched bytes visible: what copyTextField does not write stays '#',
    // both inside the field and in the byte behind it.
    QByteArray field(size + 1, '#'); // one guard byte after the field
    copyTextField(field.data(), size, text);
    // Reads up to the first zero. Were the closing zero missing, the guard '#' would turn up in
    // the result and the comparison would fail.
    QCOMPARE(QByteArray(field.constData()), stored);
    QCOMPARE(field.at(size), '#');
    // The rest of the field must be zeroed, not just closed with one zero. For size 4 and stored
    // "ab", bytes 2 and 3 are checked.
    for (int i = stored.size(); i < size; ++i)
        QCOMPARE(field.at(i), '\0');
}

// The serial ends at the first underscore, so "SN1_00_11_22" gives "SN1" although the rest holds
// more of them. A key without an underscore is taken whole, one that begins with it gives an empty
// serial, and 200 characters come back uncut.
void CClientTextsTest::deviceKeySerial_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("serial");
    QTest::newRow("serial and MAC") << "SN1_00:11:22:33:44:55"
                                    << "SN1";
    QTest::newRow("MAC holding _") << "SN1_00_11_22"
                                   << "SN1";
    QTest::newRow("bare serial") << "SN1"
                                 << "SN1";
    QTest::newRow("long serial") << QString(200, 'x') + "_mac" << QString(200, 'x');
    QTest::newRow("empty serial") << "_mac"
                                  << "";
}

void CClientTextsTest::deviceKeySerial()
{
    QFETCH(QString, key);
    QFETCH(QString, serial);
    QCOMPARE(serialOfDeviceKey(key), serial);
}

// The rows set the two reasons for silence apart. NetRTSP is logged for -4 but not for the unknown
// error 2, and the user operations 51 and 58 stay silent for the same -4 that NetRTSP logs. 59
// lies just past them and is logged again.
void CClientTextsTest::configErrorLog_data()
{
    QTest::addColumn<ConfigType>("configType");
    QTest::addColumn<int>("clientError");
    QTest::addColumn<bool>("written");
    QTest::newRow("timeout on get") << ConfigType::NetRTSP << -4 << true;
    QTest::newRow("unknown error: not written") << ConfigType::NetRTSP << 2 << false;
    QTest::newRow("device user operation 51: not written") << ConfigType::AddUser << -4 << false;
    QTest::newRow("device user operation 58: not written")
        << ConfigType::UserManagerInfo << -4 << false;
    QTest::newRow("59 written") << ConfigType::Unrequested << -3 << true;
}

void CClientTextsTest::configErrorLog()
{
    QFETCH(ConfigType, configType);
    QFETCH(int, clientError);
    QFETCH(bool, written);

    // A device the library knows (offline is enough for its record).
    const QByteArray key = "127.0.0.1:1";
    // The result is not looked at, since later rows add the same device once more. What counts is
    // the lookup below, which must find it.
    m_client->addDevice(QString::fromLatin1(key), "admin", "", 1, "Gate");
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    QCOMPARE(Telvo_Client_GetDeviceByID(key.constData(), &record), 1);

    QFile file(m_programDir.path() + "/errorconfig.txt");
    // The file grows from row to row, so its old size marks where this row's line would begin.
    const qint64 sizeBefore = file.exists() ? file.size() : 0;
    // The file is read right after this with no event loop in between, so the line has to be
    // written during the emit. A queued connection would leave nothing to read yet.
    emit m_client->saveConfigErrorValue(record.deviceId, configType, clientError, -99, 1);
    // Opening for reading does not create the file, so the rows that write nothing need the file
    // left by the first row, which does write.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    file.seek(sizeBefore);
    const QString line = QString::fromUtf8(file.readAll());
    if (!written) {
        QCOMPARE(line, QString());
        return;
    }
    // Matches exactly one line, closed by its newline, with the spaces as they are. The device's
    // name may be anything; the id, type and client error come from this row, and -99 is the value
    // emitted above.
    const QRegularExpression format(
        QStringLiteral(
            "^(\\d+)   \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d   DeviceID:%1   DeviceName:(.*)   "
            " "
            "SetConfig     ConfigType:%2    Client Error Value:%3     Telvo Erroe Value:-99\n$")
            .arg(record.deviceId)
            .arg(kova::wire::code(configType))
            .arg(clientError));
    const QRegularExpressionMatch match = format.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    static int expectedNumber = 1; // the line number runs on over the written lines
    // The variable is static because the function runs anew for each row. The two written rows
    // expect 1 and 2; silent rows return earlier and do not advance it.
    QCOMPARE(match.captured(1).toInt(), expectedNumber++);
}

// errorconfig.txt made a link by someone else: the error is not written through it, and
// what the link points at keeps its bytes.
void CClientTextsTest::configErrorLogNeverThroughALink()
{
    const QByteArray key = "127.0.0.1:1";
    m_client->addDevice(QString::fromLatin1(key), "admin", "", 1, "Gate");
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    QCOMPARE(Telvo_Client_GetDeviceByID(key.constData(), &record), 1);

    const QString path = m_programDir.path() + "/errorconfig.txt";
    const QString target = m_programDir.path() + "/operator-file";
    // The log left by configErrorLog has to go first, since QFile::link does not replace an
    // existing file.
    QFile::remove(path);
    {
        // The inner scope closes the file, so its bytes are on disk before the link is made and
        // the error is raised.
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("the operator's bytes");
    }
    QVERIFY(QFile::link(target, path));
    // The same type and error as the first row of configErrorLog, which is written to a plain
    // file. That nothing is written here therefore comes from the link.
    emit m_client->saveConfigErrorValue(record.deviceId, ConfigType::NetRTSP, -4, -99, 1);
    QFile t(target);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("the operator's bytes"));
    // The link must still be there as a link: replacing it with a fresh log file would also have
    // kept the target's bytes, but is not what is expected.
    QVERIFY(QFileInfo(path).isSymLink());
    QFile::remove(path);
    QFile::remove(target);
}

// An address queued twice is tested once, with its last row key; and a test queued
// while the thread is finishing its previous one is still run.
void CClientTextsTest::networkTestQueue()
{
    CIPTest* test = CIPTest::instance();
    QueuedSignalSpy delays(test, &CIPTest::IPDelay); // reported by the test thread

    test->startTest(); // empty queue: ends at once
    QTRY_VERIFY(!test->isTesting());
    // The spy receives its signals through the event queue, so a delay sent by the thread shows in
    // the count only after posted events are delivered. Without this the zero below would prove
    // little.
    QCoreApplication::sendPostedEvents(); // a delay reported would be queued here
    QCOMPARE(delays.count(), 0);

    test->addAddress("127.0.0.1", "first");
    // The second call does not queue another test but replaces the row key, so one delay is
    // expected and it carries "second".
    test->addAddress("127.0.0.1", "second");
    test->startTest();
    QTRY_COMPARE(delays.count(), 1);
    QTRY_VERIFY(!test->isTesting());
    // Argument 1 of the signal is the tested address and argument 2 the row key given with it.
    QCOMPARE(delays.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(delays.at(0).at(2).toString(), QStringLiteral("second"));

    delays.clear();
    // The moment in which the thread is about to end is short, so the start is repeated many times
    // to hit it. A lost start shows as a round whose delay never arrives, and QTRY_COMPARE then
    // gives up.
    const int rounds = 30;
    for (int i = 0; i < rounds; ++i) {
        test->addAddress("127.0.0.1", QString::number(i));
        test->startTest();
        // Wait only for the delay to be reported, not for the thread to end: the next
        // round starts while the thread may be leaving its loop.
        QTRY_COMPARE(delays.count(), i + 1);
    }
    QCOMPARE(test->queuedCount(), 0);
}

void CClientTextsTest::tourStateDefaults()
{
    unsigned char state[CClient::kTourButtons];
    // The length is given because the last value is a zero byte, which would otherwise end the
    // string and leave it one value short.
    const QByteArray defaults("\x01\x01\x01\x01\x00", CClient::kTourButtons);
    // 0 and 35 are the ends of the range that keeps a tour state; 36 and 39 lie beyond it, and
    // reading them must still fill the buffer with the defaults.
    for (int window : {0, 35, 36, 39}) {
        m_client->getWndTourState(window, state);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(state), CClient::kTourButtons), defaults);
    }
    // Differs from the defaults 1, 1, 1, 1, 0 in the first, third and fifth value, so reading the
    // defaults back cannot pass for the stored state.
    const unsigned char set[CClient::kTourButtons] = {0, 1, 0, 1, 1};
    QCOMPARE(m_client->setWndTourState(35, set), 1);
    m_client->getWndTourState(35, state);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(state), CClient::kTourButtons),
             QByteArray(reinterpret_cast<const char*>(set), CClient::kTourButtons));
    // Windows 36..39 have no tour state to keep.
    QCOMPARE(m_client->setWndTourState(36, set), 0);
    // The refused call must leave no trace: window 36 still reads as the defaults.
    m_client->getWndTourState(36, state);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(state), CClient::kTourButtons), defaults);
}

// The time line's alarm marks: every beginning the query returns, the last included.
void CClientTextsTest::everyAlarmMarkIsUsed()
{
    const QDate today = QDate::currentDate();
    // No other test here writes alarms to this channel or the next one, so the marks found are
    // exactly those written below.
    const int channel = 17;
    m_client->writeAlarmLog(channel, TELVO_ALARM_MOTION, true, QDateTime(today, QTime(10, 0, 0)));
    // The end of an alarm makes no mark of its own and does not stretch the one it belongs to:
    // that mark still ends at 10:00:03, not at 10:00:09.
    m_client->writeAlarmLog(channel, TELVO_ALARM_MOTION, false, QDateTime(today, QTime(10, 0, 9)));
    m_client->writeAlarmLog(channel, TELVO_ALARM_SENSOR, true, QDateTime(today, QTime(11, 0, 0)));
    m_client->writeAlarmLog(channel, TELVO_ALARM_MOTION, true, QDateTime(today, QTime(12, 30, 5)));
    m_client->writeAlarmLog(channel + 1, TELVO_ALARM_MOTION, true,
                            QDateTime(today, QTime(13, 0, 0)));

    QList<RecordSpan> marks;
    // With -1 as the kind, motion and sensor alarms both come back; the channel still filters, so
    // the 13:00:00 alarm of channel 18 is left out.
    m_client->queryLocalLogList(channel, -1, today, marks);
    QList<QPair<qint64, qint64>> spans;
    for (const RecordSpan& mark : marks) {
        QCOMPARE(mark.channel, channel);
        spans << qMakePair(mark.start, mark.end);
    }
    // Marks are in seconds of the day and three seconds long: 10:00:00 is 36000, 11:00:00 is
    // 39600, and 12:30:05 is 12 * 3600 + 30 * 60 + 5 = 45005, ending at 45008.
    QCOMPARE(spans, (QList<QPair<qint64, qint64>>{{36000, 36003}, {39600, 39603}, {45005, 45008}}));

    // The stored alarm entry reads as the alarm text.
    QList<Telvo_LogInfo> log;
    m_client->queryLocalLog(today, log);
    QVERIFY(std::any_of(log.begin(), log.end(), [](const Telvo_LogInfo& e) {
        return e.code == TELVO_LOG_ALARM_CODE_BASE + TELVO_ALARM_MOTION &&
               QByteArray(e.text) == "Stop Motion Detect";
    }));
}

// Each row fails if the wrong offset is used for the day. In Lebanon 21:30 UTC is 23:30 on the
// 24th at the winter offset of +2, but 00:30 on the 25th at +3. In the Azores 00:30 UTC is 00:30
// on the 25th at the summer offset of 0, but 23:30 on the 24th at -1.
void CClientTextsTest::picturesOfADayWhereClocksGoBackAtMidnight_data()
{
    // A POSIX zone rule, whose offsets count westwards: "EET-2" is two hours ahead of UTC. Last
    // Sundays are written M3.5.0 and M10.5.0, followed by the hour of the change.
    QTest::addColumn<QByteArray>("zone");
    // A channel per row, so the picture stored by one row cannot be found by the other.
    QTest::addColumn<int>("channel");
    // Given in UTC because the local time occurs twice in the repeated hour and would not say
    // which of the two is meant.
    QTest::addColumn<QDateTime>("taken");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("otherDay");
    // Lebanon: at 24:00 on Saturday 24 October 2026 the clocks go back to 23:00.
    QTest::newRow("Lebanon, 23:30 the second time round")
        << QByteArray("EET-2EEST,M3.5.0/0,M10.5.0/0") << 21
        << QDateTime(QDate(2026, 10, 24), QTime(21, 30), Qt::UTC) << QDate(2026, 10, 24)
        << QDate(2026, 10, 25);
    // The Azores: at 01:00 on Sunday 25 October 2026 the clocks go back to 00:00.
    QTest::newRow("Azores, 00:30 the first time round")
        << QByteArray("<-01>1<+00>,M3.5.0/0,M10.5.0/1") << 22
        << QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC) << QDate(2026, 10, 25)
        << QDate(2026, 10, 24);
}

// A picture taken in an hour the clocks repeat at midnight is found on its own day,
// not on the day next to it.
void CClientTextsTest::picturesOfADayWhereClocksGoBackAtMidnight()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, channel);
    QFETCH(QDateTime, taken);
    QFETCH(QDate, day);
    QFETCH(QDate, otherDay);
    // Needs its name: a nameless temporary would end with this statement, and the pictures would
    // be stored and searched outside the chosen zone.
    const TimeZoneForTest inZone(zone);
    Telvo_PictureInfo picture;
    std::memset(&picture, 0, sizeof picture);
    picture.channel = channel;
    picture.kind = 1;
    // Copies at most one byte less than the field holds, so the last zero from the memset above
    // always closes the path.
    std::strncpy(picture.path, "/tmp/clock-change.jpg", sizeof picture.path - 1);
    const int64_t time = taken.toSecsSinceEpoch();
    QCOMPARE(Telvo_Debug_StorePictures(&picture, &time, 1), 1);
    QVector<Telvo_PictureInfo> found;
    // A winter day asked first, as the operator may have.
    QCOMPARE(m_client->queryLocalPictures(channel, QDate(2026, 1, 15), found, false, 0), 0);
    // The day must give the picture and the day next to it must not; checking one alone would miss
    // a picture that is found on both days.
    QCOMPARE(m_client->queryLocalPictures(channel, day, found, false, 0), 1);
    QCOMPARE(m_client->queryLocalPictures(channel, otherDay, found, false, 0), 0);
}

// Requests for no window answer at once, without asking the library.
void CClientTextsTest::requestsWithoutLibraryCall()
{
    // The answers differ by method: stopPreview gives 0, setSoundVolume gives 1 for a window on
    // either side of the range, and setSoundOpen gives false.
    QCOMPARE(m_client->stopPreview(-1), 0);
    QCOMPARE(m_client->setSoundVolume(36, 50), 1);
    QCOMPARE(m_client->setSoundVolume(-2, 50), 1);
    QCOMPARE(m_client->setSoundOpen(-1, true), false);
    // Has to exist before raiseAlarmTip is called, since a spy records only what is emitted after
    // it was made. The count is checked without running the event loop, so the signal must come
    // during the call.
    QSignalSpy tips(m_client, &CClient::alarmTip);
    QCOMPARE(m_client->raiseAlarmTip(4), 1);
    QCOMPARE(tips.count(), 1);
    QCOMPARE(tips.at(0).at(0).toInt(), 4);
    QCOMPARE(tips.at(0).at(2).toBool(), false);
}

// Switching a channel's recording changes only channel and enable of its plan.
void CClientTextsTest::recordPlanKeepsWhatTheLibraryHolds()
{
    // First use of channel 5's plan: switching it on must leave a plan over the whole day, from
    // second 0 to 86399, which is 24 * 3600 - 1.
    QCOMPARE(m_client->recordPlan(5, true), 1);
    Telvo_RecordPlan plan;
    std::memset(&plan, 0, sizeof plan);
    QVERIFY(Telvo_Client_GetRecordPlan(5, &plan) > 0);
    QCOMPARE(plan.channel, 5);
    QCOMPARE(int(plan.enable), 1);
    QCOMPARE(int(plan.mode), 1);
    QCOMPARE(plan.startSecond, 0);
    QCOMPARE(plan.endSecond, 86399);

    // Sets 01:00 to 02:00 directly in the library, past the client. If the client built a fresh
    // plan when switching, the span would fall back to the whole day and the checks at the end
    // would fail.
    plan.startSecond = 3600;
    plan.endSecond = 7200;
    QVERIFY(Telvo_Client_SetRecordPlan(&plan) > 0);
    QCOMPARE(m_client->recordPlan(5, false), 1);
    // Clears the local copy, which still holds 3600 and 7200 from above; otherwise a read that
    // filled in nothing could pass as a kept span.
    std::memset(&plan, 0, sizeof plan);
    QVERIFY(Telvo_Client_GetRecordPlan(5, &plan) > 0);
    QCOMPARE(int(plan.enable), 0);
    QCOMPARE(plan.startSecond, 3600);
    QCOMPARE(plan.endSecond, 7200);
}

// "admin" is expected without being created here, so the lookup relies on the user present from
// the first run of a fresh environment. The empty name must not match any user.
void CClientTextsTest::userLookupByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("admin of the first run") << "admin" << true;
    QTest::newRow("unknown user") << "ghost" << false;
    QTest::newRow("empty name") << "" << false;
}

// A lookup says whether the user exists: a caller must be able to tell an unknown
// name from a found one instead of reading an empty record as a user.
void CClientTextsTest::userLookupByName()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    Telvo_UserInfo record;
    std::memset(&record, 0, sizeof record);
    const int result = m_client->userInfoByName(name, record);
    QCOMPARE(result > 0, found);
    // The record was zeroed before the lookup, so after a failed one its name must still be empty;
    // after a found one it must be the name asked for, not just some user.
    QCOMPARE(libraryText(record.userName, int(sizeof record.userName)), found ? name : QString());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here, after the class; without it the program would not link.
QTEST_MAIN(CClientTextsTest)
#include "tst_cclient_texts.moc"
