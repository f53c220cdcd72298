/*
 * Builds the forms of seven settings pages and ties them to the records the device sends. Each
 * constructor works in the same order: widgets with object names first, then setConfigType with
 * the record pointer and size and, on pages that can be edited, rows in the binding table. A plain
 * row finds its widget by object name, so a renamed widget must be renamed in its rows and enable
 * lists too. Rows that need more than one plain field, such as the name lists and the addresses,
 * are made of functions that hold the widget itself.
 */
#include "DeviceLinkPages.h"

#include "AddressOrZeroRow.h"
#include "NetworkForm.h"
#include "deviceconfig/BindingRowSupport.h"
#include "telvo/wire/NetworkLinkLayouts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace kova::layout;
using namespace binding;
using kova::wire::RecordView;

namespace {

// A combo listing the record's names (count at `count`, names of 32 bytes
// from `names`), selected by the exact text at `chosen`; a save writes the
// chosen name, cut on a character boundary, only when the user changed the
// selection.
Custom namesFromRecord(QComboBox* combo, Field chosen, Field count, int32_t names)
{
    // The functions capture by copy because the table calls them after this call has returned,
    // when a reference to `chosen` or `names` would dangle. The first fills the combo, the second
    // gives the state that tells whether the user changed it, the fourth writes the record, and
    // the last member lists the record bytes the row deals with.
    return {
        [=](const Scope& s) {
            // Clearing and refilling would emit index changes that look like a user's choice; the
            // blocker holds them back until this function ends.
            const QSignalBlocker block(combo);
            combo->clear();
            // The count comes from the device, so it is clamped before it drives the loop. Name k
            // starts at names + nameSize * k: with 32-byte names, k = 3 reads from 96 bytes into
            // the table.
            const int n = clampedCount(countOf(count), s);
            for (int k = 0; k < n; ++k)
                combo->addItem(QString::fromUtf8(
                    s.record
                        .text(kova::wire::text(names + Keyboard::nameSize * k, Keyboard::nameSize))
                        .c_str()));
            // The first item added to an empty combo becomes current by itself, so the index is
            // set even when the name is not listed: findText then gives -1 and the combo shows
            // nothing. MatchFixedString alone ignores case, hence the second flag. Of two equal
            // names the first is selected.
            combo->setCurrentIndex(combo->findText(QString::fromUtf8(s.record.text(chosen).c_str()),
                                                   Qt::MatchFixedString | Qt::MatchCaseSensitive));
        },
        [combo] { return QVariant(combo->currentIndex()); },
        {},
        [=](RecordView& r, const Scope&) {
            // One byte of the field is kept for the closing zero. In a 32-byte field the text gets
            // at most 31 bytes, and a character that would straddle the limit is dropped whole.
            const QByteArray text = cutUtf8(combo->currentText(), chosen.length - 1);
            r.setBytes(chosen, text.constData(), size_t(text.size()));
        },
        {chosen, count, kova::wire::bytes(names, Keyboard::nameSize * Keyboard::maxNames)}};
}

} // namespace

// Any state but 0 ticks the box, so Qt::PartiallyChecked (1) counts as on just as Qt::Checked (2)
// does.
void CEnableSwitchPage::onStateChanged(int state)
{
    // The pointer is null until the derived page's constructor has made its box; a call before
    // that does nothing.
    if (m_enable)
        m_enable->setChecked(state != 0);
}

// ---- VPN -------------------------------------------------------------------

CNetVPNConfig::CNetVPNConfig(QWidget* parent) : CEnableSwitchPage(parent)
{
    setWindowTitle(QStringLiteral("CNetVPNConfig"));
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    // The last byte of each field is left for the closing zero. QLineEdit counts characters and
    // the field counts bytes, so the limit is exact only for text of one-byte characters.
    form.edit(tr("UserName"), "lineEditUserName")->setMaxLength(Vpn::user.length - 1);
    form.password(tr("Password"), "lineEditPassword")->setMaxLength(Vpn::password.length - 1);
    form.edit(tr("ServerName"), "lineEditServerName")->setMaxLength(Vpn::serverName.length - 1);
    // This pair is made by hand to sit on the ServerName line, since the mode shows one or the
    // other. Its label follows the form's naming, "label_" plus the field's name, and is hidden
    // and shown by that name below.
    auto* ipLabel = new QLabel(tr("IP"), this);
    ipLabel->setObjectName(QStringLiteral("label_lineEditIP"));
    auto* ip = new QLineEdit(this);
    ip->setObjectName(QStringLiteral("lineEditIP"));
    ip->setMinimumWidth(150);
    form.besideLast(ipLabel);
    form.besideLast(ip);
    QLineEdit* address = form.edit(tr("Address"), "lineEditAddress");
    QLineEdit* port = form.edit(tr("Port"), "lineEditPort");
    port->setEnabled(false);
    form.finish();

    // The address of m_record is passed because the pointer itself is still null while the page is
    // being built.
    setConfigType(ConfigType::NetVPN, &m_record, Vpn::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Vpn::enabled);
    // The port is not in this list, so ticking Enable does not open it; it stays disabled as the
    // form set it.
    f.enables("checkBoxEnable", {"lineEditUserName", "lineEditPassword", "lineEditIP"});
    f.text("lineEditUserName", Vpn::user);
    f.text("lineEditPassword", Vpn::password);
    const Condition byName = nonZero(Vpn::byName);
    // Defined as the negation of byName, not by a test of its own, so exactly one of the two holds
    // for any mode value and the name and IP fields never show together. byName is captured by
    // copy because the condition outlives the constructor.
    const Condition byAddress = [byName](const Scope& s) { return !byName(s); };
    f.text("lineEditServerName", Vpn::serverName)
        .shownWhen(byName)
        .labels({"label_lineEditServerName"});
    // The device's port in name mode: shown, never edited.
    f.number("lineEditPort", Vpn::port).shownWhen(byName).labels({"label_lineEditPort"}).readOnly();
    // "IP" shows the address at 8 and, edited, goes to the server address at
    // 140, which "Address" shows; the mode byte is the device's.
    f.custom(addressOrZeroRow(ip, Vpn::address, Vpn::serverAddress))
        .editedWith({ip})
        .shownWhen(byAddress)
        .labels({"lineEditIP", "label_lineEditIP"});
    // Only the filling function is given. Without a writing function this row cannot change the
    // record, which leaves the server address to the IP row above.
    f.custom({[address](const Scope& s) {
                  const QSignalBlocker block(address);
                  address->setText(dottedAddress(s.record, Vpn::serverAddress));
              },
              {},
              {},
              {},
              {Vpn::byName}})
        .readOnly()
        .editedWith({address});
}

// ---- 3G --------------------------------------------------------------------

CNet3GConfig::CNet3GConfig(QWidget* parent) : CEnableSwitchPage(parent)
{
    setWindowTitle(QStringLiteral("CNet3GConfig"));
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    QComboBox* type = form.combo(tr("Type"), "comboBoxType");
    // The order of the items is data: the table binds the combo's index to networkType, so GPRS
    // stands for 4 and EVDO for 5. New types can only go at the end without changing what stored
    // records mean.
    type->addItems({tr("AUTO"), tr("TD-SCDMA"), tr("WCDMA"), tr("CDMA1X"), tr("GPRS"), tr("EVDO")});
    form.edit(tr("AP"), "lineEditAP");
    form.edit(tr("Dial Num"), "lineEditDialNum");
    form.edit(tr("User Name"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    auto* separator = new QLabel(tr("---------------------------------------------------"), this);
    form.wide(separator);
    QLineEdit* ip = form.edit(tr("IP"), "lineEditIP");
    setAddressInput(ip);
    form.finish();

    setConfigType(ConfigType::Net3G, &m_record, Mobile3g::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Mobile3g::enabled);
    f.enables("checkBoxEnable", {"comboBoxType", "lineEditAP", "lineEditDialNum",
                                 "lineEditUserName", "lineEditPassword", "lineEditIP"});
    // A type the combo does not list shows no item and goes back as received.
    f.index("comboBoxType", Mobile3g::networkType);
    f.text("lineEditAP", Mobile3g::accessPoint);
    f.text("lineEditDialNum", Mobile3g::dialNumber);
    f.text("lineEditUserName", Mobile3g::user);
    f.text("lineEditPassword", Mobile3g::password);
    // The same field is passed twice, so the address shown is also the one written, unlike the VPN
    // page, where the two differ.
    f.custom(addressOrZeroRow(ip, Mobile3g::address, Mobile3g::address)).editedWith({ip});
}

// ---- Network keyboard ------------------------------------------------------

CNetKeyBoardConfig::CNetKeyBoardConfig(QWidget* parent) : CEnableSwitchPage(parent)
{
    setWindowTitle(QStringLiteral("CNetKeyBoardConfig"));
    // The device's names may be long: the fields keep their width.
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    // Neither combo on this page gets items here; both lists come with the record and are rebuilt
    // at each fill.
    QComboBox* transfer = form.combo(tr("TransferPro"), "comboBoxTransferPro");
    form.edit(tr("Port"), "lineEditPort");
    QComboBox* protocol = form.combo(tr("Protocol"), "comboBoxProtocol");
    form.edit(tr("Address"), "lineEditAddress");
    form.finish();

    setConfigType(ConfigType::NetKeyBoard, &m_record, Keyboard::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Keyboard::enabled);
    f.enables("checkBoxEnable",
              {"comboBoxTransferPro", "lineEditPort", "comboBoxProtocol", "lineEditAddress"});
    f.number("lineEditPort", Keyboard::port);
    f.number("lineEditAddress", Keyboard::address);
    // This row holds the combo pointer and not its name, so editedWith has to say which widget the
    // user edits for it. The protocol row below works the same way on its own count and names.
    f.custom(namesFromRecord(transfer, Keyboard::transfer, Keyboard::transferCount,
                             Keyboard::transferNames))
        .editedWith({transfer});
    f.custom(namesFromRecord(protocol, Keyboard::protocol, Keyboard::protocolCount,
                             Keyboard::protocolNames))
        .editedWith({protocol});
}

// ---- Local platform --------------------------------------------------------

CNetLocalSDKPlatformConfig::CNetLocalSDKPlatformConfig(QWidget* parent) : CEnableSwitchPage(parent)
{
    setWindowTitle(QStringLiteral("CNetLocalSDKPlatformConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    QGridLayout* grid = form.grid();
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    QComboBox* isp = form.combo(tr("NetISP"), "comboBoxNetISP");
    // The index is what the record stores, as with the 3G types: ISP_AUTO is 0 and ISP_USER is 5,
    // so the order must stay.
    isp->addItems({tr("ISP_AUTO"), tr("ISP_TELCOM"), tr("ISP_UNIONCOM"), tr("ISP_CNC"),
                   tr("ISP_MOBILE"), tr("ISP_USER")});
    // Places a field in columns 2 and 3, beside the form's own lines, at a fixed row. A widget
    // hidden explicitly stays hidden when its page is shown. No table row binds the two fields
    // made here; they appear only in the enable list.
    auto hiddenEdit = [&](const QString& label, const char* name, int row) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaximumWidth(150);
        edit->hide();
        grid->addWidget(new QLabel(label, this), row, 2);
        grid->addWidget(edit, row, 3);
    };
    hiddenEdit(tr("DeviceName"), "lineEditDeviceName", 1);
    form.edit(tr("Port"), "lineEditPort");
    hiddenEdit(tr("DomionID"), "lineEditDomionID", 2);
    // Read before the ID line is added, so it is the first free row. The Media Mode box starts
    // there and, being two rows high, stands beside ID and UserName.
    int modeRow = grid->rowCount();
    form.edit(tr("ID"), "lineEditID")->setMaxLength(16);
    form.edit(tr("UserName"), "lineEditUserName")->setMaxLength(16);
    form.password(tr("Password"), "lineEditPassword")->setMaxLength(16);
    auto modeGroup = [&](const QString& title, const QStringList& buttons, int row) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QHBoxLayout(box);
        for (const QString& b : buttons) {
            auto* radio = new QRadioButton(b, box);
            // Both boxes have a UDP and a TCP button, so the row number goes into the name to keep
            // them apart: a box at row 3 has radioButton3UDP and radioButton3TCP.
            radio->setObjectName(QStringLiteral("radioButton%1%2").arg(row).arg(b));
            radio->hide();
            layout->addWidget(radio);
        }
        grid->addWidget(box, row, 2, 2, 2);
    };
    modeGroup(tr("Media Mode"), {tr("UDP"), tr("TCP")}, modeRow);
    // Read again because the grid has grown since; the old value would put the second box on top
    // of the first.
    modeRow = grid->rowCount();
    form.edit(tr("IP"), "lineEditIP");
    form.edit(tr("NetService"), "lineEditNetService")->setMaxLength(16);
    modeGroup(tr("Playback Mode"), {tr("TCP"), tr("UDP")}, modeRow);
    form.finish();

    setConfigType(ConfigType::NetLocalSDKPlatform, &m_record, LocalPlatform::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", LocalPlatform::enabled);
    QStringList governed{"comboBoxNetISP",     "lineEditPort",       "lineEditID",
                         "lineEditUserName",   "lineEditPassword",   "lineEditIP",
                         "lineEditNetService", "lineEditDeviceName", "lineEditDomionID"};
    // The button names depend on the row and on the translated caption, so they are read back from
    // the widgets instead of being spelled out. This works only after both boxes exist.
    for (QRadioButton* radio : findChildren<QRadioButton*>())
        governed << radio->objectName();
    f.enables("checkBoxEnable", governed);
    // A provider the combo does not list shows no item and goes back as received.
    f.index("comboBoxNetISP", LocalPlatform::isp);
    f.text("lineEditNetService", LocalPlatform::service);
    f.text("lineEditID", LocalPlatform::id);
    // The form's return value was not kept, so the field is looked up by name; the lookup must
    // come after the form is built.
    auto* server = findChild<QLineEdit*>(QStringLiteral("lineEditIP"));
    f.custom(addressOrZeroRow(server, LocalPlatform::server, LocalPlatform::server))
        .editedWith({server});
    f.number("lineEditPort", LocalPlatform::port);
    f.text("lineEditPassword", LocalPlatform::password);
    f.text("lineEditUserName", LocalPlatform::user);
}

// ---- Phone -----------------------------------------------------------------

namespace {

// Three phone numbers of 15 characters (the field keeps its zero).
void phoneNumbers(NetworkForm& form, const QStringList& labels)
{
    // Both pages that call this bind their number rows to these names, so a change here must be
    // made in both tables.
    const char* names[] = {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3"};
    for (int i = 0; i < 3; ++i) {
        // value() gives an empty caption when the list is shorter than three, where operator[]
        // would read out of range.
        QLineEdit* edit = form.edit(labels.value(i), names[i]);
        // The size of Phone::number1 limits all three fields, on the multimedia page as well, so
        // it has to fit the Mms number fields too.
        edit->setMaxLength(Phone::number1.length - 1);
    }
}

} // namespace

CNetPhoneConfig::CNetPhoneConfig(QWidget* parent) : CEnableSwitchPage(parent)
{
    setWindowTitle(QStringLiteral("CNetPhoneConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    // The captions are translated here because phoneNumbers is a free function and has no tr()
    // context of its own.
    phoneNumbers(form, {tr("PhoneNum1"), tr("PhoneNum2"), tr("PhoneNum3")});
    form.edit(tr("SendTimes"), "lineEditSendTimes");
    form.finish();

    setConfigType(ConfigType::NetPhone, &m_record, Phone::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Phone::enabled);
    f.enables("checkBoxEnable",
              {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3", "lineEditSendTimes"});
    f.text("lineEditPhoneNum1", Phone::number1);
    f.text("lineEditPhoneNum2", Phone::number2);
    f.text("lineEditPhoneNum3", Phone::number3);
    f.number("lineEditSendTimes", Phone::sendTimes);
}

// ---- Multimedia message ----------------------------------------------------

CNetPhoneMultiMediaMsgConfig::CNetPhoneMultiMediaMsgConfig(QWidget* parent)
    : CEnableSwitchPage(parent)
{
    setWindowTitle(QStringLiteral("CNetPhoneMultiMediaMsgConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    phoneNumbers(form, {tr("PhoneNum1"), tr("PhoneNum2"), tr("PhoneNum3")});
    form.edit(tr("GateWayDomain"), "lineEditGateWayDomain");
    form.edit(tr("GateWayPort"), "lineEditGateWayPort");
    form.edit(tr("MmscDomain"), "lineEditMmscDomain");
    form.edit(tr("MmscPort"), "lineEditMmscPort");
    form.finish();

    setConfigType(ConfigType::NetPhoneMultiMediaMsg, &m_record, Mms::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Mms::enabled);
    f.enables("checkBoxEnable", {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3",
                                 "lineEditGateWayDomain", "lineEditGateWayPort",
                                 "lineEditMmscDomain", "lineEditMmscPort"});
    // The widget names are those of the phone page, but the fields are from the Mms layout; the
    // two records are laid out separately.
    f.text("lineEditPhoneNum1", Mms::number1);
    f.text("lineEditPhoneNum2", Mms::number2);
    f.text("lineEditPhoneNum3", Mms::number3);
    f.text("lineEditGateWayDomain", Mms::gatewayDomain);
    f.number("lineEditGateWayPort", Mms::gatewayPort);
    f.text("lineEditMmscDomain", Mms::mmscDomain);
    f.number("lineEditMmscPort", Mms::mmscPort);
}

// ---- SPVMN -----------------------------------------------------------------

CNetSPVMNConfig::CNetSPVMNConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(QStringLiteral("CNetSPVMNConfig"));
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(24, 24, 24, 12);
    // These two layouts have no parent until addLayout hands them to `outer` below, which then
    // owns them.
    auto* upper = new QGridLayout;
    auto* lower = new QGridLayout;
    // Puts a caption at `column` and its field one to the right, so columns 0 and 2 give two pairs
    // on a line: SerSerialNo in 0 and 1, SerDNS in 2 and 3.
    auto pair = [this](QGridLayout* grid, const QString& label, int row, int column,
                       QWidget* field) {
        grid->addWidget(new QLabel(label, this), row, column);
        grid->addWidget(field, row, column + 1);
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto* enable = new QCheckBox(tr("Enable"), this);
    enable->setObjectName(QStringLiteral("checkBoxEnable"));
    upper->addWidget(enable, 0, 0, 1, 2);
    pair(upper, tr("SerSerialNo"), 1, 0, edit("lineEditSerSerialNo"));
    pair(upper, tr("SerDNS"), 1, 2, edit("lineEditSerDNS"));
    pair(upper, tr("SerIP"), 2, 0, edit("lineEditSerIP"));
    pair(upper, tr("SerPort"), 2, 2, edit("lineEditSerPort"));
    pair(upper, tr("DevNo"), 3, 0, edit("lineEditDevNo"));
    QLineEdit* password = edit("lineEditRegPasswd");
    password->setEchoMode(QLineEdit::Password);
    pair(upper, tr("RegPasswd"), 3, 2, password);
    pair(upper, tr("LocalSer"), 4, 0, edit("lineEditLocalSer"));
    pair(upper, tr("RegEffect"), 4, 2, edit("lineEditRegEffect"));
    pair(upper, tr("HeartBeat"), 5, 0, edit("lineEditHeartBeat"));
    auto* channel = new QComboBox(this);
    channel->setObjectName(QStringLiteral("comboBoxChannel"));
    pair(lower, tr("Channel"), 0, 0, channel);
    pair(lower, tr("ChanSerialNo"), 1, 0, edit("lineEditChanSerialNo"));
    pair(lower, tr("AlarmLevel"), 1, 2, edit("lineEditChanAlarmLevel"));
    auto* alarm = new QComboBox(this);
    alarm->setObjectName(QStringLiteral("comboBoxAlarm"));
    pair(lower, tr("Alarm"), 2, 0, alarm);
    pair(lower, tr("AlarmSerialNo"), 3, 0, edit("lineEditAlarmSerialNo"));
    pair(lower, tr("AlarmLevel"), 3, 2, edit("lineEditAlarmLevel"));
    outer->addLayout(upper, 0, 0);
    // This spacer takes the spare width and the one at row 3 the spare height, which keeps the
    // form in the upper left corner.
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    outer->addWidget(new QLabel(tr("--------------------------------------------------------------"
                                   "------------------"),
                                this),
                     1, 0);
    outer->addLayout(lower, 2, 0);
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    // Nothing here reaches the record: the form is read-only, and a save
    // sends the record as the device gave it.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setReadOnly(true);
    // Check boxes and combos have no read-only mode, so they are disabled; the line edits stay
    // enabled, and their text can still be selected.
    for (QWidget* w : std::initializer_list<QWidget*>{enable, channel, alarm})
        w->setEnabled(false);

    // The type and size are registered even though no rows follow, since the page still takes part
    // in fetching and saving its record.
    setConfigType(ConfigType::NetSPVMN, &m_record, Spvmn::size);
}

#include "moc_DeviceLinkPages.cpp"
