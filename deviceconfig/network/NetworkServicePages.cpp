/*
 * Builds network service pages and enters them in the page registry, together with pages from
 * other headers. The constructor of a page with a record works in two halves: NetworkForm lays out
 * named controls, then setConfigType gives the base the record's type, pointer and size, and the
 * binding table joins controls to record fields. The table finds most controls by object name, so
 * a name given to the form must be repeated there exactly. The two pages at the end are plain
 * widgets and take no part in this.
 */
#include "NetworkServicePages.h"

#include "CNetARSPConfig.h"
#include "CNetAlarmCenterConfig.h"
#include "CNetIPFiliter.h"
#include "CheckedPortRow.h"
#include "NetworkForm.h"
#include "deviceconfig/PageRegistry.h"
#include "telvo/wire/NetworkServiceLayouts.h"

using kova::wire::ConfigType;

using namespace kova::layout;
using namespace binding;

// Registration builds no page; each lambda does so when it is called with a parent. CNetDHCPConfig
// and CNetMultiCast have no entry here.
void registerNetworkServicePages()
{
    PageRegistry::add({ConfigType::NetIPFiliter, "CNetIPFiliter",
                       [](QWidget* p) { return new CNetIPFiliter(p); }});
    PageRegistry::add(
        {ConfigType::NetNTP, "CNetNTPConfig", [](QWidget* p) { return new CNetNTPConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetARSP, "CNetARSPConfig", [](QWidget* p) { return new CNetARSPConfig(p); }});
    PageRegistry::add({ConfigType::NetMobile, "CNetMobileConfig",
                       [](QWidget* p) { return new CNetMobileConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetUPNP, "CNetUPNPConfig", [](QWidget* p) { return new CNetUPNPConfig(p); }});
    PageRegistry::add({ConfigType::NetAlarmCenter, "CNetAlarmCenterConfig",
                       [](QWidget* p) { return new CNetAlarmCenterConfig(p); }});
    PageRegistry::add({ConfigType::NetDomainServerSet, "CNetDomainServerSetConfig",
                       [](QWidget* p) { return new CNetDomainServerSetConfig(p); }});
    PageRegistry::add({ConfigType::NetVantor, "CNetVantorConfig",
                       [](QWidget* p) { return new CNetVantorConfig(p); }});
}

// ---- UPnP --------------------------------------------------------------------

CNetUPNPConfig::CNetUPNPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetUPNPConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    form.check(tr("Enable"), "checkBoxEnable");
    // The ports are the router's mapping: shown, never saved.
    QList<QLineEdit*> ports;
    // These calls add the rows as well as collect the edits. The list order must stay HTTP, TCP,
    // mobile, because the load handler below pairs it by index with the record fields.
    ports << form.edit(tr("Http Port"), "lineEditHttpPort")
          << form.edit(tr("Tcp Port"), "lineEditTcpPort")
          << form.edit(tr("Mobile Port"), "lineEditMobilePort");
    for (QLineEdit* port : ports)
        port->setReadOnly(true);
    auto* tip = new QLabel(tr("UPNP Tip"), this);
    tip->setObjectName(QStringLiteral("labelTip"));
    // The tip spans the label and field columns, so a long text does not widen the label column
    // alone.
    form.wide(tip);
    form.finish();

    setConfigType(ConfigType::NetUPNP, &m_record, Upnp::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Upnp::enabled);
    // Until the mapping is established (and while UPnP is off) the ports read 0.
    f.custom({[ports](const Scope& s) {
                  // Both flags must be set. With enabled 1, mapped 0 and a stored HTTP port of
                  // 8080, the field shows 0.
                  const bool valid =
                      s.record.integer(Upnp::enabled) != 0 && s.record.integer(Upnp::mapped) != 0;
                  // Same order as ports: index 0 is HTTP, 1 is TCP and 2 is mobile. A port added
                  // to one list needs its partner in the other, and a new loop limit.
                  const Field fields[] = {Upnp::httpPort, Upnp::tcpPort, Upnp::mobilePort};
                  for (int i = 0; i < 3; ++i)
                      ports[i]->setText(QString::number(valid ? s.record.integer(fields[i]) : 0));
              },
              {},
              {},
              {},
              {Upnp::mapped, Upnp::httpPort, Upnp::tcpPort, Upnp::mobilePort}});
}

// ---- Mobile service -------------------------------------------------------------

CNetMobileConfig::CNetMobileConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetMobileConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    QLineEdit* port = form.edit(tr("Port"), "lineEditPort");
    form.finish();

    setConfigType(ConfigType::NetMobile, &m_record, Mobile::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Mobile::enabled);
    f.enables("checkBoxEnable", {"lineEditPort"});
    // QT_TR_NOOP only marks the message for the translators; the text handed over here is still
    // the untranslated one.
    checkedPort(f, port, Mobile::port, QT_TR_NOOP("Port must be between 1 and 65535"));
}

void CNetMobileConfig::onstateChanged(int state)
{
    // Any state other than 0 checks the box, so Qt::PartiallyChecked (1) counts as on, just as
    // Qt::Checked (2) does.
    m_enable->setChecked(state != 0);
}

// ---- NTP -------------------------------------------------------------------------

QStringList CNetNTPConfig::zoneNames()
{
    // The position in this list is the number kept in the record: 0 is GMT+00:00, 4 is GMT+03:30,
    // 13 is GMT+08:00 and 20 is GMT-01:00. Sorting the list or inserting a zone in the middle
    // would change the meaning of stored values. The number of texts must equal Ntp::zoneCount, as
    // missing ones would be null pointers.
    static const char* const zones[Ntp::zoneCount] = {
        QT_TR_NOOP("GMT+00:00"), QT_TR_NOOP("GMT+01:00"), QT_TR_NOOP("GMT+02:00"),
        QT_TR_NOOP("GMT+03:00"), QT_TR_NOOP("GMT+03:30"), QT_TR_NOOP("GMT+04:00"),
        QT_TR_NOOP("GMT+04:30"), QT_TR_NOOP("GMT+05:00"), QT_TR_NOOP("GMT+05:30"),
        QT_TR_NOOP("GMT+05:45"), QT_TR_NOOP("GMT+06:00"), QT_TR_NOOP("GMT+06:30"),
        QT_TR_NOOP("GMT+07:00"), QT_TR_NOOP("GMT+08:00"), QT_TR_NOOP("GMT+09:00"),
        QT_TR_NOOP("GMT+09:30"), QT_TR_NOOP("GMT+10:00"), QT_TR_NOOP("GMT+11:00"),
        QT_TR_NOOP("GMT+12:00"), QT_TR_NOOP("GMT+13:00"), QT_TR_NOOP("GMT-01:00"),
        QT_TR_NOOP("GMT-02:00"), QT_TR_NOOP("GMT-03:00"), QT_TR_NOOP("GMT-03:30"),
        QT_TR_NOOP("GMT-04:00"), QT_TR_NOOP("GMT-05:00"), QT_TR_NOOP("GMT-06:00"),
        QT_TR_NOOP("GMT-07:00"), QT_TR_NOOP("GMT-08:00"), QT_TR_NOOP("GMT-09:00"),
        QT_TR_NOOP("GMT-10:00"), QT_TR_NOOP("GMT-11:00"), QT_TR_NOOP("GMT-12:00"),
    };
    QStringList names;
    // Translation happens on each call, so the names follow the language installed at that moment,
    // while the static table keeps the source texts.
    for (const char* zone : zones)
        names << tr(zone);
    return names;
}

CNetNTPConfig::CNetNTPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetNTPConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnableNtp");
    QLineEdit* address = form.edit(tr("Address"), "lineEditHostIP");
    setAddressInput(address);
    QLineEdit* port = form.edit(tr("Port"), "lineEditHostPort");
    QComboBox* zone = form.combo(tr("Time Zone"), "comboBoxTimeZone");
    // The items go in exactly as zoneNames orders them, since the binding below works with the
    // item's index and not its text.
    zone->addItems(zoneNames());
    form.edit(tr("Update Interval"), "lineEditUpdateInterval");
    auto* minutes = new QLabel(tr("Min"), this);
    minutes->setObjectName(QStringLiteral("labelMinter"));
    // This must come straight after the interval row: besideLast uses whichever row was added
    // last, here placing the unit in column 2.
    form.besideLast(minutes);
    form.finish();

    setConfigType(ConfigType::NetNTP, &m_record, Ntp::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnableNtp", Ntp::enabled);
    // The switch itself is not in the list, otherwise turning it off would leave no way to turn it
    // on again.
    f.enables("checkBoxEnableNtp",
              {"lineEditHostIP", "lineEditHostPort", "comboBoxTimeZone", "lineEditUpdateInterval"});
    f.text("lineEditHostIP", Ntp::server);
    checkedPort(f, port, Ntp::port, QT_TR_NOOP("Port must be between 1 and 65535"));
    // A zone outside the list leaves no item chosen and goes back as received.
    f.index("comboBoxTimeZone", Ntp::zone);
    f.number("lineEditUpdateInterval", Ntp::intervalMinutes);
}

void CNetNTPConfig::onstateChanged(int state)
{
    // A partial state (1) is ignored and leaves the box as it was; only 0 and 2 change it.
    if (state == Qt::Unchecked || state == Qt::Checked)
        m_enable->setChecked(state == Qt::Checked);
}

// ---- Vantor platform ----------------------------------------------------------------

CNetVantorConfig::CNetVantorConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetVantorConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    // One entry per row: the edit's object name and label, then the name and text of the tip
    // beside it. The edit names are used again below for the length limit and the bindings, so
    // they must be changed together.
    const struct
    {
        const char* edit;
        QString label;
        const char* tipName;
        QString tip;
    } rows[] = {
        {"lineEditMainAddress", tr("MainAddress"), "labelMainAddressTips", tr("AddressTips")},
        {"lineEditMainPort", tr("MainPort"), "labelMainPortTips", tr("PortTips")},
        {"lineEditExtraAddress", tr("ExtraAddress"), "labelExtraAddressTips", tr("AddressTips")},
        {"lineEditExtraPort", tr("ExtraPort"), "labelExtraPortTips", tr("PortTips")},
    };
    for (const auto& row : rows) {
        form.edit(row.label, row.edit);
        auto* tip = new QLabel(row.tip, this);
        tip->setObjectName(QLatin1String(row.tipName));
        // The tip has to be placed before the next pass adds a row, or it would land beside the
        // wrong field.
        form.besideLast(tip);
    }
    // The edits are children of this page, which is why findChild sees them. It returns null for
    // an unknown name and the result is used at once, so both names must match the table above.
    // Only the two addresses get a length limit; the port edits have none.
    for (const char* address : {"lineEditMainAddress", "lineEditExtraAddress"})
        findChild<QLineEdit*>(QLatin1String(address))->setMaxLength(Vantor::addressChars);
    form.finish();

    setConfigType(ConfigType::NetVantor, &m_record, Vantor::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Vantor::enabled);
    f.enables("checkBoxEnable", {"lineEditMainAddress", "lineEditMainPort", "lineEditExtraAddress",
                                 "lineEditExtraPort"});
    f.text("lineEditMainAddress", Vantor::mainServer);
    f.number("lineEditMainPort", Vantor::mainPort);
    f.text("lineEditExtraAddress", Vantor::extraServer);
    f.number("lineEditExtraPort", Vantor::extraPort);
}

void CNetVantorConfig::onStateChanged(int state)
{
    // Only Qt::Checked (2) checks the box; a partial state (1) clears it, unlike on the mobile
    // service page, where it counts as on.
    m_enable->setChecked(state == Qt::Checked);
}

// ---- Domain server ---------------------------------------------------------------------

CNetDomainServerSetConfig::CNetDomainServerSetConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetDomainServerSetConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    form.edit(tr("Server Name"), "lineEditServerName");
    form.edit(tr("Server Port"), "lineEditHostPort");
    // Which record field a heartbeat would stand for is not known: the field is
    // neither filled nor saved.
    form.edit(tr("Heart"), "lineEdit_3");
    form.edit(tr("UserName"), "lineEditUserName");
    // The password echo mode hides the characters on screen only; the edit's text is still the
    // real password, so it is bound below like any other text.
    form.password(tr("Password"), "lineEditPassword");
    form.finish();

    setConfigType(ConfigType::NetDomainServerSet, &m_record, DomainServer::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", DomainServer::enabled);
    // lineEdit_3 is left out here as well as in the bindings below, so this rule does not tie it
    // to the switch.
    f.enables("checkBoxEnable",
              {"lineEditServerName", "lineEditHostPort", "lineEditUserName", "lineEditPassword"});
    f.text("lineEditServerName", DomainServer::server);
    f.number("lineEditHostPort", DomainServer::port);
    f.text("lineEditUserName", DomainServer::user);
    f.text("lineEditPassword", DomainServer::password);
}

void CNetDomainServerSetConfig::onStateChanged(int state)
{
    // A partial state clears the box here too.
    m_enable->setChecked(state == Qt::Checked);
}

// ---- Empty pages -----------------------------------------------------------------------

CNetDHCPConfig::CNetDHCPConfig(QWidget* parent) : QWidget(parent)
{
    // A name is set only if there is none yet; whoever creates the page can still rename it
    // afterwards.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CNetDHCPConfig"));
    // No layout is installed, so this is merely a starting size that the parent or user may
    // change.
    resize(400, 300);
    setWindowTitle(tr("CNetDHCPConfig"));
}

CNetMultiCast::CNetMultiCast(QWidget* parent) : QWidget(parent)
{
    // Works like the DHCP page: a default name, a starting size and a title, with no controls to
    // bind.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CNetMultiCast"));
    resize(400, 300);
    setWindowTitle(tr("CNetMultiCast"));
}

#include "moc_NetworkServicePages.cpp"
