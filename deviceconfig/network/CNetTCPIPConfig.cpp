/*
 * Shows and edits the settings of the wired interface: addresses, DNS servers, ports, the download
 * switch and the transmission policy. The constructor makes the widgets and then binds them by
 * object name to the record's fields, which leaves loading, checking and saving to the binding.
 * The policy list has load and save steps of its own, because its number of items depends on the
 * current device.
 */
#include "CNetTCPIPConfig.h"

#include "NetworkForm.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "widgets/TextFit.h"

using namespace kova::layout;

namespace {

// The transmission policies; the last only on devices of kind 2.
const char* const kPolicies[] = {
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Adaptive"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "QualityPre"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "FluencyPre"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "TransMission"),
};

} // namespace

CNetTCPIPConfig::CNetTCPIPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    QComboBox* interfaces = form.combo(tr("Interface"), "comboBoxInterface");
    interfaces->addItem(tr("Wired Interface"));
    // The list has a single entry and is there to be read, not to be changed.
    interfaces->setEnabled(false);
    m_dhcp = form.check(tr("Enable DHCP"), "checkBoxDHCP", true);
    form.edit(tr("IP"), "lineEditIP");
    form.edit(tr("Submask"), "lineEditSubmask");
    form.edit(tr("Gateway"), "lineEditGateway");
    form.edit(tr("Primary DNS"), "lineEditPrimaryDNS");
    form.edit(tr("Secondary DNS"), "lineEditSecondaryDNS");
    m_tcpPort = form.edit(tr("TCP Port"), "lineEditTCPPort", 75);
    m_tcpPort->setMaximumWidth(75);
    auto* httpLabel = new QLabel(tr("Http Port"), this);
    form.besideLast(httpLabel);
    m_httpPort = new QLineEdit(this);
    // This field is made by hand to share the row of the TCP port, so it must be given the name
    // that the port binding below uses.
    m_httpPort->setObjectName(QStringLiteral("lineEditHttpPort"));
    m_httpPort->setMaximumWidth(75);
    form.besideLast(m_httpPort);
    QLineEdit* mac = form.edit(tr("MAC Address"), "lineEditMAC");
    mac->setReadOnly(true);
    // Wide enough for any address, whichever digits the device's has.
    textfit::keepRoomFor(mac, QStringLiteral("00:00:00:00:00:00"), textfit::kHexDigits);
    form.check(tr("Enable High Speed Download"), "checkBoxHighSpeedDownload");
    m_policy = form.combo(tr("Network Transmission Policy"), "comboBoxPolicy");
    form.finish();

    setConfigType(ConfigType::NetTCPIP, &m_record, Tcpip::size);
    using namespace binding;
    RecordBinding& f = binding();
    // A device that reports no DHCP support does not get the box at all.
    f.flag("checkBoxDHCP", Tcpip::dhcpEnabled).shownWhen(nonZero(Tcpip::dhcpAvailable));
    // The false reverses the rule: ticking DHCP disables address, mask and gateway. The two DNS
    // fields are not part of it and stay editable.
    f.enables("checkBoxDHCP", {"lineEditIP", "lineEditSubmask", "lineEditGateway"}, false);
    // Every address is checked before anything is written.
    f.ipv4("lineEditIP", Tcpip::address).check(isIPv4Address, QT_TR_NOOP("IP address error"));
    f.ipv4("lineEditSubmask", Tcpip::mask)
        .check(isIPv4Address, QT_TR_NOOP("Submask address error"));
    f.ipv4("lineEditGateway", Tcpip::gateway)
        .check(isIPv4Address, QT_TR_NOOP("Gateway address error"));
    f.ipv4("lineEditPrimaryDNS", Tcpip::primaryDns)
        .check(isIPv4Address, QT_TR_NOOP("DNS address error"));
    f.ipv4("lineEditSecondaryDNS", Tcpip::secondaryDns)
        .check(isIPv4Address, QT_TR_NOOP("DNS address error"));
    f.port("lineEditTCPPort", Tcpip::tcpPort, PortClamp::OnTextChange);
    f.port("lineEditHttpPort", Tcpip::httpPort, PortClamp::OnTextChange);
    f.text("lineEditMAC", Tcpip::mac).readOnly();
    f.flag("checkBoxHighSpeedDownload", Tcpip::highSpeedDownload);
    // The policy list depends on the device's kind; a stored index with no
    // item leaves the list without a selection and goes back as received.
    QComboBox* policy = m_policy;
    f.custom({[this, policy](const Scope& s) {
                  // Clearing and refilling the list changes its current index, and without the
                  // block each change would be signalled as if the user had made it.
                  const QSignalBlocker block(policy);
                  policy->clear();
                  const int items = currentDevice().deviceKind == 2 ? 4 : 3;
                  for (int i = 0; i < items; ++i)
                      policy->addItem(tr(kPolicies[i]));
                  // A stored 3 selects the fourth item on a device of kind 2. On other devices,
                  // with three items, it gives -1, and the save step below then skips the field,
                  // so the record keeps its 3.
                  const int64_t stored = s.record.integer(Tcpip::policy);
                  policy->setCurrentIndex(stored >= 0 && stored < items ? int(stored) : -1);
              },
              [policy] { return QVariant(policy->currentIndex()); },
              {},
              [policy](RecordView& r, const Scope&) {
                  if (policy->currentIndex() >= 0)
                      r.setInteger(Tcpip::policy, policy->currentIndex());
              },
              {Tcpip::policy}})
        .editedWith({policy});
}

// The state is cast without a test, so the caller must pass a Qt::CheckState value: 0 clears the
// box and 2 ticks it.
void CNetTCPIPConfig::onEnableDHCP(int state)
{
    m_dhcp->setCheckState(Qt::CheckState(state));
}

// Setting a different text emits textChanged just as typing does, so whatever listens to the field
// for changes also hears of this one.
void CNetTCPIPConfig::onTCPPortChanged(const QString& text)
{
    m_tcpPort->setText(text);
}

void CNetTCPIPConfig::onHttpPortChanged(const QString& text)
{
    m_httpPort->setText(text);
}

#include "moc_CNetTCPIPConfig.cpp"
