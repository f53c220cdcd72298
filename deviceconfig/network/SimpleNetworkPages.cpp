/*
 * Builds small network pages, each a switch with a few fields. A constructor first lays out named
 * controls with NetworkForm, then hands its record to setConfigType and binds the controls to
 * record fields by those names. The forms use the default Wide mode, so no maximum width is set on
 * their edits. PPPoE is the exception in its control flow: its address field follows the loaded
 * record and the switch's signal instead of the plain enabling rule.
 */
#include "SimpleNetworkPages.h"

#include "AddressOrZeroRow.h"
#include "NetworkForm.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "widgets/PlainIntValidator.h"

using namespace kova::layout;
using namespace binding;

// ---- DAS -------------------------------------------------------------------

CNetDASConfig::CNetDASConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    form.edit(tr("SerialNO"), "lineEditSerialNo");
    form.edit(tr("Server Address"), "lineEditServerAddr");
    form.edit(tr("Server Port"), "lineEditServerPort");
    form.edit(tr("UserName"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    form.finish();

    setConfigType(ConfigType::NetDAS, &m_record, Das::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Das::enabled);
    // All fields of the page hang on the switch, so a field added to the form belongs in this list
    // too, or it stays editable while the service is off.
    f.enables("checkBoxEnable", {"lineEditSerialNo", "lineEditServerAddr", "lineEditServerPort",
                                 "lineEditUserName", "lineEditPassword"});
    f.text("lineEditSerialNo", Das::serial);
    f.text("lineEditServerAddr", Das::server);
    f.number("lineEditServerPort", Das::port);
    f.text("lineEditUserName", Das::user);
    f.text("lineEditPassword", Das::password);
}

void CNetDASConfig::onCheckEnabledChanged(int state)
{
    // Any state but 0 checks the box, a partial one (1) included.
    m_enable->setChecked(state != 0);
}

// ---- Cloud -----------------------------------------------------------------

CNetTavoCloudConfig::CNetTavoCloudConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    QLineEdit* mtu = form.edit(tr("MTU"), "lineEditMTU");
    // setValidator does not take ownership, so the edit is also passed to the validator to be its
    // parent. The limits are the same constants as in the binding's range below; keep the two
    // together.
    mtu->setValidator(new PlainIntValidator(int(Cloud::mtuMin), int(Cloud::mtuMax), mtu));
    form.besideLast(new QLabel(tr("Bytes"), this));
    form.finish();

    setConfigType(ConfigType::NetTavoCloud, &m_record, Cloud::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Cloud::enabled);
    f.enables("checkBoxEnable", {"lineEditMTU"});
    // An MTU the user typed must lie in 100..1400 (an empty field too); a
    // stored value left untouched goes back as received.
    f.number("lineEditMTU", Cloud::mtu)
        .range(Cloud::mtuMin, Cloud::mtuMax, QT_TR_NOOP("MTU must be between 100 and 1400"),
               QT_TR_NOOP("MTU must be between 100 and 1400"))
        .whenEdited();
}

void CNetTavoCloudConfig::onCheckEnabledChanged(int state)
{
    // As on the DAS page, a partial state counts as on.
    m_enable->setChecked(state != 0);
}

// ---- PPPoE -----------------------------------------------------------------

CNetPPOEConfig::CNetPPOEConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    QCheckBox* enable = form.check(tr("Enable"), "checkBoxEnable");
    form.edit(tr("UserName"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    m_address = form.edit(tr("IP"), "lineEditIP");
    // A 0 in the mask allows a digit but does not demand one, so an empty field reads "..." and a
    // group such as 999 can be typed. The mask alone therefore does not guarantee an address.
    m_address->setInputMask(QStringLiteral("000.000.000.000"));
    form.finish();

    setConfigType(ConfigType::NetPPOE, &m_record, Pppoe::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Pppoe::enabled);
    // lineEditIP is missing on purpose: its state is set by the load handler below and by
    // onCheckEnabledChanged.
    f.enables("checkBoxEnable", {"lineEditUserName", "lineEditPassword"});
    f.text("lineEditUserName", Pppoe::user);
    f.text("lineEditPassword", Pppoe::password);
    // The link address: editable after a fetch while PPPoE is on; text that is
    // not an address is saved as 0.0.0.0 without a message.
    QLineEdit* address = m_address;
    Custom link = addressOrZeroRow(address, Pppoe::address, Pppoe::address);
    // The row's own load is copied into show before the member is replaced, so the new handler can
    // still call it. Without that call the address would never be displayed; the handler adds only
    // the enabling, taken from the record and not from the check box.
    link.load = [address, show = link.load](const Scope& s) {
        show(s);
        address->setEnabled(s.record.integer(Pppoe::enabled) != 0);
    };
    link.fields = {Pppoe::address};
    // link is moved from here, so its members must be complete before this line and not be read
    // after it.
    f.custom(std::move(link)).editedWith({address});
    // stateChanged reports changes made by setChecked as well as clicks, so code that flips the
    // box without blocking signals also disables the address.
    connect(enable, &QCheckBox::stateChanged, this, &CNetPPOEConfig::onCheckEnabledChanged);
}

void CNetPPOEConfig::onCheckEnabledChanged(int)
{
    // The new state is ignored: turning the switch on disables the address just as turning it off
    // does.
    m_address->setEnabled(false);
}

// ---- RTSP ------------------------------------------------------------------

CNetRTSPConfig::CNetRTSPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    // A minimum of 100 pixels replaces the form's default of 150.
    form.edit(tr("Port"), "lineEditPort", 100);
    form.finish();

    setConfigType(ConfigType::NetRTSP, &m_record, Rtsp::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Rtsp::enabled);
    f.enables("checkBoxEnable", {"lineEditPort"});
    f.port("lineEditPort", Rtsp::port, PortClamp::OnCursorMove);
}

void CNetRTSPConfig::onCheckEnabledChanged(int state)
{
    // Zero clears the box and any other state checks it.
    m_enable->setChecked(state != 0);
}

#include "moc_SimpleNetworkPages.cpp"
