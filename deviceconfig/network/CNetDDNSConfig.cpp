/*
 * Builds the DDNS form and binds its fields to the entries of one record. The bindings find
 * widgets by the object names handed to NetworkForm, so the two sets of strings must stay the
 * same.
 */
#include "CNetDDNSConfig.h"

#include "NetworkForm.h"
#include "telvo/wire/NetworkRecordLayouts.h"

using namespace kova::layout;
using namespace binding;

CNetDDNSConfig::CNetDDNSConfig(QWidget* parent) : CConfigPageBase(parent)
{
    NetworkForm form(this);
    m_types = form.combo(tr("DDNS Type"), "comboBoxDDNSType");
    m_enable = form.check(tr("Enable"), "checkBoxEnable", true);
    form.edit(tr("Domain"), "lineEditDomain");
    form.edit(tr("UserName"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    form.finish();

    setConfigType(ConfigType::NetDDNS, &m_record, Ddns::size);
    // The list holds the services the device names, at most the record's five;
    // with none, nothing is selected and the record goes back as received.
    auto serviceName = [this](int i) {
        // The view is made anew on each call, so a caption comes from what the buffer holds at
        // that moment.
        const RecordView record(buffer(), size_t(recordSize()));
        return tr(record.text(Ddns::name(i)).c_str());
    };
    RecordBinding& entry =
        binding().entries("comboBoxDDNSType", Ddns::entries, Ddns::entrySize,
                          atMost(countOf(Ddns::count), Ddns::maxServices), false, serviceName);
    // These go on the entry binding rather than the page's own, so they follow the service chosen
    // in the list.
    entry.flag("checkBoxEnable", Ddns::enabled);
    entry.enables("checkBoxEnable", {"lineEditDomain", "lineEditUserName", "lineEditPassword"});
    entry.text("lineEditDomain", Ddns::domain);
    entry.text("lineEditUserName", Ddns::user);
    entry.text("lineEditPassword", Ddns::password);
}

void CNetDDNSConfig::onSelectDDNS(int index)
{
    m_types->setCurrentIndex(index);
}

void CNetDDNSConfig::onCheckEnabledChanged(int state)
{
    // Any state but unchecked counts as on, a partly checked one included.
    m_enable->setChecked(state != 0);
}

#include "moc_CNetDDNSConfig.cpp"
