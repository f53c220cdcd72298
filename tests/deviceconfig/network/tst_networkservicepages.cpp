// The network service pages no dialog shows (UPnP, mobile, NTP, alarm centre,
// Vantor, domain server, IP filter, ARSP), each hosted as the network pages
// are: the configuration window bound to an emulated device. One edit per
// field, port refusals, selectors that keep unknown values, entry lists, the
// IP filter's lists, text cuts and what the emulated device refuses.
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/network/CNetIPFiliter.h"
#include "deviceconfig/network/NetworkServicePages.h"
#include "telvo/wire/NetworkServiceLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "RecordEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kova::layout;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

// An action on a page's form.
using Edit = std::function<void(QWidget*)>;

// The result is run later, on the row's page, so the name and text are captured by value. setText
// emits textChanged but not textEdited, so a page that listened for textEdited alone would miss
// this edit.
Edit typeInto(const char* edit, const QString& text)
{
    const QString name = QLatin1String(edit);
    return [name, text](QWidget* page) { child<QLineEdit>(page, name)->setText(text); };
}

// Flips whatever state the record gave the box, so a row's expected value is the opposite of what
// the emulator stores: Upnp::enabled goes from 1 to 0, Ntp::enabled from 0 to 1.
Edit toggle(const char* box)
{
    const QString name = QLatin1String(box);
    return [name](QWidget* page) { child<QCheckBox>(page, name)->toggle(); };
}

// The index must differ from the one the record selected, since QComboBox signals no change when
// the current index is set again.
Edit choose(const char* combo, int index)
{
    const QString name = QLatin1String(combo);
    return [name, index](QWidget* page) { child<QComboBox>(page, name)->setCurrentIndex(index); };
}

// The expected side of an edit: it is applied to a copy of the emulator's record, so the test
// states the wanted bytes without asking the page.
RecordChange integerField(Field f, int64_t v)
{
    return [f, v](QByteArray& r) { setInteger(r, f, v); };
}

// Takes bytes rather than a QString, so the caller decides the encoding and the exact length
// expected.
RecordChange textField(Field f, const QByteArray& text)
{
    return [f, text](QByteArray& r) { setText(r, f, text); };
}

// Runs a before b, so b wins where both touch the same bytes. Rows use it when a refusal depends
// on the enable flag as well as the value.
RecordChange both(RecordChange a, RecordChange b)
{
    return [a, b](QByteArray& r) {
        a(r);
        b(r);
    };
}

// Writes the octets in the order given, so 10, 0, 0, 7 puts 10 in the lowest byte offset. Four
// zeros mark a free slot in the IP filter's lists.
RecordChange ipv4Field(Field f, uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return [=](QByteArray& r) {
        const uint8_t octets[4] = {a, b, c, d};
        // The view writes straight into r. The non-const data() detaches the array first, so a
        // copy made from `original` changes here while `original` keeps its bytes.
        RecordView(r.data(), size_t(r.size())).setBytes(f, octets, 4);
    };
}

// Byte offset of entry i, counted from 0. Adding a field of the entry, as in alarmEntry(1) +
// AlarmCenter::port, gives that field's place in the whole record. The index is not checked, so
// callers must keep it within the record's entries.
constexpr int32_t alarmEntry(int i)
{
    return AlarmCenter::entries + i * AlarmCenter::entrySize;
}

// Same arithmetic for the ARSP record: arspEntry(1) lies one entrySize after Arsp::entries.
constexpr int32_t arspEntry(int i)
{
    return Arsp::entries + i * Arsp::entrySize;
}

} // namespace

// Lets QVariant carry an Edit, which addColumn and QFETCH need. It has to stand outside the
// unnamed namespace, because the macro specialises a template of Qt's own.
Q_DECLARE_METATYPE(Edit)

class TstNetworkServicePages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void oneEditWritesOnlyItsField_data();
    void oneEditWritesOnlyItsField();
    void editedPortsAreChecked_data();
    void editedPortsAreChecked();
    void upnpPortsAreShownOnly_data();
    void upnpPortsAreShownOnly();
    void ntpZones_data();
    void ntpZones();
    void enableBoxGovernsFieldsAtEveryFill_data();
    void enableBoxGovernsFieldsAtEveryFill();
    void entryLists_data();
    void entryLists();
    void entryEditsKeptAcrossSwitches_data();
    void entryEditsKeptAcrossSwitches();
    void entryAnswerWithEditsPendingStoresNothingOld();
    void allEntriesUnusedEditsTheFirst();
    void textCuts_data();
    void textCuts();
    void passwordsAreHidden_data();
    void passwordsAreHidden();
    void ipFilterEditsReachTheDevice();
    void ipFilterRefusals_data();
    void ipFilterRefusals();
    void ipFilterDeleteAndRestrictType();
    void deviceRefusals_data();
    void deviceRefusals();
    void emptyPages();

private:
    // `put` is a record to place on the emulator before the page fetches. Tests that leave it out
    // compare with the record already stored there.
    std::unique_ptr<CConfigPageBase> loadedPage(ConfigType type, const QByteArray& put = {});
    // Reads the record from the emulator's side, so a comparison sees what reached the device and
    // not what the page believes it sent.
    QByteArray stored(ConfigType type) const { return m_sim->control().record(0, 0, type); }
    // Saves and expects `message` with nothing sent.
    void expectRefusal(CConfigPageBase* page, const QString& message);

    ProgramDirWithSkin m_programDir;
    // The emulator, environment and window are declared in the order they depend on each other.
    // Destruction runs in reverse, so the window goes first and the emulator outlives both.
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    long m_device = 0;
};

void TstNetworkServicePages::initTestCase()
{
    // Qt looks the type up by this name when a char* argument travels through a queued connection.
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    // The helper returns its failure as text, empty for success, because a QVERIFY inside a helper
    // would leave the helper alone and let the test run on.
    const QString failed =
        startBoundConfigWindow(DevsimOptions(1, 1), 2000, m_sim, m_env, m_device, m_window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// The leading :: is needed to reach the free helper, since the member of the same name hides it
// inside the class.
std::unique_ptr<CConfigPageBase> TstNetworkServicePages::loadedPage(ConfigType type,
                                                                    const QByteArray& put)
{
    return ::loadedPage(*m_sim, type, put);
}

// A failure here marks the test as failed but returns from this method alone, so the caller goes
// on and still restores the emulator's record.
void TstNetworkServicePages::expectRefusal(CConfigPageBase* page, const QString& message)
{
    const QString failed = refusedSave(*m_sim, page, message);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// ---- One edit per field ------------------------------------------------------------

void TstNetworkServicePages::oneEditWritesOnlyItsField_data()
{
    // Row names open with the number of the page type, such as 18 for NetUPNP and 17 for
    // NetMobile, followed by the field edited.
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<RecordChange>("expected"); // on the emulator's record
    QTest::newRow("18: Enable") << ConfigType::NetUPNP << toggle("checkBoxEnable")
                                << integerField(Upnp::enabled, 0);
    QTest::newRow("17: Enable") << ConfigType::NetMobile << toggle("checkBoxEnable")
                                << integerField(Mobile::enabled, 0);
    QTest::newRow("17: Port") << ConfigType::NetMobile << typeInto("lineEditPort", "8000")
                              << integerField(Mobile::port, 8000);
    // NTP is stored switched off, so the box goes on. The NTP rows after this one edit their
    // fields with the box still off: setText and setCurrentIndex work on disabled widgets, and the
    // edits are expected in the record all the same.
    QTest::newRow("14: Enable") << ConfigType::NetNTP << toggle("checkBoxEnableNtp")
                                << integerField(Ntp::enabled, 1);
    QTest::newRow("14: Address") << ConfigType::NetNTP << typeInto("lineEditHostIP", "127.0.0.3")
                                 << textField(Ntp::server, "127.0.0.3");
    QTest::newRow("14: Port") << ConfigType::NetNTP << typeInto("lineEditHostPort", "1123")
                              << integerField(Ntp::port, 1123);
    // The selector's index is the stored value: index 13 is written as 13, the zone ntpZones
    // expects to read GMT+08:00.
    QTest::newRow("14: Time Zone")
        << ConfigType::NetNTP << choose("comboBoxTimeZone", 13) << integerField(Ntp::zone, 13);
    // Unlike a port, the interval is not refused when it fails to parse: "abc" is written as 0 and
    // the save succeeds.
    QTest::newRow("14: Update Interval, not a number")
        << ConfigType::NetNTP << typeInto("lineEditUpdateInterval", "abc")
        << integerField(Ntp::intervalMinutes, 0);
    QTest::newRow("27: MainAddress")
        << ConfigType::NetVantor << typeInto("lineEditMainAddress", "vantor.test")
        << textField(Vantor::mainServer, "vantor.test");
    QTest::newRow("27: ExtraPort") << ConfigType::NetVantor << typeInto("lineEditExtraPort", "9000")
                                   << integerField(Vantor::extraPort, 9000);
    QTest::newRow("26: Server Name")
        << ConfigType::NetDomainServerSet << typeInto("lineEditServerName", "domain.test")
        << textField(DomainServer::server, "domain.test");
    QTest::newRow("26: UserName") << ConfigType::NetDomainServerSet
                                  << typeInto("lineEditUserName", "cam")
                                  << textField(DomainServer::user, "cam");
    QTest::newRow("26: Password") << ConfigType::NetDomainServerSet
                                  << typeInto("lineEditPassword", "s3cret")
                                  << textField(DomainServer::password, "s3cret");
    // The expected change does nothing, so the stored record must equal the original byte for byte
    // although the edit's text changed and the save reports success.
    QTest::newRow("26: Heart is never saved")
        << ConfigType::NetDomainServerSet << typeInto("lineEdit_3", "30")
        << RecordChange([](QByteArray&) {});
    QTest::newRow("11: Enable") << ConfigType::NetIPFiliter << toggle("checkBoxEnable")
                                << integerField(IpFilter::enabled, 1);
    // Entry 0 of the emulator's record is unused and left out of the selector, so the first listed
    // entry, shown after loading, is entry 1 of the record. The ARSP rows rely on the same layout.
    QTest::newRow("21: Server Address of the first listed")
        << ConfigType::NetAlarmCenter << typeInto("lineEditServerName", "127.0.0.4")
        << textField(alarmEntry(1) + AlarmCenter::server, "127.0.0.4");
    QTest::newRow("21: Log Report")
        << ConfigType::NetAlarmCenter << toggle("checkBoxEnableLogReport")
        << integerField(alarmEntry(1) + AlarmCenter::logReport, 1);
    QTest::newRow("15: Update Interval")
        << ConfigType::NetARSP << typeInto("lineEditUpdateInterval", "90")
        << integerField(arspEntry(1) + Arsp::interval, 90);
    QTest::newRow("15: Password") << ConfigType::NetARSP << typeInto("lineEditPassword", "pw")
                                  << textField(arspEntry(1) + Arsp::password, "pw");
}

// Applies one edit through the page, saves, and compares the whole record with the original plus
// the one expected change. A save that disturbed a neighbouring field would fail here even if the
// edited field were right.
void TstNetworkServicePages::oneEditWritesOnlyItsField()
{
    QFETCH(ConfigType, type);
    QFETCH(Edit, edit);
    QFETCH(RecordChange, expected);
    // Taken before the page exists, since it is both the base of the expected record and what is
    // put back at the end.
    const QByteArray original = stored(type);
    auto page = loadedPage(type);
    QVERIFY(page);
    edit(page.get());
    // Clears the last row's toast, which carries the same success text and would otherwise satisfy
    // the wait below.
    FancyMessageBox::instance()->clear();
    QVERIFY(saveAndWait(page.get()));
    QTRY_COMPARE(toast(), QString(" Save Config Success"));
    // For the row "17: Port" this is the original with Mobile::port set to 8000 and all other
    // bytes as they were.
    QByteArray want = original;
    expected(want);
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(stored(type).toHex(), want.toHex());
    // Rows share one emulator, so each puts the original back for the next.
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

// ---- Ports ---------------------------------------------------------------------------

void TstNetworkServicePages::editedPortsAreChecked_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("storedPort"); // put before the fetch
    QTest::addColumn<QString>("typed");  // "-": untouched
    QTest::addColumn<QString>("message");
    // The wording depends on the page: the NetMobile and NetNTP rows expect this text, the
    // NetAlarmCenter and NetARSP rows the one below.
    const QString port = "Port must be between 1 and 65535";
    const QString server = "Server Port must be between 1 and 65535";
    // The port of the first listed entry, the one the page shows after loading.
    const Field alarmPort = alarmEntry(1) + AlarmCenter::port;
    const Field arspPort = arspEntry(1) + Arsp::port;
    // An emptied field is an edit too and is refused like a typed 0. An empty message column, as
    // in two rows below, means that the save must go through.
    QTest::newRow("17 emptied") << ConfigType::NetMobile << "lineEditPort" << Mobile::port << 34599
                                << "" << port;
    QTest::newRow("17 typed 0") << ConfigType::NetMobile << "lineEditPort" << Mobile::port << 34599
                                << "0" << port;
    // A stored 0 is outside the range the page demands of typed ports, yet it must not block a
    // save when the user left the field alone.
    QTest::newRow("17 stored 0 untouched: back as received")
        << ConfigType::NetMobile << "lineEditPort" << Mobile::port << 0 << "-"
        << "";
    QTest::newRow("14 emptied") << ConfigType::NetNTP << "lineEditHostPort" << Ntp::port << 123
                                << "" << port;
    QTest::newRow("21 emptied") << ConfigType::NetAlarmCenter << "lineEditFtpHostPort" << alarmPort
                                << 9501 << "" << server;
    // The upper limit is inclusive, so 65535 is stored as typed.
    QTest::newRow("21 typed 65535")
        << ConfigType::NetAlarmCenter << "lineEditFtpHostPort" << alarmPort << 9501 << "65535"
        << "";
    QTest::newRow("15 typed 0") << ConfigType::NetARSP << "lineEditServerPort" << arspPort << 7661
                                << "0" << server;
}

// Puts a record with a chosen port, optionally types over it, and then expects either a refusal
// with nothing sent or the right port in the emulator.
void TstNetworkServicePages::editedPortsAreChecked()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, edit);
    QFETCH(Field, field);
    QFETCH(int, storedPort);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray original = stored(type);
    QByteArray put = original;
    setInteger(put, field, storedPort);
    if (type == ConfigType::NetMobile)
        setInteger(put, Mobile::enabled, 0); // the device takes port 0 while off
    auto page = loadedPage(type, put);
    QVERIFY(page);
    // Tells an untouched field from an emptied one: "-" skips the edit, while "" clears the text.
    if (typed != "-")
        child<QLineEdit>(page.get(), edit)->setText(typed);
    if (!message.isEmpty()) {
        expectRefusal(page.get(), message);
    } else {
        QVERIFY(saveAndWait(page.get()));
        // An untouched port must come back as it was stored, 0 included; a typed one must arrive
        // as its number.
        QCOMPARE(integerOf(stored(type), field), typed == "-" ? storedPort : typed.toInt());
    }
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

// The port shows when both flags are set. The last row keeps mapped at 1 with UPnP off, so the
// enable flag alone is enough to make the field show 0.
void TstNetworkServicePages::upnpPortsAreShownOnly_data()
{
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("mapped");
    QTest::addColumn<QString>("shownHttp");
    QTest::newRow("on, mapped: the ports") << 1 << 1 << "80";
    QTest::newRow("on, not mapped: 0") << 1 << 0 << "0";
    QTest::newRow("off: 0") << 0 << 1 << "0";
}

// Covers both directions: what the flags make the page show, and that a changed port text does not
// reach the record.
void TstNetworkServicePages::upnpPortsAreShownOnly()
{
    QFETCH(int, enabled);
    QFETCH(int, mapped);
    QFETCH(QString, shownHttp);
    const QByteArray original = stored(ConfigType::NetUPNP);
    QByteArray put = original;
    setInteger(put, Upnp::enabled, enabled);
    setInteger(put, Upnp::mapped, mapped);
    auto page = loadedPage(ConfigType::NetUPNP, put);
    QVERIFY(page);
    auto* http = child<QLineEdit>(page.get(), "lineEditHttpPort");
    QCOMPARE(http->text(), shownHttp);
    QVERIFY(http->isReadOnly());
    QVERIFY(child<QLineEdit>(page.get(), "lineEditMobilePort")->isReadOnly());
    http->setText("81"); // a program may still change the text: it is not saved
    QVERIFY(saveAndWait(page.get()));
    // Compared with the record that was put, flags included. Neither the 81 nor a displayed 0 may
    // replace the stored port.
    QCOMPARE(stored(ConfigType::NetUPNP).toHex(), put.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetUPNP, original));
}

// ---- Selectors ----------------------------------------------------------------------

void TstNetworkServicePages::ntpZones_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("13") << 13 << "GMT+08:00";
    QTest::newRow("20") << 20 << "GMT-01:00";
    // Zones cannot be worked out from the hour alone: index 20 is GMT-01:00 and index 32 is
    // GMT-12:00, twelve steps for eleven hours.
    QTest::newRow("32") << 32 << "GMT-12:00";
    // One value beyond the list and one below zero: with no matching item the combo box has an
    // empty current text.
    QTest::newRow("40: none shown, back as received") << 40 << "";
    QTest::newRow("-2: none shown, back as received") << -2 << "";
}

// Shows a stored zone, edits a different field, and checks that the zone survives the save.
void TstNetworkServicePages::ntpZones()
{
    QFETCH(int, zone);
    QFETCH(QString, shown);
    const QByteArray original = stored(ConfigType::NetNTP);
    QByteArray put = original;
    setInteger(put, Ntp::zone, zone);
    auto page = loadedPage(ConfigType::NetNTP, put);
    QVERIFY(page);
    QCOMPARE(child<QComboBox>(page.get(), "comboBoxTimeZone")->currentText(), shown);
    // Editing the interval makes the save a real change while the zone selector stays untouched.
    child<QLineEdit>(page.get(), "lineEditUpdateInterval")->setText("15");
    QVERIFY(saveAndWait(page.get()));
    // With 40 or -2 stored the combo box has nothing selected, so writing its current index back
    // would lose the value. The received number has to be kept.
    QCOMPARE(integerOf(stored(ConfigType::NetNTP), Ntp::zone), int64_t(zone));
    QCOMPARE(integerOf(stored(ConfigType::NetNTP), Ntp::intervalMinutes), int64_t(15));
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetNTP, original));
}

// Each row names the enable box of a page and the widgets that follow it. For the IP filter these
// include the buttons and the table, not just input fields.
void TstNetworkServicePages::enableBoxGovernsFieldsAtEveryFill_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("27") << ConfigType::NetVantor << "checkBoxEnable"
                        << QStringList{"lineEditMainAddress", "lineEditMainPort",
                                       "lineEditExtraAddress", "lineEditExtraPort"};
    QTest::newRow("26") << ConfigType::NetDomainServerSet << "checkBoxEnable"
                        << QStringList{"lineEditServerName", "lineEditHostPort", "lineEditUserName",
                                       "lineEditPassword"};
    QTest::newRow("17") << ConfigType::NetMobile << "checkBoxEnable" << QStringList{"lineEditPort"};
    QTest::newRow("14") << ConfigType::NetNTP << "checkBoxEnableNtp"
                        << QStringList{"lineEditHostIP", "lineEditHostPort", "comboBoxTimeZone",
                                       "lineEditUpdateInterval"};
    QTest::newRow("11") << ConfigType::NetIPFiliter << "checkBoxEnable"
                        << QStringList{"comboBoxRestrictType", "lineEditIPAddress", "toolButtonAdd",
                                       "toolButtonDelete", "tableViewIP"};
}

// Fills the same page three times, off, on and off again, with one change of the box by hand in
// between. The widgets must follow the record at each fill as well as the box when it is toggled.
void TstNetworkServicePages::enableBoxGovernsFieldsAtEveryFill()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, box);
    QFETCH(QStringList, fields);
    const QByteArray original = stored(type);
    // isEnabled is also false when a parent is disabled, so the states mean something only while
    // the page itself is enabled.
    auto enabledStates = [&](QWidget* page) {
        QList<bool> states;
        for (const QString& f : fields)
            states << child<QWidget>(page, f)->isEnabled();
        return states;
    };
    const QList<bool> allOn = QVector<bool>(fields.size(), true).toList();
    const QList<bool> allOff = QVector<bool>(fields.size(), false).toList();
    // The first record, switched off: greyed although the box never changed.
    QByteArray put = original;
    // The first byte holds the enable flag in the records of all the types listed, so one line
    // switches any of them.
    setInteger(put, kova::wire::u8(0), 0);
    auto page = loadedPage(type, put);
    QVERIFY(page);
    QVERIFY(!child<QCheckBox>(page.get(), box)->isChecked());
    QCOMPARE(enabledStates(page.get()), allOff);
    // This time the box does change, so the widgets must follow its signal without a new record.
    child<QCheckBox>(page.get(), box)->setChecked(true);
    QCOMPARE(enabledStates(page.get()), allOn);
    // A later record switched on, then one switched off.
    setInteger(put, kova::wire::u8(0), 1);
    QVERIFY(m_sim->control().putRecord(0, 0, type, put));
    // Hiding and showing the page makes it fetch the record again, which is how the one just put
    // gets to the form.
    page->hide();
    page->show();
    // A page waiting for its answer is disabled, and its children with it. Reading their states
    // before this would report them greyed for the wrong reason.
    QTRY_VERIFY(page->isEnabled());
    // The box was already checked by hand, so this fill leaves it unchanged and sends no toggle
    // signal.
    QCOMPARE(enabledStates(page.get()), allOn);
    setInteger(put, kova::wire::u8(0), 0);
    QVERIFY(m_sim->control().putRecord(0, 0, type, put));
    page->hide();
    page->show();
    QTRY_VERIFY(page->isEnabled());
    // Now the fill itself clears the box, the opposite case to the first record.
    QCOMPARE(enabledStates(page.get()), allOff);
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

// ---- Entry lists (alarm centre, ARSP) --------------------------------------------------

void TstNetworkServicePages::entryLists_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QList<QByteArray>>("names"); // five; empty: the emulator's
    QTest::addColumn<QStringList>("items");
    QTest::newRow("21: the emulator's two") << ConfigType::NetAlarmCenter << QList<QByteArray>{}
                                            << QStringList{"LoopAlarm", "DevsimCenter"};
    // The name of an unused alarm entry is matched by case: both "NONE" entries are dropped and
    // "none" stays, leaving three of five in record order.
    QTest::newRow("21: NONE left out, none listed")
        << ConfigType::NetAlarmCenter << QList<QByteArray>{"NONE", "A", "NONE", "none", "NanRui"}
        << QStringList{"A", "none", "NanRui"};
    QTest::newRow("15: the emulator's two, NanRui as IPServer")
        << ConfigType::NetARSP << QList<QByteArray>{} << QStringList{"IPServer", "LoopARSP"};
    // ARSP marks unused entries with "None", so here "NONE" is an ordinary name. The last name
    // begins like the one shown as IPServer but is one letter longer, so it is listed as it
    // stands.
    QTest::newRow("15: None left out, NONE listed")
        << ConfigType::NetARSP << QList<QByteArray>{"None", "NONE", "x", "None", "NanRuiX"}
        << QStringList{"NONE", "x", "NanRuiX"};
}

// Writes the row's names into the entries, loads the page and compares the selector's items, order
// included.
void TstNetworkServicePages::entryLists()
{
    QFETCH(ConfigType, type);
    QFETCH(QList<QByteArray>, names);
    QFETCH(QStringList, items);
    const QByteArray original = stored(type);
    QByteArray put = original;
    // An empty list of names skips the loop, so the page gets the emulator's own record.
    for (int i = 0; i < names.size(); ++i)
        setText(put,
                type == ConfigType::NetAlarmCenter ? alarmEntry(i) + AlarmCenter::protocol
                                                   : arspEntry(i) + Arsp::kind,
                names[i]);
    auto page = loadedPage(type, put);
    QVERIFY(page);
    auto* combo = child<QComboBox>(
        page.get(), type == ConfigType::NetAlarmCenter ? "comboBoxProtoType" : "comboBoxDDNSType");
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i);
    QCOMPARE(listed, items);
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

void TstNetworkServicePages::entryEditsKeptAcrossSwitches_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::newRow("21") << ConfigType::NetAlarmCenter;
    QTest::newRow("15") << ConfigType::NetARSP;
}

// Edits two entries in turn and saves once. The page must hold each entry's edit while the other
// is shown and send both together.
void TstNetworkServicePages::entryEditsKeptAcrossSwitches()
{
    QFETCH(ConfigType, type);
    const QByteArray original = stored(type);
    auto page = loadedPage(type);
    QVERIFY(page);
    const bool alarm = type == ConfigType::NetAlarmCenter;
    auto* combo = child<QComboBox>(page.get(), alarm ? "comboBoxProtoType" : "comboBoxDDNSType");
    auto* address =
        child<QLineEdit>(page.get(), alarm ? "lineEditServerName" : "lineEditServerAddr");
    address->setText("127.0.0.11");
    // Switching has to put the typed address into the first entry before the form is filled from
    // the second, whose stored address is 127.0.0.1.
    combo->setCurrentIndex(1);
    QCOMPARE(address->text(), QString("127.0.0.1"));
    address->setText("127.0.0.33");
    combo->setCurrentIndex(0);
    QCOMPARE(address->text(), QString("127.0.0.11")); // the kept edit
    FancyMessageBox::instance()->clear();
    // The first entry is on show at this point, so the second one's address can come only from
    // what the page kept.
    QVERIFY(saveAndWait(page.get()));
    QTRY_COMPARE(toast(), QString(" Save Config Success"));
    QByteArray want = original;
    const Field server = alarm ? AlarmCenter::server : Arsp::server;
    // The selector's positions are not the record's: item 0 is entry 1 and item 1 is entry 3,
    // because unused entries are left out.
    setText(want, (alarm ? alarmEntry(1) : arspEntry(1)) + server, "127.0.0.11");
    setText(want, (alarm ? alarmEntry(3) : arspEntry(3)) + server, "127.0.0.33");
    QCOMPARE(stored(type).toHex(), want.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

// Leaves an unsaved edit in two entries, one kept by a switch and one still in the form, then lets
// a fresh record arrive. Both edits must be gone, and a later save must send the record as
// received.
void TstNetworkServicePages::entryAnswerWithEditsPendingStoresNothingOld()
{
    const QByteArray original = stored(ConfigType::NetAlarmCenter);
    auto page = loadedPage(ConfigType::NetAlarmCenter);
    QVERIFY(page);
    auto* combo = child<QComboBox>(page.get(), "comboBoxProtoType");
    auto* address = child<QLineEdit>(page.get(), "lineEditServerName");
    address->setText("127.0.0.44");
    combo->setCurrentIndex(1);
    // The second edit stays in the form of the second entry, so it has not yet been taken over by
    // a switch.
    child<QCheckBox>(page.get(), "checkBoxEnableLogReport")->toggle();
    // A fresh record arrives (the page is shown again) with both edits pending.
    page->hide();
    page->show();
    QTRY_VERIFY(page->isEnabled());
    // The fill goes back to the first listed entry, so the form cannot hold the second one's old
    // values.
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(address->text(), QString("127.0.0.1"));
    // Going there and back runs the code that puts the form into an entry. An old text or index
    // still held by the page would get into the new record here.
    combo->setCurrentIndex(1);
    combo->setCurrentIndex(0);
    QVERIFY(saveAndWait(page.get()));
    // The emulator still holds the original after this, so nothing has to be put back.
    QCOMPARE(stored(ConfigType::NetAlarmCenter).toHex(), original.toHex());
}

// With every entry marked unused the selector is empty and has no current item, yet the form must
// still show and edit an entry, and that is entry 0.
void TstNetworkServicePages::allEntriesUnusedEditsTheFirst()
{
    const QByteArray original = stored(ConfigType::NetARSP);
    QByteArray put = original;
    for (int i = 0; i < Arsp::entryCount; ++i)
        setText(put, arspEntry(i) + Arsp::kind, "None");
    auto page = loadedPage(ConfigType::NetARSP, put);
    QVERIFY(page);
    QCOMPARE(child<QComboBox>(page.get(), "comboBoxDDNSType")->count(), 0);
    // 7660 is the port of entry 0. The other port test uses 7661 for entry 1, so the number shows
    // which entry fills the form.
    QCOMPARE(child<QLineEdit>(page.get(), "lineEditServerPort")->text(), QString("7660"));
    child<QLineEdit>(page.get(), "lineEditUserName")->setText("first");
    QVERIFY(saveAndWait(page.get()));
    // Built on the record that was put, so all the kinds must still read "None" after the save.
    QByteArray want = put;
    setText(want, arspEntry(0) + Arsp::user, "first");
    QCOMPARE(stored(ConfigType::NetARSP).toHex(), want.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetARSP, original));
}

// ---- Texts ----------------------------------------------------------------------------

void TstNetworkServicePages::textCuts_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");
    const QString e = QString::fromUtf8("\xc3\xa9"); // two bytes in UTF-8
    // The two Vantor addresses differ in room: the main one takes 64 bytes whole, while the next
    // row cuts the extra one to 63.
    QTest::newRow("27 main, 64: whole, zero before 68")
        << ConfigType::NetVantor << "lineEditMainAddress" << Vantor::mainServer << QString(64, 'm')
        << QByteArray(64, 'm');
    QTest::newRow("27 extra, 64: 63, zero before 136")
        << ConfigType::NetVantor << "lineEditExtraAddress" << Vantor::extraServer
        << QString(64, 'x') << QByteArray(63, 'x');
    // 62 letters and a two-byte character make 64 bytes. A plain cut at 63 would keep half of that
    // character, so it is dropped whole and 62 bytes are written.
    QTest::newRow("27 extra, multibyte at the cut")
        << ConfigType::NetVantor << "lineEditExtraAddress" << Vantor::extraServer
        << QString(62, 'x') + e << QByteArray(62, 'x');
    QTest::newRow("26 server, 70: 63")
        << ConfigType::NetDomainServerSet << "lineEditServerName" << DomainServer::server
        << QString(70, 's') << QByteArray(63, 's');
    // The same cut in another record: 62 + 2 bytes do not fit in 63, so 62 remain.
    QTest::newRow("26 password, multibyte at the cut")
        << ConfigType::NetDomainServerSet << "lineEditPassword" << DomainServer::password
        << QString(62, 'p') + e << QByteArray(62, 'p');
    QTest::newRow("15 user, 64: 63")
        << ConfigType::NetARSP << "lineEditUserName" << (arspEntry(1) + Arsp::user)
        << QString(64, 'u') << QByteArray(63, 'u');
    // The ARSP password has more room than the user name above: 71 of 80 bytes are kept against 63
    // of 64.
    QTest::newRow("15 password, 80: 71")
        << ConfigType::NetARSP << "lineEditPassword" << (arspEntry(1) + Arsp::password)
        << QString(80, 'p') << QByteArray(71, 'p');
}

// Types an overlong text and compares the whole record, so a cut that spilled into the next field
// would show as well as one at the wrong length.
void TstNetworkServicePages::textCuts()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, edit);
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    const QByteArray original = stored(type);
    auto page = loadedPage(type);
    QVERIFY(page);
    child<QLineEdit>(page.get(), edit)->setText(typed);
    QVERIFY(saveAndWait(page.get()));
    QByteArray want = original;
    // `written` is the text after the cut, in bytes, and not what was typed.
    setText(want, field, written);
    QCOMPARE(stored(type).toHex(), want.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

void TstNetworkServicePages::passwordsAreHidden_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::newRow("26") << ConfigType::NetDomainServerSet;
    QTest::newRow("15") << ConfigType::NetARSP;
}

void TstNetworkServicePages::passwordsAreHidden()
{
    QFETCH(ConfigType, type);
    // Built straight from the registry with no parent, so the unique_ptr owns it. No record is
    // loaded: the echo mode must hold from construction on.
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QCOMPARE(child<QLineEdit>(page.get(), "lineEditPassword")->echoMode(), QLineEdit::Password);
}

// ---- IP filter -------------------------------------------------------------------------

void TstNetworkServicePages::ipFilterEditsReachTheDevice()
{
    const QByteArray original = stored(ConfigType::NetIPFiliter);
    auto page = loadedPage(ConfigType::NetIPFiliter);
    QVERIFY(page);
    auto* filter = qobject_cast<CNetIPFiliter*>(page.get());
    QVERIFY(filter);
    QCOMPARE(filter->model()->rowCount(), 2);
    // Column 1 holds the address; column 0 holds the check mark that deletion goes by.
    QCOMPARE(filter->model()->item(1, 1)->text(), QString("10.0.0.8"));
    // The filter is stored switched off, which greys the add button, and click() does nothing on a
    // disabled button. The box therefore has to be checked first.
    child<QCheckBox>(page.get(), "checkBoxEnable")->setChecked(true);
    child<QLineEdit>(page.get(), "lineEditIPAddress")->setText("10.0.0.5");
    child<QToolButton>(page.get(), "toolButtonAdd")->click();
    QCOMPARE(filter->model()->rowCount(), 3);
    QVERIFY(saveAndWait(page.get()));
    QByteArray want = original;
    setInteger(want, IpFilter::enabled, 1);
    // The banned list holds two addresses, in slots 0 and 1, so the new one goes into slot 2.
    ipv4Field(IpFilter::slot(IpFilter::banned, 2), 10, 0, 0, 5)(want);
    QCOMPARE(stored(ConfigType::NetIPFiliter).toHex(), want.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetIPFiliter, original));
}

void TstNetworkServicePages::ipFilterRefusals_data()
{
    QTest::addColumn<int>("list"); // 0 banned, 1 trust
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("banned again") << 0 << "10.0.0.8"
                                  << "IP is existed in BannedList !";
    QTest::newRow("trusted into the banned list") << 0 << "127.0.0.5"
                                                  << "IP is existed in TrustList !";
    // The address matches the one the test gives the page as the computer's own.
    QTest::newRow("the computer's address, trust list") << 1 << "10.9.9.9"
                                                        << "IP is HostIP!";
    // This one parses as an address, but four zeros mean a free slot, so it could not be told from
    // an empty entry.
    QTest::newRow("0.0.0.0") << 0 << "0.0.0.0"
                             << "Invalid IP address";
    QTest::newRow("unparsable") << 1 << "1.2."
                                << "Invalid IP address";
    QTest::newRow("a 65th address") << 0 << "10.1.0.64"
                                    << "The list holds 64 addresses already!";
}

// Tries to add one address to the chosen list and expects the message with both the table and the
// working lists unchanged.
void TstNetworkServicePages::ipFilterRefusals()
{
    QFETCH(int, list);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray original = stored(ConfigType::NetIPFiliter);
    QByteArray put = original;
    // The add button works only while the filter is on.
    setInteger(put, IpFilter::enabled, 1);
    // The row is recognised by its message, the one text in the table that contains 64. Slots 0 to
    // 63 are then filled with distinct addresses.
    if (message.contains("64")) // a full banned list
        for (int i = 0; i < IpFilter::slotCount; ++i)
            ipv4Field(IpFilter::slot(IpFilter::banned, i), 10, 1, 0, uint8_t(i))(put);
    auto page = loadedPage(ConfigType::NetIPFiliter, put);
    QVERIFY(page);
    auto* filter = qobject_cast<CNetIPFiliter*>(page.get());
    // Replaces the page's source of local addresses with a fixed one, so the result does not
    // depend on the machine running the test.
    filter->setLocalAddresses([] { return QList<QHostAddress>{QHostAddress("10.9.9.9")}; });
    child<QComboBox>(page.get(), "comboBoxRestrictType")->setCurrentIndex(list);
    // Counted after the list is chosen, because the table shows one list at a time.
    const int rows = filter->model()->rowCount();
    const QByteArray lists = filter->lists().bytes();
    child<QLineEdit>(page.get(), "lineEditIPAddress")->setText(typed);
    FancyMessageBox::instance()->clear();
    child<QToolButton>(page.get(), "toolButtonAdd")->click();
    // Compared at once, without waiting: the refusal has to come from the click itself and not
    // from the device.
    QCOMPARE(toast(), message);
    QCOMPARE(filter->model()->rowCount(), rows);
    // The bytes cover the list that is not on show too, which the row count cannot.
    QVERIFY(filter->lists().bytes() == lists);
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetIPFiliter, original));
}

// Follows the working copy of both lists through deletion, addition and switching, and saves once
// at the end. The device's record must then have the remaining addresses in the first slots and
// zeros after them.
void TstNetworkServicePages::ipFilterDeleteAndRestrictType()
{
    const QByteArray original = stored(ConfigType::NetIPFiliter);
    QByteArray put = original;
    setInteger(put, IpFilter::enabled, 1);
    // Banned: a free slot between two addresses, then a third.
    ipv4Field(IpFilter::slot(IpFilter::banned, 1), 0, 0, 0, 0)(put);
    ipv4Field(IpFilter::slot(IpFilter::banned, 2), 10, 0, 0, 8)(put);
    ipv4Field(IpFilter::slot(IpFilter::banned, 3), 10, 0, 0, 9)(put);
    auto page = loadedPage(ConfigType::NetIPFiliter, put);
    QVERIFY(page);
    auto* filter = qobject_cast<CNetIPFiliter*>(page.get());
    auto* model = filter->model();
    QCOMPARE(model->rowCount(), 3);
    FancyMessageBox::instance()->clear();
    // No row is checked yet, so the click must only ask for a selection.
    child<QToolButton>(page.get(), "toolButtonDelete")->click();
    QCOMPARE(toast(), QString("Please select one item!"));
    // Delete the middle row: the rest fill the first slots.
    model->item(1, 0)->setCheckState(Qt::Checked);
    child<QToolButton>(page.get(), "toolButtonDelete")->click();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(1, 1)->text(), QString("10.0.0.9"));
    // Add to the trust list, switch to the banned list and back: the working copy.
    auto* type = child<QComboBox>(page.get(), "comboBoxRestrictType");
    type->setCurrentIndex(1);
    child<QLineEdit>(page.get(), "lineEditIPAddress")->setText("127.0.0.6");
    // The trust list started with one address, so this makes two.
    child<QToolButton>(page.get(), "toolButtonAdd")->click();
    type->setCurrentIndex(0);
    QCOMPARE(model->rowCount(), 2);
    type->setCurrentIndex(1);
    // Still two after the detour: the unsaved addition was kept, not read again from the device's
    // record.
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->item(1, 1)->text(), QString("127.0.0.6"));
    // Delete every row of the trust list.
    for (int r = 0; r < model->rowCount(); ++r)
        model->item(r, 0)->setCheckState(Qt::Checked);
    // Several checked rows go in one click, so removing one must not shift the others out of
    // reach.
    child<QToolButton>(page.get(), "toolButtonDelete")->click();
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(saveAndWait(page.get()));
    QByteArray want = put;
    ipv4Field(IpFilter::slot(IpFilter::banned, 0), 10, 0, 0, 7)(want);
    ipv4Field(IpFilter::slot(IpFilter::banned, 1), 10, 0, 0, 9)(want);
    ipv4Field(IpFilter::slot(IpFilter::banned, 2), 0, 0, 0, 0)(want);
    ipv4Field(IpFilter::slot(IpFilter::banned, 3), 0, 0, 0, 0)(want);
    ipv4Field(IpFilter::slot(IpFilter::trusted, 0), 0, 0, 0, 0)(want);
    QCOMPARE(stored(ConfigType::NetIPFiliter).toHex(), want.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetIPFiliter, original));
}

// ---- What the emulated device refuses --------------------------------------------------

void TstNetworkServicePages::deviceRefusals_data()
{
    // A result of 1 marks a record the device takes and -1 one it refuses. Several rows come in
    // pairs that differ by the enable flag or the entry.
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<RecordChange>("change");
    QTest::addColumn<int>("result");
    QTest::newRow("18: enable") << ConfigType::NetUPNP << integerField(Upnp::enabled, 0) << 1;
    // The mapping state and the ports are refused when changed, which fits a page that shows them
    // read-only.
    QTest::newRow("18: mapping state")
        << ConfigType::NetUPNP << integerField(Upnp::mapped, 0) << -1;
    QTest::newRow("18: byte 2") << ConfigType::NetUPNP
                                << RecordChange([](QByteArray& r) { r[2] = 1; }) << -1;
    QTest::newRow("18: a port") << ConfigType::NetUPNP << integerField(Upnp::mobilePort, 1) << -1;
    QTest::newRow("17: on, port 0") << ConfigType::NetMobile << integerField(Mobile::port, 0) << -1;
    // The same port 0 as in the row above, now taken because the record is switched off.
    QTest::newRow("17: off, port 0")
        << ConfigType::NetMobile
        << both(integerField(Mobile::enabled, 0), integerField(Mobile::port, 0)) << 1;
    // NTP is stored off, so the row must switch it on for the port to be checked. The field is
    // wide enough to carry 70000, which is above 65535.
    QTest::newRow("14: on, port 70000")
        << ConfigType::NetNTP << both(integerField(Ntp::enabled, 1), integerField(Ntp::port, 70000))
        << -1;
    QTest::newRow("21: a type name")
        << ConfigType::NetAlarmCenter << textField(alarmEntry(1) + AlarmCenter::protocol, "Other")
        << -1;
    // One changed byte inside the unused entry 0 is enough for a refusal.
    QTest::newRow("21: unused name")
        << ConfigType::NetAlarmCenter
        << RecordChange([](QByteArray& r) { r[alarmEntry(0) + 6] = 'x'; }) << -1;
    QTest::newRow("21: enabled entry, port 0")
        << ConfigType::NetAlarmCenter << integerField(alarmEntry(1) + AlarmCenter::port, 0) << -1;
    // Entry 3 is stored disabled and entry 1 enabled, so the same port 0 is taken here and refused
    // in the row above.
    QTest::newRow("21: disabled entry, port 0")
        << ConfigType::NetAlarmCenter << integerField(alarmEntry(3) + AlarmCenter::port, 0) << 1;
    QTest::newRow("15: a type name")
        << ConfigType::NetARSP << textField(arspEntry(1) + Arsp::kind, "IPServer") << -1;
    // 65536 is the first number above the port range.
    QTest::newRow("15: enabled entry, port 65536")
        << ConfigType::NetARSP << integerField(arspEntry(1) + Arsp::port, 65536) << -1;
    QTest::newRow("27: on, extra port 0")
        << ConfigType::NetVantor
        << both(integerField(Vantor::enabled, 1), integerField(Vantor::extraPort, 0)) << -1;
    QTest::newRow("26: on, port 0")
        << ConfigType::NetDomainServerSet
        << both(integerField(DomainServer::enabled, 1), integerField(DomainServer::port, 0)) << -1;
    QTest::newRow("11: banned twice")
        << ConfigType::NetIPFiliter << ipv4Field(IpFilter::slot(IpFilter::banned, 5), 10, 0, 0, 7)
        << -1;
    // The device takes an address that is in both lists. The page is stricter and refuses to add a
    // trusted address to the banned list.
    QTest::newRow("11: in both lists")
        << ConfigType::NetIPFiliter << ipv4Field(IpFilter::slot(IpFilter::trusted, 5), 10, 0, 0, 7)
        << 1;
}

// Sends the changed record to the device with no page involved, so it tests the emulator's own
// rules, including cases the page would stop before sending.
void TstNetworkServicePages::deviceRefusals()
{
    QFETCH(ConfigType, type);
    QFETCH(RecordChange, change);
    QFETCH(int, result);
    QByteArray sent = stored(type);
    change(sent);
    const QString failure = storeAndCompare(*m_sim, m_device, type, sent, result);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// These two pages are built directly, with no record loaded. Their names, title and size are all
// there is to check, and the DHCP page has no child objects at all.
void TstNetworkServicePages::emptyPages()
{
    CNetDHCPConfig dhcp;
    CNetMultiCast multicast;
    QCOMPARE(dhcp.objectName(), QString("CNetDHCPConfig"));
    QCOMPARE(multicast.windowTitle(), QString("CNetMultiCast"));
    QCOMPARE(dhcp.size(), QSize(400, 300));
    QVERIFY(dhcp.children().isEmpty());
}

QTEST_MAIN(TstNetworkServicePages)
#include "tst_networkservicepages.moc"
