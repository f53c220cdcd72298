/*
 * Builds the FTP form and ties each widget, by object name, to a field of the record, so that
 * loading and saving run through the binding and need no code of their own here. The constructor
 * does nearly all the work: widgets first, then the record's type and size, then the bindings that
 * refer to the widgets' names.
 */
#include "CNetFTPConfig.h"

#include "NetworkForm.h"
#include "telvo/wire/NetworkRecordLayouts.h"

using namespace kova::layout;
using namespace binding;

CNetFTPConfig::CNetFTPConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(QStringLiteral("CNetFTPConfig"));
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    form.edit(tr("Server Address"), "lineEditServerAddr");
    form.edit(tr("Server Port"), "lineEditServerPort");
    m_anonymous = form.check(tr("Anonymous"), "checkBoxAnonymous");
    form.edit(tr("UserName"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    QLineEdit* maxLength = form.edit(tr("Max File Len"), "lineEditMaxFileLen", 80);
    maxLength->setFixedWidth(80);
    maxLength->setMaxLength(5);
    form.unitAfterLast(new QLabel(tr("MB"), this));
    form.edit(tr("Remote Path"), "lineEditRemotePath");
    form.finish();

    setConfigType(ConfigType::NetFTP, &m_record, Ftp::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Ftp::enabled);
    f.flag("checkBoxAnonymous", Ftp::anonymous);
    f.enables("checkBoxEnable",
              {"checkBoxAnonymous", "lineEditMaxFileLen", "lineEditPassword", "lineEditRemotePath",
               "lineEditServerAddr", "lineEditServerPort", "lineEditUserName"});
    // The false turns the rule round, so a tick disables these two fields. Both are also in the
    // Enable rule above, where a tick enables them.
    f.enables("checkBoxAnonymous", {"lineEditUserName", "lineEditPassword"}, false);
    f.text("lineEditServerAddr", Ftp::server);
    f.port("lineEditServerPort", Ftp::port, PortClamp::OnCursorMove);
    f.number("lineEditMaxFileLen", Ftp::maxFileMegabytes);
    f.text("lineEditRemotePath", Ftp::remotePath);
    f.text("lineEditUserName", Ftp::user);
    f.text("lineEditPassword", Ftp::password);
}

// Every non-zero state ticks the box, so Qt::PartiallyChecked (1) counts as ticked just as
// Qt::Checked (2) does.
void CNetFTPConfig::onCheckEnabledChanged(int state)
{
    m_enable->setChecked(state != 0);
}

void CNetFTPConfig::onCheckAnonymousChanged(int state)
{
    m_anonymous->setChecked(state != 0);
}

#include "moc_CNetFTPConfig.cpp"
