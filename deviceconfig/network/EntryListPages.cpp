// The two pages whose type list is the entries in use, by their stored names.
#include "CNetARSPConfig.h"
#include "CNetAlarmCenterConfig.h"
#include "CheckedPortRow.h"
#include "NetworkForm.h"
#include "telvo/wire/NetworkServiceLayouts.h"

using namespace kova::layout;
using namespace binding;

// ---- Alarm centre ------------------------------------------------------------

CNetAlarmCenterConfig::CNetAlarmCenterConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetAlarmCenterConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    // The combo stays empty here: its items are the entries found in the record, so they change
    // with each device.
    m_types = form.combo(tr("Type"), "comboBoxProtoType");
    m_enable = form.check(tr("Enable"), "checkBoxEnableAlarmCenter", true);
    QLineEdit* address = form.edit(tr("Server Address"), "lineEditServerName");
    setAddressInput(address);
    QLineEdit* port = form.edit(tr("Server Port"), "lineEditFtpHostPort");
    form.check(tr("Alarm Report"), "checkBoxEnableAlarmReport");
    form.check(tr("Log Report"), "checkBoxEnableLogReport");
    form.finish();

    setConfigType(ConfigType::NetAlarmCenter, &m_record, AlarmCenter::size);
    // The rows below are added to the table returned for the entries, not to the page's own. One
    // set of widgets thus serves whichever entry the combo selects, and a row put on binding()
    // instead would not follow the selection.
    RecordBinding& entry = binding().entries(
        "comboBoxProtoType", NamedEntries{AlarmCenter::entries, AlarmCenter::entrySize,
                                          AlarmCenter::entryCount, AlarmCenter::protocol, "NONE"});
    entry.flag("checkBoxEnableAlarmCenter", AlarmCenter::enabled);
    entry.enables("checkBoxEnableAlarmCenter",
                  {"lineEditServerName", "lineEditFtpHostPort", "checkBoxEnableAlarmReport",
                   "checkBoxEnableLogReport"});
    entry.text("lineEditServerName", AlarmCenter::server);
    // checkedPort reads the field's object name to bind it, so the form must have named it
    // already. QT_TR_NOOP only marks the text for translation and passes the literal itself, which
    // stays valid after the constructor returns.
    checkedPort(entry, port, AlarmCenter::port,
                QT_TR_NOOP("Server Port must be between 1 and 65535"));
    entry.flag("checkBoxEnableAlarmReport", AlarmCenter::alarmReport);
    entry.flag("checkBoxEnableLogReport", AlarmCenter::logReport);
}

// An index equal to the current one emits no change signal, and -1 leaves nothing selected.
void CNetAlarmCenterConfig::updateChangedType(int index)
{
    m_types->setCurrentIndex(index);
}

// Any state but 0 counts as on, so a partial check ticks the box here, while the ARSP page ignores
// it.
void CNetAlarmCenterConfig::onstateChanged(int state)
{
    m_enable->setChecked(state != 0);
}

// ---- ARSP ----------------------------------------------------------------------

CNetARSPConfig::CNetARSPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(tr("CNetARSPConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_types = form.combo(tr("DDNS Type"), "comboBoxDDNSType");
    m_enable = form.check(tr("Enable"), "checkBoxEnable", true);
    QLineEdit* address = form.edit(tr("Server Address"), "lineEditServerAddr");
    setAddressInput(address);
    QLineEdit* port = form.edit(tr("Server Port"), "lineEditServerPort");
    form.edit(tr("Update Interval"), "lineEditUpdateInterval");
    form.edit(tr("UserName"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    // A domain field and a tip stay hidden: no record field stands for them.
    QLineEdit* domain = form.edit(tr("Domain"), "lineEditDomain");
    auto* tip = new QLabel(tr("Tip"), this);
    tip->setObjectName(QStringLiteral("labelTip"));
    form.wide(tip);
    form.finish();
    domain->hide();
    // The form names a caption "label_" plus its field's name. The caption is a separate widget
    // and would stay visible if only the field were hidden; renaming the field means changing this
    // string too.
    findChild<QLabel*>(QStringLiteral("label_lineEditDomain"))->hide();
    tip->hide();

    setConfigType(ConfigType::NetARSP, &m_record, Arsp::size);
    // As on the alarm page, the rows hang on the selected entry: changing the DDNS type changes
    // which server, port, interval and account these same fields show and save.
    RecordBinding& entry =
        binding().entries("comboBoxDDNSType", NamedEntries{Arsp::entries,
                                                           Arsp::entrySize,
                                                           Arsp::entryCount,
                                                           Arsp::kind,
                                                           "None",
                                                           {{"NanRui", "IPServer"}}});
    entry.flag("checkBoxEnable", Arsp::enabled);
    entry.enables("checkBoxEnable",
                  {"lineEditServerAddr", "lineEditServerPort", "lineEditUpdateInterval",
                   "lineEditUserName", "lineEditPassword"});
    entry.text("lineEditServerAddr", Arsp::server);
    checkedPort(entry, port, Arsp::port, QT_TR_NOOP("Server Port must be between 1 and 65535"));
    // A plain number row: unlike the port, it sets no range and no message of its own here.
    entry.number("lineEditUpdateInterval", Arsp::interval);
    entry.text("lineEditUserName", Arsp::user);
    entry.text("lineEditPassword", Arsp::password);
}

void CNetARSPConfig::onchangedDDNSType(int index)
{
    m_types->setCurrentIndex(index);
}

void CNetARSPConfig::onstateChanged(int state)
{
    // Qt::PartiallyChecked (1) matches neither test and leaves the box as it was.
    if (state == Qt::Unchecked || state == Qt::Checked)
        m_enable->setChecked(state == Qt::Checked);
}

#include "moc_CNetARSPConfig.cpp"

#include "moc_CNetAlarmCenterConfig.cpp"
