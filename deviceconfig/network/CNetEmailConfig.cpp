#include "CNetEmailConfig.h"

#include "NetworkForm.h"
#include "core/CClient.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/NetworkRecordLayouts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

using namespace kova::layout;

CNetEmailConfig::CNetEmailConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(QStringLiteral("CNetEmailConfig"));
    NetworkForm form(this);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    m_test = new QPushButton(tr("Test"), this);
    m_test->setObjectName(QStringLiteral("pushButtonTest"));
    m_test->setMaximumSize(80, 35);
    // The only push button of the network dialog: as its default, Enter in any field
    // would mail the unsaved form.
    m_test->setAutoDefault(false);
    m_status = new QLabel(tr("Status"), this);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    keepRoomForTestAnswers();
    form.grid()->addWidget(m_test, 0, 2);
    form.grid()->addWidget(m_status, 0, 3);
    form.edit(tr("SMTP Server"), "lineEditSMTPServerAddr");
    form.edit(tr("Port"), "lineEditSMTPPort");
    form.check(tr("This Server Need Safe Connection"), "checkBoxSafeConnection");
    form.edit(tr("UserName"), "lineEditUserName");
    form.password(tr("Password"), "lineEditPassword");
    form.edit(tr("Sendor"), "lineEditSendor");
    form.edit(tr("Recipient"), "lineEditRecipient");
    form.edit(tr("Subject"), "lineEditSubject");
    form.finish();

    setConfigType(ConfigType::NetEmail, &m_record, Email::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Email::enabled);
    f.enables("checkBoxEnable", {"checkBoxSafeConnection", "lineEditPassword", "lineEditRecipient",
                                 "lineEditSendor", "lineEditSMTPPort", "lineEditSMTPServerAddr",
                                 "lineEditSubject", "lineEditUserName", "pushButtonTest"});
    f.text("lineEditSMTPServerAddr", Email::server);
    f.number("lineEditSMTPPort", Email::port);
    f.text("lineEditSendor", Email::sender);
    f.text("lineEditSubject", Email::subject);
    f.text("lineEditUserName", Email::user);
    f.text("lineEditPassword", Email::password);
    // "none" is the device's word for no recipient. A device may keep a longer
    // recipient than the page writes: it is shown whole.
    f.text("lineEditRecipient", Email::recipient, Email::recipientArea, "none");
    f.flag("checkBoxSafeConnection", Email::safeConnection);

    connect(m_test, &QPushButton::clicked, this, &CNetEmailConfig::onbtnTest);
    // The test's answer comes back through the network dialog.
    if (auto* host = qobject_cast<CNetworkConfig*>(parent ? parent->window() : nullptr))
        connect(host, &CNetworkConfig::updateNetEmailTestResult, this,
                &CNetEmailConfig::onUpdateNetEmailTestResult);
}

void CNetEmailConfig::keepRoomForTestAnswers()
{
    // The test's answer comes beside its button, a little apart from it. Its column is
    // as wide as the longest answer from the start, so that the fields keep their width
    // when one comes.
    constexpr int kGapToButton = 6;
    m_status->setIndent(kGapToButton);
    m_status->ensurePolished();
    const QFontMetrics metrics(m_status->font());
    int widest = 0;
    for (const QString& answer : {tr("Checking..."), tr("Test Success!"),
                                  tr("Connect Server Failed!"), tr("Checking Failed!")})
        widest = qMax(widest, metrics.horizontalAdvance(answer));
    m_status->setMinimumWidth(widest + kGapToButton + 2 * m_status->margin());
}

void CNetEmailConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (type == configType() && device == currentDevice().deviceId &&
        channel == currentDevice().channel) {
        m_device = device;
        m_channel = channel;
        m_status->clear();
    }
    CConfigPageBase::onUpdateConfig(type, device, channel);
}

void CNetEmailConfig::onCheckEnabledChanged(int state)
{
    m_enable->setChecked(state != 0);
}

void CNetEmailConfig::onbtnTest()
{
    if (!writeForm())
        return;
    m_test->setEnabled(false);
    m_status->setText(tr("Checking..."));
    CClient::Instance();
    // The answer arrives as a save result of type 6; the library answers every
    // request within its timeout, so the button always comes back.
    Telvo_Client_SetDeviceConfig(m_device, m_channel, kova::wire::code(ConfigType::NetEmailTest),
                                 buffer(), recordSize());
}

void CNetEmailConfig::onUpdateNetEmailTestResult(long device, int, int result)
{
    m_test->setEnabled(true);
    if (device != m_device)
        m_status->setText(tr("Checking Failed!"));
    else if (result == 1)
        m_status->setText(tr("Test Success!"));
    else
        m_status->setText(tr("Connect Server Failed!"));
}

#include "moc_CNetEmailConfig.cpp"
