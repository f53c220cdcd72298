/*
 * Edits the PMS server settings through bound widgets and shows a count that belongs to the
 * device. Clearing that count runs apart from load and save: the button emits a request, the
 * network dialog passes it on, and the result comes back to a slot that sets the count to 0 in the
 * record and in the label.
 */
#include "CNetPMSConfig.h"

#include "CheckedPortRow.h"
#include "NetworkForm.h"
#include "core/CClient.h"
#include "deviceconfig/ConfigHosts.h"
#include "telvo/wire/NetworkLinkLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QToolButton>

using namespace kova::layout;
using namespace binding;

CNetPMSConfig::CNetPMSConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setWindowTitle(QStringLiteral("CNetPMSConfig"));
    NetworkForm form(this, NetworkForm::Narrow);
    m_enable = form.check(tr("Enable"), "checkBoxEnable");
    form.edit(tr("Server Address"), "lineEditServerName");
    QLineEdit* port = form.edit(tr("Server Port"), "lineEditHostPort");
    auto* box = new QLabel(tr("BoxID"), this);
    box->setObjectName(QStringLiteral("labelBoxID"));
    box->setTextFormat(Qt::PlainText); // the device's text, shown as it is
    form.grid()->addWidget(box, form.grid()->rowCount(), 0, 1, 2);
    // The row count is read again after the box ID label went in, so this is the first free row
    // below it.
    const int row = form.grid()->rowCount();
    m_maxSub = new QLabel(tr("MaxSub"), this);
    m_maxSub->setObjectName(QStringLiteral("labelMaxSub"));
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("toolButtonClear"));
    m_clear->setText(tr("Clear"));
    m_clear->setMinimumSize(80, 30);
    form.grid()->addWidget(m_maxSub, row, 0);
    form.grid()->addWidget(m_clear, row, 1, Qt::AlignLeft);
    // The two spacers take up the spare height below the rows and the spare width to their right,
    // so the fields stay together at the top left.
    form.grid()->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding),
                         row + 1, 0);
    form.grid()->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0,
                         8);

    setConfigType(ConfigType::NetPMS, &m_record, Pms::size);
    RecordBinding& f = binding();
    f.flag("checkBoxEnable", Pms::enabled);
    f.enables("checkBoxEnable", {"lineEditServerName", "lineEditHostPort", "toolButtonClear"});
    f.text("lineEditServerName", Pms::server);
    checkedPort(f, port, Pms::port, QT_TR_NOOP("Server Port must be between 1 and 65535"));
    f.text("labelBoxID", Pms::boxId).readOnly();
    // The count and whether the device shows it are the device's.
    f.custom({[this](const Scope& s) {
                  showCount(s.record.integer(Pms::count));
                  // The label's text is set even when the device hides the count; the flag shows
                  // or hides label and button together.
                  const bool shown = s.record.integer(Pms::showCount) != 0;
                  m_maxSub->setVisible(shown);
                  m_clear->setVisible(shown);
              },
              {},
              {},
              {},
              {Pms::showCount, Pms::count}})
        .readOnly();

    connect(m_clear, &QToolButton::clicked, this, &CNetPMSConfig::onbtnClear);
    // With no parent, or in a window of another kind, the cast gives null and the clear request is
    // not connected here.
    if (auto* host = qobject_cast<CNetworkConfig*>(parent ? parent->window() : nullptr)) {
        connect(this, &CNetPMSConfig::emitclearPhoneInfoNum, host,
                &CNetworkConfig::emitclearPhoneInfoNum);
        connect(host, &CNetworkConfig::updateNetPMSClearPhoneInfoNum, this,
                &CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum);
    }
}

void CNetPMSConfig::onstateChanged(int state)
{
    m_enable->setChecked(state != 0);
}

void CNetPMSConfig::onbtnClear()
{
    // Receivers get a plain pointer to this member, so it is zeroed before each request.
    // Pms::clearSize must not exceed the array's four bytes.
    m_clearRequest.fill(0);
    emit emitclearPhoneInfoNum(Pms::clearType, m_clearRequest.data(), Pms::clearSize);
}

// Zero and negative results are failures and leave the count untouched; only a positive result
// clears it.
void CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum(int result)
{
    if (result <= 0) {
        // "Clear" and the text of the result (0 reads "Failed").
        FancyMessageBox::showText(tr("Clear") + QLatin1Char(' ') + resultText(result));
        return;
    }
    // The binding of the count is read-only and would not write the 0, so the record is changed
    // here to agree with the label.
    kova::wire::RecordView record(buffer(), size_t(recordSize()));
    record.setInteger(Pms::count, 0);
    showCount(0);
}

void CNetPMSConfig::showCount(qint64 count)
{
    m_maxSub->setText(QStringLiteral("%1 %2").arg(tr("MaxSub")).arg(count));
}

#include "moc_CNetPMSConfig.cpp"
