#include "SimpleNetworkPages.h"

#include "NetworkForm.h"
#include "telvo/wire/NetworkRecordLayouts.h"

#include <QIntValidator>

using namespace kova::layout;
using namespace binding;

namespace {

[[maybe_unused]] const char* const kKitTexts[] = {
    QT_TRANSLATE_NOOP("CNetDASConfig", "Invalid value"),
    QT_TRANSLATE_NOOP("CNetTavoCloudConfig", "Invalid value"),
    QT_TRANSLATE_NOOP("CNetPPOEConfig", "Invalid value"),
    QT_TRANSLATE_NOOP("CNetRTSPConfig", "Invalid value"),
};

} // namespace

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

    setConfigType(3, &m_record, Das::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Das::enabled);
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
    m_enable->setChecked(state != 0);
}

// ---- Cloud -----------------------------------------------------------------

CNetTavoCloudConfig::CNetTavoCloudConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    QLineEdit* mtu = form.edit(tr("MTU"), "lineEditMTU");
    mtu->setValidator(new QIntValidator(int(Cloud::mtuMin), int(Cloud::mtuMax), mtu));
    form.besideLast(new QLabel(tr("Bytes"), this));
    form.finish();

    setConfigType(4, &m_record, Cloud::size);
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
    m_address->setInputMask(QStringLiteral("000.000.000.000"));
    form.finish();

    setConfigType(9, &m_record, Pppoe::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Pppoe::enabled);
    f.enables("checkBoxEnable", {"lineEditUserName", "lineEditPassword"});
    f.text("lineEditUserName", Pppoe::user);
    f.text("lineEditPassword", Pppoe::password);
    // The link address: editable after a fetch while PPPoE is on; text that is
    // not an address is saved as 0.0.0.0 without a message.
    QLineEdit* address = m_address;
    f.custom({[address](const Scope& s) {
                  const std::vector<uint8_t> b = s.record.bytes(Pppoe::address);
                  const QSignalBlocker block(address);
                  address->setText(
                      QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]));
                  address->setEnabled(s.record.integer(Pppoe::enabled) != 0);
              },
              [address] { return QVariant(address->text()); },
              {},
              [address](RecordView& r, const Scope&) {
                  uint8_t b[4] = {0, 0, 0, 0};
                  if (!parseIPv4(address->text(), b))
                      std::fill(b, b + 4, uint8_t(0));
                  r.setBytes(Pppoe::address, b, 4);
              },
              {Pppoe::address}});
    connect(enable, &QCheckBox::stateChanged, this, &CNetPPOEConfig::onCheckEnabledChanged);
}

void CNetPPOEConfig::onCheckEnabledChanged(int)
{
    m_address->setEnabled(false);
}

// ---- RTSP ------------------------------------------------------------------

CNetRTSPConfig::CNetRTSPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    form.edit(tr("Port"), "lineEditPort", 100);
    form.finish();

    setConfigType(10, &m_record, Rtsp::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Rtsp::enabled);
    f.enables("checkBoxEnable", {"lineEditPort"});
    f.port("lineEditPort", Rtsp::port, PortClamp::OnCursorMove);
}

void CNetRTSPConfig::onCheckEnabledChanged(int state)
{
    m_enable->setChecked(state != 0);
}
