// The network dialog and its pages against the device library and the
// emulator: the tab table, the TCP/IP checks and port clamps, text cuts, long
// numbers, the cloud MTU, DDNS entries over any count, and the mail test.
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/network/CNetEmailConfig.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "RecordEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace kova::layout;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

} // namespace

// Runs the network dialog and its pages against an emulated device, with one emulator, client
// environment and config window shared by all the tests. The usual path is to read the stored
// record, put a changed copy, load the page from it, edit its widgets and save. The stored record
// is then compared with an expected copy, often byte by byte, so that a change to a field nobody
// touched shows as well. Tests that change the ability table or the device kind swap the value in
// currentDevice() and put the old one back, since later tests read the same object.
class TstNetworkPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. Everything below relies on the emulator, the
    // page registry and the window it sets up.
    void initTestCase();
    void tabTable_data();
    void tabTable();
    void secondOpeningCreatesNoPageAndRefetches();
    void tcpipRefusals_data();
    void tcpipRefusals();
    void tcpipEdit();
    void portClamps_data();
    void portClamps();
    void policyItemsByKind_data();
    void policyItemsByKind();
    void textCuts_data();
    void textCuts();
    void untouchedTextsGoBackAsReceived_data();
    void untouchedTextsGoBackAsReceived();
    void longNumbersShownWhole_data();
    void longNumbersShownWhole();
    void cloudMtu_data();
    void cloudMtu();
    void unitsFollowTheirFields_data();
    void unitsFollowTheirFields();
    void ddnsCounts_data();
    void ddnsCounts();
    void ddnsSwitchDropsEdits();
    void ddnsWithoutServicesShowsNoEntry_data();
    void ddnsWithoutServicesShowsNoEntry();
    void mailTest_data();
    void mailTest();
    void enterInAMailFieldSendsNoTest();
    void fetchTimeoutSendsNothing_data();
    void fetchTimeoutSendsNothing();
    // Qt Test pairs a data slot with its test by name, so this one feeds deviceRefusals() even
    // though the enableSwitches pair stands between them.
    void deviceRefusals_data();
    void enableSwitches_data();
    void enableSwitches();
    void deviceRefusals();

private:
    // E-mail turned on in the emulator's record for one test, the record put back after
    // it however it ends.
    struct MailTurnedOn
    {
        // Keeps a reference to the emulator, so the object must not outlive it. The members are
        // initialised in the order of their declaration, which is why `original` is read before
        // `put` copies it.
        explicit MailTurnedOn(const DevsimProcess& sim);
        ~MailTurnedOn();
        const DevsimProcess& sim;
        const QByteArray original;
        // The record as it was sent with e-mail on. mailTest() compares the stored record with it
        // to see that a mail test saved nothing.
        QByteArray put;
    };
    // Shows the network dialog as for a device that can mail, and its e-mail page once
    // filled; null when the page is missing or not filled in time.
    CNetEmailConfig* showMailPage(CNetworkConfig& dialog);
    // A page of `type` shown and filled from the emulator's record (put first when given).
    std::unique_ptr<CConfigPageBase> loadedPage(ConfigType type, const QByteArray& put = {});
    // Asks the emulator for its record and not the page, so a comparison shows what the device
    // really holds after a save.
    QByteArray stored(ConfigType type) const { return m_sim->control().record(0, 0, type); }

    // Members are destroyed in reverse order: the window goes first, then the client environment,
    // then the emulator, and the program directory last. Keep this order, so that nothing loses
    // what it was started on while it still runs.
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    // Filled by startBoundConfigWindow(). The tests use it to wait for requests on this device and
    // to tell its results from those of another.
    long m_device = 0;
    // The bytes behind currentDevice().ability, which is a bare pointer. Being a member, they stay
    // valid while a dialog reads them. Tests fill the array in place and keep its length at
    // Ability::size.
    QByteArray m_ability = QByteArray(Ability::size, '\0');
};

TstNetworkPages::MailTurnedOn::MailTurnedOn(const DevsimProcess& sim)
    : sim(sim), original(sim.control().record(0, 0, ConfigType::NetEmail)), put(original)
{
    // The non-const data() gives `put` its own copy of the bytes, which it shared with `original`
    // until now. Writing through the view therefore leaves `original` as it was received.
    RecordView(put.data(), size_t(put.size())).setInteger(Email::enabled, 1);
    QVERIFY(sim.control().putRecord(0, 0, ConfigType::NetEmail, put));
}

TstNetworkPages::MailTurnedOn::~MailTurnedOn()
{
    // Also runs when a failed check returns early from the test, so the next test finds the record
    // with its first e-mail setting.
    QVERIFY(sim.control().putRecord(0, 0, ConfigType::NetEmail, original));
}

CNetEmailConfig* TstNetworkPages::showMailPage(CNetworkConfig& dialog)
{
    // With the e-mail byte alone set, the dialog has two tabs, TCP/IP at 0 and the e-mail page at
    // 1. The fixed index below depends on this.
    m_ability.fill('\0');
    m_ability[Ability::email.offset] = 1;
    const char* before = currentDevice().ability;
    currentDevice().ability = m_ability.constData();
    dialog.show();
    // The pointer can go back right after show(), because the tabs are chosen while the dialog is
    // being shown.
    currentDevice().ability = before;
    auto* page = qobject_cast<CNetEmailConfig*>(dialog.tabs()->widget(1));
    if (!page)
        return nullptr;
    // The wait comes after the page is made the current tab. It keeps the event loop running for
    // up to 30 seconds, so the answer to the fetch can arrive.
    dialog.tabs()->setCurrentIndex(1);
    return QTest::qWaitFor([page] { return page->isLoaded(); }, 30000) ? page : nullptr;
}

void TstNetworkPages::initTestCase()
{
    // Qt needs the type registered by name before a signal can carry a char* through a queued
    // connection.
    qRegisterMetaType<char*>("char*");
    // Must come before any page is made, since fetchTimeoutSendsNothing() gets its page from
    // PageRegistry by type.
    registerAllConfigPages();
    // Fills the four members by reference and returns a text, empty on success. That text becomes
    // the failure message.
    const QString failed =
        startBoundConfigWindow(DevsimOptions(1, 1), 2000, m_sim, m_env, m_device, m_window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

std::unique_ptr<CConfigPageBase> TstNetworkPages::loadedPage(ConfigType type, const QByteArray& put)
{
    // The leading :: is needed: inside the class the plain name finds this method and hides the
    // free function that does the work.
    return ::loadedPage(*m_sim, type, put);
}

// ---- The dialog's tabs ----------------------------------------------------------

void TstNetworkPages::tabTable_data()
{
    QTest::addColumn<int>("mode");
    // Offsets into the ability table that the test sets to 1, all other bytes being zero.
    QTest::addColumn<QList<int>>("abilityBytes");
    QTest::addColumn<QStringList>("captions");
    // Each byte set brings one more tab in mode 19. The order here is free, because the tabs come
    // in the order of the captions below: bytes 22 and 38 alone give TCP/IP, Email and RTSP.
    const QList<int> all = {41, 44, 22, 31, 21, 25, 38};
    const QStringList allCaptions = {"TCP/IP", "DAS",  "Cloud", "Email",
                                     "FTP",    "DDNS", "PPPOE", "RTSP"};
    QTest::newRow("19, all seven") << 19 << all << allCaptions;
    // TCP/IP depends on no ability byte, so it is there even with a table of zeros.
    QTest::newRow("19, none") << 19 << QList<int>() << QStringList{"TCP/IP"};
    QTest::newRow("19, email and RTSP")
        << 19 << QList<int>{22, 38} << QStringList{"TCP/IP", "Email", "RTSP"};
    // In mode 20 the abilities do not count: with all seven set the dialog still has TCP/IP alone.
    QTest::newRow("20, all seven") << 20 << all << QStringList{"TCP/IP"};
    QTest::newRow("20, none") << 20 << QList<int>() << QStringList{"TCP/IP"};
}

void TstNetworkPages::tabTable()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, abilityBytes);
    QFETCH(QStringList, captions);
    // Clears what an earlier row or test left in the shared table before this row's bytes are set.
    m_ability.fill('\0');
    for (int b : abilityBytes)
        m_ability[b] = 1;
    const char* before = currentDevice().ability;
    currentDevice().ability = m_ability.constData();
    CNetworkConfig dialog(nullptr);
    // Has to be set before show(), which is when the tabs are chosen. Tests that leave the mode at
    // its default get the tabs of the abilities too.
    dialog.mode = mode;
    dialog.show();
    QStringList shown;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        shown << dialog.tabs()->tabText(i);
    QCOMPARE(shown, captions);
    // The dialog opens on TCP/IP whatever other tabs it has.
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
    dialog.hide();
    currentDevice().ability = before;
}

void TstNetworkPages::secondOpeningCreatesNoPageAndRefetches()
{
    // All ability bytes are set, so the comparison below covers every page the dialog can show in
    // its default mode.
    m_ability.fill('\1');
    const char* before = currentDevice().ability;
    currentDevice().ability = m_ability.constData();
    CNetworkConfig dialog(nullptr);
    dialog.show();
    // The widget pointers are kept, not the captions: equal pointers after the second opening
    // prove that the pages were reused, while equal captions would not.
    QList<QWidget*> first;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        first << dialog.tabs()->widget(i);
    auto* tcpip = qobject_cast<CConfigPageBase*>(first.at(0));
    QVERIFY(tcpip);
    // Attached after the first show(), so fetches made by that opening are not counted and one
    // recorded later belongs to the second.
    QSignalSpy fetches(tcpip, &CConfigPageBase::getConfig);
    QSignalSpy back(&dialog, &CNetworkConfig::returnToMainPanel);
    dialog.cancelButton()->click();
    // Cancel has to tell the main panel exactly once and hide the dialog. The dialog object lives
    // on and is shown again below.
    QCOMPARE(back.count(), 1);
    QVERIFY(!dialog.isVisible());
    dialog.show();
    QList<QWidget*> second;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        second << dialog.tabs()->widget(i);
    QCOMPARE(second, first);
    // Reused pages must not show old values, so the first page has to ask for its record again
    // when the dialog reopens.
    QVERIFY(fetches.count() >= 1);
    dialog.hide();
    currentDevice().ability = before;
}

// ---- TCP/IP ----------------------------------------------------------------------

void TstNetworkPages::tcpipRefusals_data()
{
    QTest::addColumn<QStringList>("bad"); // fields emptied, in form order
    QTest::addColumn<QString>("message");
    QTest::newRow("IP") << QStringList{"lineEditIP"} << "IP address error";
    QTest::newRow("submask") << QStringList{"lineEditSubmask"} << "Submask address error";
    QTest::newRow("gateway") << QStringList{"lineEditGateway"} << "Gateway address error";
    QTest::newRow("primary DNS") << QStringList{"lineEditPrimaryDNS"} << "DNS address error";
    QTest::newRow("secondary DNS, IP edited before it")
        << QStringList{"lineEditSecondaryDNS"} << "DNS address error";
    // The secondary DNS is emptied before the IP, yet the IP message is expected: the checks
    // follow the form from top to bottom, not the order of the edits.
    QTest::newRow("IP and secondary DNS: the IP first")
        << QStringList{"lineEditSecondaryDNS", "lineEditIP"} << "IP address error";
}

void TstNetworkPages::tcpipRefusals()
{
    QFETCH(QStringList, bad);
    QFETCH(QString, message);
    auto page = loadedPage(ConfigType::NetTCPIP);
    QVERIFY(page);
    // A valid edit comes first, so that a refusal over a later field also has a pending change to
    // hold back. In the rows that empty the IP, this value is overwritten.
    child<QLineEdit>(page.get(), "lineEditIP")->setText("127.0.0.9");
    for (const QString& name : bad)
        child<QLineEdit>(page.get(), qPrintable(name))->setText(QString());
    if (bad.contains("lineEditIP"))
        child<QLineEdit>(page.get(), "lineEditIP")->setText(QString());
    // The helper saves, expects the given message and returns an empty text when the refusal went
    // as it should.
    const QString failed = refusedSave(*m_sim, page.get(), message);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstNetworkPages::tcpipEdit()
{
    auto page = loadedPage(ConfigType::NetTCPIP);
    QVERIFY(page);
    const QByteArray before = stored(ConfigType::NetTCPIP);
    child<QLineEdit>(page.get(), "lineEditHttpPort")->setText("8080");
    // Removes messages left by earlier tests, so the toast checked below can only come from this
    // save.
    FancyMessageBox::instance()->clear();
    QVERIFY(saveAndWait(page.get()));
    // Polls, because the message may appear a little after the save has been answered.
    QTRY_COMPARE(toast(), QString("TCP/IP Save Config Success"));
    QByteArray expected = before;
    // The HTTP port is the one field changed in the expected record. Comparing all the bytes shows
    // that the page sent the others back as it got them.
    RecordView(expected.data(), size_t(expected.size())).setInteger(Tcpip::httpPort, 8080);
    QVERIFY(stored(ConfigType::NetTCPIP) == expected);
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetTCPIP, before));
}

void TstNetworkPages::portClamps_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("edit");
    // Either the record is put with this port, or with -1 the field is emptied by key and `typed`
    // is entered if it is not empty.
    QTest::addColumn<int>("stored"); // -1: typed instead
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("TCP port emptied") << ConfigType::NetTCPIP << "lineEditTCPPort" << -1 << ""
                                      << "1";
    QTest::newRow("TCP port 0 typed") << ConfigType::NetTCPIP << "lineEditTCPPort" << -1 << "0"
                                      << "1";
    // Out of range on the high side: 70000 is shown as 65535, just as a stored 0 is shown as 1 in
    // the next row.
    QTest::newRow("TCP port 70000 stored")
        << ConfigType::NetTCPIP << "lineEditTCPPort" << 70000 << ""
        << "65535";
    QTest::newRow("TCP port 0 stored") << ConfigType::NetTCPIP << "lineEditTCPPort" << 0 << ""
                                       << "1";
    QTest::newRow("RTSP port emptied") << ConfigType::NetRTSP << "lineEditPort" << -1 << ""
                                       << "1";
    QTest::newRow("FTP port emptied") << ConfigType::NetFTP << "lineEditServerPort" << -1 << ""
                                      << "1";
}

void TstNetworkPages::portClamps()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, edit);
    QFETCH(int, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // `this->` is needed, because the test column fetched above is also called `stored` and hides
    // the method.
    const QByteArray original = this->stored(type);
    QByteArray put = original;
    RecordView v(put.data(), size_t(put.size()));
    if (type != ConfigType::NetTCPIP)
        v.setInteger(kova::wire::u8(0), 1); // FTP and RTSP enabled: the port editable
    // The field is chosen by type because each record keeps its port in a different place.
    if (stored >= 0)
        v.setInteger(type == ConfigType::NetTCPIP  ? Tcpip::tcpPort
                     : type == ConfigType::NetRTSP ? Rtsp::port
                                                   : Ftp::port,
                     stored);
    auto page = loadedPage(type, put);
    QVERIFY(page);
    auto* line = child<QLineEdit>(page.get(), qPrintable(edit));
    // The text is deleted with a real key press, as a user would do it. An emptied field falls
    // back to 1 at once. For the row that types 0, setText("0") then replaces that 1 and is raised
    // to 1 again.
    if (stored < 0) {
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        if (!typed.isEmpty())
            line->setText(typed);
    }
    QCOMPARE(line->text(), shown);
    // Typing a digit past 65535 is refused.
    line->setText("65535");
    // Puts the cursor at the end with nothing selected. The 5 would then make 655355, and the
    // field has to keep 65535; with a selection it would replace the text instead.
    line->end(false);
    QTest::keyClick(line, Qt::Key_5);
    QCOMPARE(line->text(), QString("65535"));
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

void TstNetworkPages::policyItemsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("items");
    QTest::newRow("kind 2: four") << 2 << 4;
    QTest::newRow("kind 1: three") << 1 << 3;
}

void TstNetworkPages::policyItemsByKind()
{
    QFETCH(int, kind);
    QFETCH(int, items);
    // The kind is swapped only while the page is created and loaded, so the policy list must have
    // been filled by then. It goes back before the first check that could leave the test.
    const int before = currentDevice().deviceKind;
    currentDevice().deviceKind = kind;
    auto page = loadedPage(ConfigType::NetTCPIP);
    currentDevice().deviceKind = before;
    QVERIFY(page);
    QCOMPARE(child<QComboBox>(page.get(), "comboBoxPolicy")->count(), items);
}

// ---- Texts -------------------------------------------------------------------------

void TstNetworkPages::textCuts_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("edit");
    // Offset and width are raw byte positions in the record, so the test does not depend on the
    // layout constants that the page may share.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("written");         // without the zero padding
    const QString e = QString::fromUtf8("\xc3\xa9"); // two bytes in UTF-8
    QTest::newRow("DAS user, 70 bytes: 63 and a zero")
        << ConfigType::NetDAS << "lineEditUserName" << 72 << 64 << QString(70, 'u')
        << QByteArray(63, 'u');
    // 62 letters and two characters of two bytes make 66 bytes. Only 63 fit before the closing
    // zero, and byte 63 is the first half of a character, so that character is dropped whole and
    // 62 bytes are written.
    QTest::newRow("DAS password, multibyte at the cut")
        << ConfigType::NetDAS << "lineEditPassword" << 136 << 64 << QString(62, 'p') + e + e
        << QByteArray(62, 'p');
    QTest::newRow("recipient, 40 bytes: shown whole, 31 written")
        << ConfigType::NetEmail << "lineEditRecipient" << 273 << 32 << QString(40, 'r')
        << QByteArray(31, 'r');
    // The same rule in a wider field: 260 bytes hold 259 characters of the path and the zero.
    QTest::newRow("FTP path, 300 bytes: 259") << ConfigType::NetFTP << "lineEditRemotePath" << 208
                                              << 260 << QString(300, '/') << QByteArray(259, '/');
    // The entries begin at byte 324 and the domain lies 66 bytes into an entry, so this is the
    // domain of the first one.
    QTest::newRow("DDNS domain, 70 bytes: 63")
        << ConfigType::NetDDNS << "lineEditDomain" << 324 + 66 << 64 << QString(70, 'd')
        << QByteArray(63, 'd');
}

void TstNetworkPages::textCuts()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, edit);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(QString, typed);
    QFETCH(QByteArray, written);
    const QByteArray original = stored(type);
    // A recipient longer than the page writes: shown whole, and what lies past
    // the 32 bytes written stays.
    QByteArray put = original;
    // 40 letters and a zero replace exactly 41 bytes. The record keeps its length, and the fields
    // behind it keep their places.
    if (type == ConfigType::NetEmail)
        put.replace(273, 41, QByteArray(40, 'x') + '\0');
    auto page = loadedPage(type, put);
    QVERIFY(page);
    if (type == ConfigType::NetEmail) {
        auto* recipient = child<QLineEdit>(page.get(), "lineEditRecipient");
        // A text longer than the page writes must still be readable in full, in the field and in
        // its tooltip.
        QCOMPARE(recipient->text(), QString(40, 'x'));
        QCOMPARE(recipient->toolTip(), QString(40, 'x'));
    }
    child<QLineEdit>(page.get(), qPrintable(edit))->setText(typed);
    QVERIFY(saveAndWait(page.get()));
    const QByteArray now = stored(type);
    // Starts from the record as put, not from the original. In the recipient row the 32 bytes from
    // 273 become 31 letters and a zero, while the eight x at 305 to 312 must survive.
    QByteArray expected = put;
    expected.replace(offset, width, written + QByteArray(width - written.size(), '\0'));
    // Compared as hex, so that a failure prints readable bytes even where the record holds zeros.
    QCOMPARE(now.toHex(), expected.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

void TstNetworkPages::untouchedTextsGoBackAsReceived_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("fullText");      // where a long text starts
    QTest::addColumn<int>("fullLength");    // its bytes; 64 fill its field, with no zero
    QTest::addColumn<QString>("fullEdit");  // the field that shows it
    QTest::addColumn<int>("notUtf8");       // a password that is not UTF-8
    QTest::addColumn<QString>("otherEdit"); // a field edited beside them
    QTest::newRow("DAS") << ConfigType::NetDAS << 72 << 64 << "lineEditUserName" << 136
                         << "lineEditServerAddr";
    QTest::newRow("Email") << ConfigType::NetEmail << 4 << 64 << "lineEditSMTPServerAddr" << 140
                           << "lineEditSubject";
    // 40 bytes are more than the 32 the page writes for an edited recipient, so this row passes
    // only if the untouched field is not written at all.
    QTest::newRow("Email, recipient of 40 bytes")
        << ConfigType::NetEmail << 273 << 40 << "lineEditRecipient" << 140 << "lineEditSubject";
    QTest::newRow("FTP") << ConfigType::NetFTP << 76 << 64 << "lineEditUserName" << 140
                         << "lineEditServerAddr";
    QTest::newRow("DDNS") << ConfigType::NetDDNS << 324 + 204 << 64 << "lineEditUserName"
                          << 324 + 268 << "lineEditDomain";
    // With no other field to edit, the page is saved just as it was loaded and the record must
    // come back the same.
    QTest::newRow("PPPoE") << ConfigType::NetPPOE << 76 << 64 << "lineEditUserName" << 140 << "";
}

void TstNetworkPages::untouchedTextsGoBackAsReceived()
{
    QFETCH(ConfigType, type);
    QFETCH(int, fullText);
    QFETCH(int, fullLength);
    QFETCH(QString, fullEdit);
    QFETCH(int, notUtf8);
    QFETCH(QString, otherEdit);
    const QByteArray original = stored(type);
    QByteArray put = original;
    // Padding to 64 bytes keeps the record's length. With 64 letters no zero is left in the field,
    // so the reader must stop at the field's width and not run on into the next one.
    put.replace(fullText, 64, QByteArray(fullLength, 'n').leftJustified(64, '\0'));
    // The bytes 0xFF and 0xFE never occur in UTF-8. Turning this password into text and back would
    // change it, so it survives only if the page returns the received bytes.
    put.replace(notUtf8, 8, QByteArray("p\xe9\xff\xfeword", 8));
    RecordView(put.data(), size_t(put.size())).setInteger(kova::wire::u8(0), 1);
    auto page = loadedPage(type, put);
    QVERIFY(page);
    QCOMPARE(child<QLineEdit>(page.get(), qPrintable(fullEdit))->text(), QString(fullLength, 'n'));
    QByteArray expected = put;
    if (!otherEdit.isEmpty()) {
        child<QLineEdit>(page.get(), qPrintable(otherEdit))->setText("127.0.0.2");
        // The last choice stands for DDNS and means the first entry's domain. PPPoE never gets
        // here, as its row names no field to edit.
        const Field edited = type == ConfigType::NetDAS     ? Das::server
                             : type == ConfigType::NetEmail ? Email::subject
                             : type == ConfigType::NetFTP   ? Ftp::server
                                                            : (Ddns::entries + Ddns::domain);
        setText(expected, edited, "127.0.0.2");
    }
    QVERIFY(saveAndWait(page.get()));
    QCOMPARE(stored(type).toHex(), expected.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

// ---- Numbers ---------------------------------------------------------------------------

void TstNetworkPages::longNumbersShownWhole_data()
{
    QTest::addColumn<qint64>("storedLength"); // FTP's largest file, in MB
    QTest::addColumn<QString>("shown");
    QTest::newRow("1048576") << qint64(1048576) << "1048576";
    // The largest value has ten digits, twice what the field accepts from the keyboard.
    QTest::newRow("largest signed 32-bit") << qint64(2147483647) << "2147483647";
}

void TstNetworkPages::longNumbersShownWhole()
{
    QFETCH(qint64, storedLength);
    QFETCH(QString, shown);
    const QByteArray original = stored(ConfigType::NetFTP);
    QByteArray put = original;
    // FTP is turned on so that its fields can be edited: with it off they are grey, as
    // enableSwitches() checks.
    RecordView(put.data(), size_t(put.size())).setInteger(Ftp::enabled, 1);
    RecordView(put.data(), size_t(put.size())).setInteger(Ftp::maxFileMegabytes, storedLength);
    auto page = loadedPage(ConfigType::NetFTP, put);
    QVERIFY(page);
    auto* length = child<QLineEdit>(page.get(), "lineEditMaxFileLen");
    QCOMPARE(length->text(), shown);
    // Another field is edited so that the save carries a change. The long number, shown but not
    // touched, has to return without being cut to five digits.
    child<QLineEdit>(page.get(), "lineEditServerAddr")->setText("127.0.0.2");
    QVERIFY(saveAndWait(page.get()));
    QByteArray expected = put;
    setText(expected, Ftp::server, "127.0.0.2");
    QCOMPARE(stored(ConfigType::NetFTP).toHex(), expected.toHex());
    // What the user types still takes five characters at most.
    length->setFocus();
    // The selection makes the first key replace the long number. Of the seven digits that follow,
    // the first five are kept.
    length->selectAll();
    QTest::keyClicks(length, "1234567");
    QCOMPARE(length->text(), QString("12345"));
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetFTP, original));
}

// ---- Cloud MTU -----------------------------------------------------------------------

void TstNetworkPages::cloudMtu_data()
{
    QTest::addColumn<int>("storedMtu");
    // A dash marks the untouched case, because an empty text is a case of its own: the user clears
    // the field.
    QTest::addColumn<QString>("typed"); // "-" untouched
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("savedMtu");
    QTest::newRow("typed 50: refused") << 1280 << "50"
                                       << "MTU must be between 100 and 1400" << 1280;
    QTest::newRow("emptied: refused") << 1280 << ""
                                      << "MTU must be between 100 and 1400" << 1280;
    QTest::newRow("typed 1400") << 1280 << "1400"
                                << "" << 1400;
    // 50 lies outside the range from 100 to 1400 but came from the device, so it is sent back
    // without complaint. The range binds what the user types.
    QTest::newRow("untouched 50 goes back") << 50 << "-"
                                            << "" << 50;
}

void TstNetworkPages::cloudMtu()
{
    QFETCH(int, storedMtu);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, savedMtu);
    const QByteArray original = stored(ConfigType::NetTavoCloud);
    QByteArray put = original;
    RecordView(put.data(), size_t(put.size())).setInteger(Cloud::mtu, storedMtu);
    // The emulated device refuses an MTU of 50 while the cloud is enabled, as deviceRefusals()
    // shows. Turning the cloud off lets the untouched 50 be saved and leaves the page as the one
    // that refuses a typed 50.
    RecordView(put.data(), size_t(put.size())).setInteger(Cloud::enabled, 0);
    auto page = loadedPage(ConfigType::NetTavoCloud, put);
    QVERIFY(page);
    if (typed != "-")
        child<QLineEdit>(page.get(), "lineEditMTU")->setText(typed);
    FancyMessageBox::instance()->clear();
    // Done after the page has loaded, so the count below covers this save alone.
    QVERIFY(m_sim->control().clearRequests(0));
    if (message.isEmpty()) {
        QVERIFY(saveAndWait(page.get()));
    } else {
        // Called directly and not through saveAndWait(), since a refused save gets no answer to
        // wait for. The message has to be there as soon as the call returns.
        page->onSaveConfig();
        QCOMPARE(toast(), message);
        // Lets earlier requests reach the emulator first. Counting at once could give 0 while a
        // config-set is still on its way.
        QVERIFY(waitForEarlierRequests(m_device));
        QCOMPARE(m_sim->control().requestCount(0, "config-set"), 0);
    }
    QByteArray now = stored(ConfigType::NetTavoCloud);
    // Both sides are int64_t because QCOMPARE wants equal types. In the refused rows the expected
    // value is the stored one.
    QCOMPARE(RecordView(now.data(), size_t(now.size())).integer(Cloud::mtu), int64_t(savedMtu));
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetTavoCloud, original));
}

// ---- Units ---------------------------------------------------------------------------

void TstNetworkPages::unitsFollowTheirFields_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("unit");
    QTest::newRow("FTP: MB after the 80-pixel file length")
        << ConfigType::NetFTP << "lineEditMaxFileLen"
        << "MB";
    QTest::newRow("Cloud: Bytes after the MTU") << ConfigType::NetTavoCloud << "lineEditMTU"
                                                << "Bytes";
    QTest::newRow("NTP: Min after the update interval")
        << ConfigType::NetNTP << "lineEditUpdateInterval"
        << "Min";
}

void TstNetworkPages::unitsFollowTheirFields()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, field);
    QFETCH(QString, unit);
    auto page = loadedPage(type);
    QVERIFY(page);
    const auto* edit = child<QLineEdit>(page.get(), field);
    const QLabel* label = labelShowing(page.get(), unit);
    QVERIFY(label);
    // Field and label may have different parents, so both positions are mapped to the page before
    // they are compared.
    const QRect fieldAt(edit->mapTo(page.get(), QPoint()), edit->size());
    const QRect unitAt(label->mapTo(page.get(), QPoint()), label->size());
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A field 80 wide at
    // x = 100 ends at 179, and a label at 185 gives a gap of 185 - 179 - 1 = 5.
    const int gap = unitAt.left() - fieldAt.right() - 1;
    QVERIFY2(gap >= 0 && gap <= 12,
             qPrintable(QStringLiteral("%1 stands %2 px after its field").arg(unit).arg(gap)));
    // The centres may differ by 3 pixels, which allows for unequal heights but still demands that
    // both stand on one line.
    QVERIFY(qAbs(unitAt.center().y() - fieldAt.center().y()) <= 3);
}

// ---- DDNS ----------------------------------------------------------------------------

void TstNetworkPages::ddnsCounts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("items");
    QTest::newRow("-1: none, record unchanged") << -1 << 0;
    QTest::newRow("0: none, record unchanged") << 0 << 0;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("5") << 5 << 5;
    // The record has room for five entries, so a larger count must not make the page read past
    // them.
    QTest::newRow("7: the record's five") << 7 << 5;
}

void TstNetworkPages::ddnsCounts()
{
    QFETCH(int, count);
    QFETCH(int, items);
    const QByteArray original = stored(ConfigType::NetDDNS);
    QByteArray put = original;
    RecordView v(put.data(), size_t(put.size()));
    v.setInteger(Ddns::count, count);
    // All five entries get a name whatever the count says. With a count of 2 the list must then
    // stop at svc1, although svc2 is there to be read.
    for (int i = 0; i < 5; ++i)
        setText(put, Ddns::name(i), "svc" + QByteArray::number(i));
    auto page = loadedPage(ConfigType::NetDDNS, put);
    QVERIFY(page);
    auto* types = child<QComboBox>(page.get(), "comboBoxDDNSType");
    QCOMPARE(types->count(), items);
    if (items > 0)
        QCOMPARE(types->itemText(items - 1), QString("svc%1").arg(items - 1));
    // Picks the last entry, where a wrong entry size or index would show most: for a count of 7
    // this is index 4, svc4.
    if (items > 0)
        types->setCurrentIndex(items - 1);
    // Also done when there are no entries. The text then belongs to no service, and the save must
    // send the record as it was put.
    child<QLineEdit>(page.get(), "lineEditDomain")->setText("cam.test");
    QVERIFY(saveAndWait(page.get()));
    QByteArray expected = put;
    // With five items the domain is expected at the start of the entries plus four entry sizes
    // plus the domain's place within an entry.
    if (items > 0)
        setText(expected, (Ddns::entries + Ddns::entrySize * (items - 1)) + Ddns::domain,
                "cam.test");
    QCOMPARE(stored(ConfigType::NetDDNS).toHex(), expected.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetDDNS, original));
}

void TstNetworkPages::ddnsSwitchDropsEdits()
{
    const QByteArray original = stored(ConfigType::NetDDNS);
    auto page = loadedPage(ConfigType::NetDDNS);
    QVERIFY(page);
    auto* domain = child<QLineEdit>(page.get(), "lineEditDomain");
    // Typed for the first entry and never saved. Switching entries shows the stored domain of the
    // second, and this text is dropped.
    domain->setText("first.test");
    child<QComboBox>(page.get(), "comboBoxDDNSType")->setCurrentIndex(1);
    QCOMPARE(domain->text(), QString("cam1.test"));
    domain->setText("second.test");
    QVERIFY(saveAndWait(page.get()));
    // Built from the original record with the second entry's domain changed, so the test fails if
    // "first.test" was written anywhere.
    QByteArray expected = original;
    setText(expected, (Ddns::entries + Ddns::entrySize) + Ddns::domain, "second.test");
    QCOMPARE(stored(ConfigType::NetDDNS).toHex(), expected.toHex());
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetDDNS, original));
}

void TstNetworkPages::ddnsWithoutServicesShowsNoEntry_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
}

void TstNetworkPages::ddnsWithoutServicesShowsNoEntry()
{
    QFETCH(int, count);
    const QByteArray original = stored(ConfigType::NetDDNS);
    // The guard puts the record back even when a check returns early. It captures by reference, so
    // `original` has to be declared before it.
    const auto restore =
        qScopeGuard([&] { m_sim->control().putRecord(0, 0, ConfigType::NetDDNS, original); });
    auto page = loadedPage(ConfigType::NetDDNS);
    QVERIFY(page);
    auto* domain = child<QLineEdit>(page.get(), "lineEditDomain");
    auto* enable = child<QCheckBox>(page.get(), "checkBoxEnable");
    QCOMPARE(domain->text(), QString("cam0.test"));
    QVERIFY(enable->isEnabled());

    // Shown again, the record offers no service: nothing of the earlier one is
    // left to see or to edit.
    QByteArray put = original;
    RecordView(put.data(), size_t(put.size())).setInteger(Ddns::count, count);
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetDDNS, put));
    // Hiding and showing the page makes it fetch its record again, which is how the same widgets
    // come to face a record without services.
    page->hide();
    page->show();
    QVERIFY(waitLoaded(page.get()));
    QCOMPARE(child<QComboBox>(page.get(), "comboBoxDDNSType")->count(), 0);
    for (const char* name : {"lineEditDomain", "lineEditUserName", "lineEditPassword"}) {
        auto* edit = child<QLineEdit>(page.get(), name);
        // Empty and grey together: a domain or password left over from the earlier record would
        // otherwise look like part of the new one.
        QVERIFY2(edit->text().isEmpty(), name);
        QVERIFY2(!edit->isEnabled(), name);
    }
    QVERIFY(!enable->isChecked());
    QVERIFY(!enable->isEnabled());
    // Saving still works without a service and sends back the received record, including a count
    // of -1.
    QVERIFY(saveAndWait(page.get()));
    QCOMPARE(stored(ConfigType::NetDDNS).toHex(), put.toHex());

    // A record with services again: its entry can be edited as before.
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::NetDDNS, original));
    page->hide();
    page->show();
    QVERIFY(waitLoaded(page.get()));
    QCOMPARE(domain->text(), QString("cam0.test"));
    QVERIFY(enable->isEnabled());
    // The domain follows the entry's own switch, so it need not be editable here. What matters is
    // that the empty record has not left it locked against that switch.
    QCOMPARE(domain->isEnabled(), enable->isChecked());
}

// ---- The mail test -----------------------------------------------------------------

void TstNetworkPages::mailTest_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("scripted"); // 0: the emulator decides; 99: no answer
    QTest::addColumn<QString>("status");
    QTest::newRow("server set: success") << "127.0.0.1" << 0 << "Test Success!";
    // A refusal by the device and an answer that never comes look the same to the user, as this
    // row and the next expect the same status.
    QTest::newRow("empty server: -5") << "" << 0 << "Connect Server Failed!";
    QTest::newRow("no answer: the library's timeout")
        << "127.0.0.1" << 99 << "Connect Server Failed!";
}

void TstNetworkPages::mailTest()
{
    QFETCH(QString, server);
    QFETCH(int, scripted);
    QFETCH(QString, status);
    // Declared before the dialog and so destroyed after it: the record is put back once the page
    // is gone.
    const MailTurnedOn mail(*m_sim);
    CNetworkConfig dialog(nullptr);
    // The window receives the test's result and the dialog hands it on to its page. This dialog
    // was made by the test, so the link has to be made here, or the status would stay at
    // "Checking...".
    QObject::connect(m_window.get(), &CDeviceConfigWidget::updateNetEmailTestResult, &dialog,
                     &CNetworkConfig::updateNetEmailTestResult);
    CNetEmailConfig* page = showMailPage(dialog);
    QVERIFY(page);
    QCOMPARE(dialog.tabs()->count(), 2);
    QVERIFY(page->testButton()->isEnabled());
    auto* serverEdit = child<QLineEdit>(page, "lineEditSMTPServerAddr");
    serverEdit->setText(server);
    // Measured before any status text appears, to be compared once the longer answer is on show.
    const int fieldWidth = serverEdit->width();
    if (scripted == 99) {
        devsim::ScriptedAnswer none;
        none.op = QStringLiteral("config-set");
        // The config-set of this type gets no answer, so the status can only come from the library
        // giving up.
        none.type = 6;
        none.noAnswer = true;
        QVERIFY(m_sim->control().script(0, none));
    }
    page->onbtnTest();
    QCOMPARE(page->statusLabel()->text(), QString("Checking..."));
    // The button is off from the click until the result is in, so a second test cannot start while
    // one is running.
    QVERIFY(!page->testButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(page->statusLabel()->text(), status, 30000);
    QVERIFY(page->testButton()->isEnabled());
    // The answer takes no room from the fields.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(serverEdit->width(), fieldWidth);
    // The test carries the edited server to the device but must not save it, so the stored e-mail
    // record still equals the one put at the start.
    QVERIFY(stored(ConfigType::NetEmail) == mail.put); // type 5 never changes by a test

    // A result for another device.
    page->onUpdateNetEmailTestResult(m_device + 1000, 0, 1);
    QCOMPARE(page->statusLabel()->text(), QString("Checking Failed!"));
}

// Enter in a field of the form is no click on "Test": the form is not mailed unsaved.
void TstNetworkPages::enterInAMailFieldSendsNoTest()
{
    const MailTurnedOn mail(*m_sim);
    CNetworkConfig dialog(nullptr);
    CNetEmailConfig* page = showMailPage(dialog);
    QVERIFY(page);
    QVERIFY(m_sim->control().clearRequests(0));

    auto* serverEdit = child<QLineEdit>(page, "lineEditSMTPServerAddr");
    serverEdit->setText(QStringLiteral("127.0.0.1"));
    serverEdit->setFocus();
    // In a Qt dialog, Enter in a line edit can press the default button. Neither "Test" nor a
    // button that closes the dialog may react to it here.
    QTest::keyClick(serverEdit, Qt::Key_Return);

    QVERIFY(page->statusLabel()->text() != QStringLiteral("Checking..."));
    QVERIFY(page->testButton()->isEnabled());
    QVERIFY(dialog.isVisible());
    QVERIFY(waitForEarlierRequests(m_device));
    int tests = 0;
    for (const QJsonValue& request : m_sim->control().requests(0)) {
        const QJsonObject r = request.toObject();
        // Counts only the requests that would mail the form. Other traffic may be in the list
        // without failing the test.
        if (r.value("op").toString() == QLatin1String("config-set") &&
            r.value("type").toInt() == kova::wire::code(ConfigType::NetEmailTest))
            ++tests;
    }
    QCOMPARE(tests, 0);
}

void TstNetworkPages::fetchTimeoutSendsNothing_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mailTest"); // the e-mail page's Test, not Apply
    QTest::newRow("DAS, Apply") << ConfigType::NetDAS << "DAS" << false;
    QTest::newRow("Email, Apply") << ConfigType::NetEmail << "Email" << false;
    QTest::newRow("Email, Test") << ConfigType::NetEmail << "Email" << true;
}

// With no record fetched, neither Apply nor the mail test sends the empty form,
// and both say why.
void TstNetworkPages::fetchTimeoutSendsNothing()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, name);
    QFETCH(bool, mailTest);
    devsim::ScriptedAnswer none;
    none.op = QStringLiteral("config-get");
    // Scripted before the page is shown, because showing it starts the fetch that has to stay
    // without an answer.
    none.type = kova::wire::code(type);
    none.noAnswer = true;
    QVERIFY(m_sim->control().script(0, none));
    // Created straight from the registry, since loadedPage() would wait for a record that never
    // comes. The page has no parent, so the unique_ptr owns it.
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    FancyMessageBox::instance()->clear();
    page->show();
    QTRY_COMPARE_WITH_TIMEOUT(toast(), name + " Get Config Timeout", 30000);
    // Drops the requests of the failed fetch. What is counted at the end comes from Apply or Test.
    QVERIFY(m_sim->control().clearRequests(0));
    if (mailTest) {
        auto* mail = qobject_cast<CNetEmailConfig*>(page.get());
        QVERIFY(mail);
        QTest::mouseClick(mail->testButton(), Qt::LeftButton);
        // A test that had started would have turned the button off, as mailTest() shows. It stays
        // on, so the click went no further than the message.
        QVERIFY(mail->testButton()->isEnabled());
    } else {
        page->onSaveConfig();
    }
    QCOMPARE(toast(), name + " Save Config Configuration not loaded");
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(m_sim->control().requestCount(0, "config-set"), 0);
}

// ---- What the emulated device refuses -----------------------------------------------

void TstNetworkPages::deviceRefusals_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<RecordChange>("change");
    QTest::addColumn<int>("result");
    // These helpers return changes that run later, in the test itself. They capture by value
    // because their arguments are gone by then.
    auto integer = [](Field f, int64_t v) {
        return RecordChange(
            [f, v](QByteArray& r) { RecordView(r.data(), size_t(r.size())).setInteger(f, v); });
    };
    auto address = [](Field f, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        return RecordChange([=](QByteArray& r) {
            const uint8_t octets[4] = {a, b, c, d};
            RecordView(r.data(), size_t(r.size())).setBytes(f, octets, 4);
        });
    };
    auto both = [](RecordChange a, RecordChange b) {
        return RecordChange([a, b](QByteArray& r) {
            a(r);
            b(r);
        });
    };
    // A result of 1 means the device takes the record and -1 that it refuses it.
    QTest::newRow("2: HTTP port 8080 stored")
        << ConfigType::NetTCPIP << integer(Tcpip::httpPort, 8080) << 1;
    QTest::newRow("2: DHCP availability")
        << ConfigType::NetTCPIP << integer(Tcpip::dhcpAvailable, 0) << -1;
    QTest::newRow("2: MAC text") << ConfigType::NetTCPIP
                                 << RecordChange([](QByteArray& r) { r[113] = 'X'; }) << -1;
    QTest::newRow("2: address 0.0.0.0")
        << ConfigType::NetTCPIP << address(Tcpip::address, 0, 0, 0, 0) << -1;
    QTest::newRow("2: address 255.255.255.255")
        << ConfigType::NetTCPIP << address(Tcpip::address, 255, 255, 255, 255) << -1;
    QTest::newRow("2: mask with a gap")
        << ConfigType::NetTCPIP << address(Tcpip::mask, 255, 0, 255, 0) << -1;
    QTest::newRow("2: TCP port 0") << ConfigType::NetTCPIP << integer(Tcpip::tcpPort, 0) << -1;
    // One more than 65535, the largest port there is.
    QTest::newRow("2: HTTP port 65536")
        << ConfigType::NetTCPIP << integer(Tcpip::httpPort, 65536) << -1;
    QTest::newRow("3: enabled, port 0")
        << ConfigType::NetDAS << both(integer(Das::enabled, 1), integer(Das::port, 0)) << -1;
    // The same port 0 as in the row above, but accepted: the emulator checks the port only when
    // the service is enabled. Its own DAS record has to be off for this.
    QTest::newRow("3: disabled, port 0") << ConfigType::NetDAS << integer(Das::port, 0) << 1;
    // This row changes the MTU alone and so relies on the emulator's cloud record being enabled.
    // The RTSP row at the end does the same with its port.
    QTest::newRow("4: enabled, MTU 50")
        << ConfigType::NetTavoCloud << integer(Cloud::mtu, 50) << -1;
    QTest::newRow("4: enabled, MTU 1400")
        << ConfigType::NetTavoCloud << integer(Cloud::mtu, 1400) << 1;
    QTest::newRow("5: enabled, port 70000")
        << ConfigType::NetEmail << both(integer(Email::enabled, 1), integer(Email::port, 70000))
        << -1;
    QTest::newRow("7: enabled, port 0")
        << ConfigType::NetFTP << both(integer(Ftp::enabled, 1), integer(Ftp::port, 0)) << -1;
    // The number of services and their names belong to the device and cannot be changed from
    // outside, whereas the domain two rows down can.
    QTest::newRow("8: count") << ConfigType::NetDDNS << integer(Ddns::count, 2) << -1;
    QTest::newRow("8: a name") << ConfigType::NetDDNS
                               << RecordChange([](QByteArray& r) { r[4] = 'x'; }) << -1;
    QTest::newRow("8: a domain") << ConfigType::NetDDNS
                                 << RecordChange([](QByteArray& r) { r[324 + 66] = 'x'; }) << 1;
    QTest::newRow("10: enabled, port 0") << ConfigType::NetRTSP << integer(Rtsp::port, 0) << -1;
}

void TstNetworkPages::deviceRefusals()
{
    QFETCH(ConfigType, type);
    QFETCH(RecordChange, change);
    QFETCH(int, result);
    QByteArray sent = stored(type);
    change(sent);
    // The record goes to the device without a page in between. A page would raise port 0 to 1
    // before sending, and the device's own check would never be reached.
    const QString failure = storeAndCompare(*m_sim, m_device, type, sent, result);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// ---- Enable switches ------------------------------------------------------------------

void TstNetworkPages::enableSwitches_data()
{
    QTest::addColumn<ConfigType>("type");
    // Left empty for TCP/IP and DDNS, whose rows work with the record as the emulator starts with
    // it.
    QTest::addColumn<QByteArray>("enableByte"); // byte 0 as put, empty: the default
    QTest::addColumn<QStringList>("clicks");    // check boxes clicked in turn
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("TCP/IP: DHCP ticked greys three addresses")
        << ConfigType::NetTCPIP << QByteArray() << QStringList{"checkBoxDHCP"}
        << QStringList{"lineEditPrimaryDNS", "lineEditSecondaryDNS"}
        << QStringList{"lineEditIP", "lineEditSubmask", "lineEditGateway"};
    QTest::newRow("PPPoE on: the address editable after the fetch")
        << ConfigType::NetPPOE << QByteArray(1, 1) << QStringList{}
        << QStringList{"lineEditIP", "lineEditUserName", "lineEditPassword"} << QStringList{};
    // Two clicks end with PPPoE on again, yet the address is grey, unlike in the row above. After
    // a fetch it can be edited, while the switch itself only brings back user and password.
    QTest::newRow("PPPoE toggled off and on: the address stays grey")
        << ConfigType::NetPPOE << QByteArray(1, 1)
        << QStringList{"checkBoxEnable", "checkBoxEnable"}
        << QStringList{"lineEditUserName", "lineEditPassword"} << QStringList{"lineEditIP"};
    // FTP has to be on here: click() does nothing on a disabled check box, and Anonymous is grey
    // while FTP is off.
    QTest::newRow("FTP Anonymous ticked greys user and password")
        << ConfigType::NetFTP << QByteArray(1, 1) << QStringList{"checkBoxAnonymous"}
        << QStringList{"lineEditServerAddr", "lineEditRemotePath"}
        << QStringList{"lineEditUserName", "lineEditPassword"};
    QTest::newRow("FTP off: Anonymous and the fields grey")
        << ConfigType::NetFTP << QByteArray(1, 0) << QStringList{} << QStringList{}
        << QStringList{"checkBoxAnonymous", "lineEditServerAddr", "lineEditUserName"};
    QTest::newRow("Email off: Test grey")
        << ConfigType::NetEmail << QByteArray(1, 0) << QStringList{} << QStringList{}
        << QStringList{"pushButtonTest", "lineEditSubject"};
    QTest::newRow("DDNS entry off: its fields grey")
        << ConfigType::NetDDNS << QByteArray() << QStringList{}
        << QStringList{"comboBoxDDNSType", "checkBoxEnable"}
        << QStringList{"lineEditDomain", "lineEditUserName", "lineEditPassword"};
}

void TstNetworkPages::enableSwitches()
{
    QFETCH(ConfigType, type);
    QFETCH(QByteArray, enableByte);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    const QByteArray original = stored(type);
    QByteArray put = original;
    if (!enableByte.isEmpty())
        put[0] = enableByte[0];
    auto page = loadedPage(type, put);
    QVERIFY(page);
    // Clicked in the order given, each acting on the state the one before has left. The same name
    // twice therefore means off and on again.
    for (const QString& name : clicks)
        child<QCheckBox>(page.get(), qPrintable(name))->click();
    // isEnabled() is also false when a parent widget is disabled, so these checks hold whether the
    // page greys single fields or a whole group.
    for (const QString& name : enabled)
        QVERIFY2(child<QWidget>(page.get(), qPrintable(name))->isEnabled(), qPrintable(name));
    for (const QString& name : disabled)
        QVERIFY2(!child<QWidget>(page.get(), qPrintable(name))->isEnabled(), qPrintable(name));
    QVERIFY(m_sim->control().putRecord(0, 0, type, original));
}

// Supplies main() with a QApplication and runs the slots in the order of their declaration. The
// class is defined in this source file, so its moc output has to be included below.
QTEST_MAIN(TstNetworkPages)
#include "tst_networkpages.moc"
