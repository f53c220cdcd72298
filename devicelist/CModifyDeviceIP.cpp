/*
 * Lets the operator change the network address of one device, from the record the LAN search holds
 * about it. The caller names the device with setDeviceKey and then shows the dialog; each showing
 * reloads the record, resets the fields and decides whether the buttons work. Proposing an address
 * and modifying it each start with a library call, and the answer comes back as a CClient signal.
 * The id stored in m_pendingAddressFor or m_pendingModifyFor ties an answer to its request, and
 * zero means nothing is awaited. A successful modification accepts the dialog; a failed one leaves
 * it open with the input intact.
 */
#include "CModifyDeviceIP.h"

#include "DeviceListLogic.h"
#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/RangeIntValidator.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <cstring>

using telvo::LogCode;

namespace {

// Four dot-separated numbers 0..255 of up to three digits; a group still being
// typed (or the blanks of the input mask) is intermediate, 256 and above invalid.
class AddressValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // With "192.168.1." the last of the four groups is empty, so the result is Intermediate and
    // typing can go on; "192.168.300." is Invalid at once because of the third group.
    State validate(QString& input, int&) const override
    {
        QString plain = input;
        // The input mask pads untyped positions with blanks. An untouched group would reach toInt
        // as blanks only, fail to convert and make the whole field Invalid.
        plain.remove(QLatin1Char(' '));
        const QStringList groups = plain.split(QLatin1Char('.'));
        if (groups.size() > 4)
            return Invalid;
        bool complete = groups.size() == 4;
        for (const QString& group : groups) {
            if (group.isEmpty()) {
                // The loop goes on after an empty group, since a later one may still be out of
                // range and must win as Invalid.
                complete = false;
                continue;
            }
            bool ok = false;
            const int n = group.toInt(&ok);
            if (!ok || group.size() > 3 || n > 255)
                return Invalid;
        }
        return complete ? Acceptable : Intermediate;
    }
};

// The state of a record before, or without, an answer from the library: all zero except the port.
// The memset requires the struct to stay plain data.
void zeroLanRecord(Telvo_LanDeviceInfo& record)
{
    std::memset(&record, 0, sizeof(record));
    record.tcpPort = TELVO_DEFAULT_PORT;
}

// Reads a fixed-width character field that may lack a terminator: the length stops at the first
// zero byte or at the width, whichever comes first, so a completely filled field is not read past
// its end.
QString fieldText(const char* field, size_t width)
{
    return QString::fromUtf8(field, int(qstrnlen(field, uint(width))));
}

} // namespace

// setupUi must come first because the connections need its buttons. The CClient connections last
// as long as the dialog object, also while it is hidden, so both answer handlers check the pending
// id before they act.
CModifyDeviceIP::CModifyDeviceIP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setupUi();
    new FramelessDialogFrame(this);
    zeroLanRecord(m_lanRecord);
    connect(m_toolButtonAutoGetAddress, &QToolButton::clicked, this,
            &CModifyDeviceIP::onbtnAutoGetAddress);
    connect(m_toolButtonModify, &QToolButton::clicked, this,
            &CModifyDeviceIP::onbtnModifyIPAddress);
    connect(m_toolButtonCancel, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnClose);
    CClient* client = CClient::Instance();
    connect(client, &CClient::updateGetAutoGetAddressInfo, this,
            &CModifyDeviceIP::onUpdateGetAutoGetAddressInfo);
    connect(client, &CClient::updateModifyDeviceIPResult, this,
            &CModifyDeviceIP::onUpdateModifyDeviceIPResult);
}

CModifyDeviceIP::~CModifyDeviceIP()
{
    m_request.fill('\0');
}

void CModifyDeviceIP::setupUi()
{
    setObjectName(QStringLiteral("CModifyDeviceIP"));
    setContentsMargins(6, 38, 6, 6);
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumHeight(25);
        return e;
    };
    const auto addressEdit = [&edit](const char* name) {
        QLineEdit* e = edit(name);
        // Each 0 permits a digit without requiring one, so short groups and unfinished addresses
        // can be entered. That is why the modify handler checks for completeness again.
        e->setInputMask(QStringLiteral("000.000.000.000"));
        e->setValidator(new AddressValidator(e));
        return e;
    };
    m_labelIPAddress = label("labelIPAddress");
    m_lineEditIPAddress = addressEdit("lineEditIPAddress");
    m_labelNetMask = label("labelNetMask");
    m_lineEditNetMask = addressEdit("lineEditNetMask");
    m_labelDefaultGateWay = label("labelDefaultGateWay");
    m_lineEditDefaultGateWay = addressEdit("lineEditDefaultGateWay");
    m_labelHttpPort = label("labelHttpPort");
    m_lineEditHttpPort = edit("lineEditHttpPort");
    m_lineEditHttpPort->setValidator(new RangeIntValidator(1, 65535, m_lineEditHttpPort));
    m_labelTcpPort = label("labelTcpPort");
    m_lineEditTcpPort = edit("lineEditTcpPort");
    m_lineEditTcpPort->setValidator(new RangeIntValidator(1, 65535, m_lineEditTcpPort));
    m_labelMac = label("labelMac");
    m_lineEditMac = edit("lineEditMac");
    m_lineEditMac->setEnabled(false);
    m_labelName = label("labelName");
    m_lineEditName = edit("lineEditName");
    m_lineEditName->setMaxLength(63);
    m_labelPassword = label("labelPassword");
    m_lineEditPassword = edit("lineEditPassword");
    m_lineEditPassword->setMaxLength(63);
    m_lineEditPassword->setEchoMode(QLineEdit::Password);
    m_labelNotFound = label("labelNotFound");
    m_labelNotFound->setWordWrap(true);
    m_labelNotFound->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
    m_labelNotFound->hide();
    // These fields are out of sight but still in use: loadLanInfo fills the ports from the record
    // and the modify handler reads them back, so the ports go into the input as they were loaded.
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_labelHttpPort), static_cast<QWidget*>(m_lineEditHttpPort),
          static_cast<QWidget*>(m_labelTcpPort), static_cast<QWidget*>(m_lineEditTcpPort),
          static_cast<QWidget*>(m_labelMac), static_cast<QWidget*>(m_lineEditMac)})
        hidden->setVisible(false);
    m_toolButtonAutoGetAddress = new QToolButton(this);
    m_toolButtonAutoGetAddress->setObjectName(QStringLiteral("toolButtonAutoGetAddress"));
    m_toolButtonModify = new QToolButton(this);
    m_toolButtonModify->setObjectName(QStringLiteral("toolButtonModify"));
    m_toolButtonCancel = new QToolButton(this);
    m_toolButtonCancel->setObjectName(QStringLiteral("toolButtonCancel"));

    auto* grid = new QGridLayout;
    int row = 0;
    for (auto pair :
         {qMakePair(m_labelIPAddress, m_lineEditIPAddress),
          qMakePair(m_labelNetMask, m_lineEditNetMask),
          qMakePair(m_labelDefaultGateWay, m_lineEditDefaultGateWay),
          qMakePair(m_labelHttpPort, m_lineEditHttpPort),
          qMakePair(m_labelTcpPort, m_lineEditTcpPort), qMakePair(m_labelMac, m_lineEditMac),
          qMakePair(m_labelName, m_lineEditName), qMakePair(m_labelPassword, m_lineEditPassword)}) {
        grid->addWidget(pair.first, row, 0);
        grid->addWidget(pair.second, row, 1);
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_toolButtonAutoGetAddress);
    buttons->addStretch();
    buttons->addWidget(m_toolButtonModify);
    buttons->addWidget(m_toolButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_labelNotFound);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(360, 280);
    // Comes last because it writes to the labels and buttons created above.
    retranslateUi();
}

void CModifyDeviceIP::retranslateUi()
{
    setWindowTitle(tr("Modify device IP"));
    m_labelIPAddress->setText(tr("IP Address"));
    m_labelNetMask->setText(tr("NetMask"));
    m_labelDefaultGateWay->setText(tr("DefaultGateWay"));
    m_labelHttpPort->setText(tr("Http Port"));
    m_labelTcpPort->setText(tr("Tcp Port"));
    m_labelMac->setText(tr("Mac"));
    m_labelName->setText(tr("Name"));
    m_labelPassword->setText(tr("Password"));
    m_labelNotFound->setText(tr("Device not found on the LAN, search again"));
    m_toolButtonAutoGetAddress->setText(tr("Auto GetAddress"));
    m_toolButtonModify->setText(tr("Modify"));
    m_toolButtonCancel->setText(tr("Cancel"));
}

// Only stores the key; nothing is reloaded. Call it before showing the dialog: changed while open,
// the handlers would look up the new device's id but still use the record loaded for the old one.
void CModifyDeviceIP::setDeviceKey(const QString& serial, const QString& mac)
{
    m_serial = serial;
    m_mac = mac;
}

QString CModifyDeviceIP::deviceKey() const
{
    return m_serial + QLatin1Char('_') + m_mac;
}

// Resolves the key afresh on each call. Callers judge by the id alone and take zero or less as no
// device.
long CModifyDeviceIP::lookUpDevice() const
{
    DeviceInfoRecord record;
    devicelookup::readDeviceByKey(deviceKey(), record);
    return record.deviceId;
}

void CModifyDeviceIP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadLanInfo();
}

void CModifyDeviceIP::loadLanInfo()
{
    // Nothing of an earlier device or an earlier showing is carried over.
    zeroLanRecord(m_lanRecord);
    m_lineEditPassword->clear();
    // Drops answers still under way from an earlier showing. If device 7 was asked, the dialog
    // closed and shown again, its late answer meets a pending id of 0 and is ignored, which for a
    // modification also means no log entry.
    m_pendingAddressFor = 0;
    m_pendingModifyFor = 0;
    Telvo_LanDeviceInfo record;
    zeroLanRecord(record);
    // The library fills a local record, and m_lanRecord takes it over only on success, so after a
    // failed query it keeps its reset state. The temporary UTF-8 buffer lives until the call
    // returns.
    m_lanFound = Telvo_Client_GetLanDeviceInfo(deviceKey().toUtf8().constData(), &record) > 0;
    if (m_lanFound)
        m_lanRecord = record;
    m_deviceId = lookUpDevice();

    // Kept apart from the edit field, which the operator may change, because the log entry needs
    // the address from before the modification.
    m_oldAddress = fieldText(record.ip, sizeof record.ip);
    m_lineEditIPAddress->setText(m_oldAddress);
    m_lineEditNetMask->setText(fieldText(record.mask, sizeof record.mask));
    m_lineEditDefaultGateWay->setText(fieldText(record.gateway, sizeof record.gateway));
    m_lineEditHttpPort->setText(QString::number(record.httpPort));
    m_lineEditTcpPort->setText(QString::number(record.tcpPort));
    m_lineEditMac->setText(fieldText(record.mac, sizeof record.mac));
    m_lineEditName->setText(QStringLiteral("admin"));

    // Both are needed: the LAN record as the base of the request and a positive id for the library
    // calls. A device found on the LAN but without such an id gets disabled buttons and the
    // notice.
    const bool usable = m_lanFound && m_deviceId > 0;
    m_toolButtonAutoGetAddress->setEnabled(usable);
    m_toolButtonModify->setEnabled(usable);
    m_labelNotFound->setVisible(!usable);
}

void CModifyDeviceIP::onbtnAutoGetAddress()
{
    const long device = lookUpDevice();
    if (device <= 0)
        return;
    // The library answers with a copy of the proposal (see CClient); this record is
    // only the call's argument.
    Telvo_LanDeviceInfo unused;
    zeroLanRecord(unused);
    // Set before the call, so that an answer delivered during it would already match.
    m_pendingAddressFor = device;
    m_toolButtonAutoGetAddress->setEnabled(false);
    Telvo_Client_GetAutoGetAddress(device, &unused);
}

void CModifyDeviceIP::onUpdateGetAutoGetAddressInfo(long device, int result)
{
    if (m_pendingAddressFor == 0 || device != m_pendingAddressFor)
        return;
    m_pendingAddressFor = 0;
    // Done before the result is examined, so every outcome, including an unlisted code, gives the
    // button back.
    m_toolButtonAutoGetAddress->setEnabled(m_lanFound && m_deviceId > 0);
    Telvo_LanDeviceInfo proposal;
    switch (result) {
    case 1:
        if (!CClient::Instance()->autoAddressProposal(device, &proposal))
            return;
        FancyMessageBox::showText(tr("Get ip success!"));
        // Only the three address fields take the proposal; nothing goes to the device until Modify
        // is pressed.
        m_lineEditIPAddress->setText(fieldText(proposal.ip, sizeof proposal.ip));
        m_lineEditNetMask->setText(fieldText(proposal.mask, sizeof proposal.mask));
        m_lineEditDefaultGateWay->setText(fieldText(proposal.gateway, sizeof proposal.gateway));
        return;
    case 0:
        FancyMessageBox::showText(tr("Please modify ip by hand!"));
        return;
    case -1:
        FancyMessageBox::showText(tr("Get ip failed!"));
        return;
    default:
        return;
    }
}

void CModifyDeviceIP::onbtnModifyIPAddress()
{
    DeviceListLogic::AddressInput input;
    input.ip = m_lineEditIPAddress->text();
    input.mask = m_lineEditNetMask->text();
    input.gateway = m_lineEditDefaultGateWay->text();
    input.httpPort = m_lineEditHttpPort->text();
    input.tcpPort = m_lineEditTcpPort->text();
    input.user = m_lineEditName->text();
    input.password = m_lineEditPassword->text();
    switch (DeviceListLogic::checkAddress(input)) {
    case DeviceListLogic::AddressProblem::None:
        break;
    case DeviceListLogic::AddressProblem::IncompleteAddress:
        FancyMessageBox::showText(tr("Please enter a complete IP address, mask and gateway!"));
        return;
    case DeviceListLogic::AddressProblem::BadMask:
        FancyMessageBox::showText(tr("The subnet mask is not valid!"));
        return;
    case DeviceListLogic::AddressProblem::HostNotUsable:
        FancyMessageBox::showText(
            tr("The IP address is the subnet's network or broadcast address!"));
        return;
    case DeviceListLogic::AddressProblem::GatewayOutside:
        FancyMessageBox::showText(tr("The gateway is not in the subnet of the IP address!"));
        return;
    }
    const long device = lookUpDevice();
    if (device <= 0 || !m_lanFound)
        return;
    quint32 address = 0;
    DeviceListLogic::parseAddress(input.ip, &address);
    // Rebuilt from the number, so the log text carries no leading zeros: 0xC0A8010A gives
    // 192.168.1.10. Being fixed here, it stays the address sent even if the field is edited before
    // the answer arrives.
    m_newAddress = QStringLiteral("%1.%2.%3.%4")
                       .arg(address >> 24)
                       .arg((address >> 16) & 0xff)
                       .arg((address >> 8) & 0xff)
                       .arg(address & 0xff);
    m_request = DeviceListLogic::modifyRequest(m_lanRecord, input);
    Telvo_ModifyIPRequest request;
    // Copies the bytes into a properly aligned struct instead of casting the buffer. m_request
    // must hold at least sizeof(request) bytes.
    std::memcpy(&request, m_request.constData(), sizeof(request));
    m_pendingModifyFor = device;
    Telvo_Client_ModifyDeviceIP(device, &request);
    // The password lives no longer than the call.
    std::memset(&request, 0, sizeof(request));
    m_request.fill('\0');
}

// A positive result is success, 0 an absent device and -1 a refused name or password. Lower codes
// end the wait without a message or a log entry.
void CModifyDeviceIP::onUpdateModifyDeviceIPResult(long device, int result)
{
    if (m_pendingModifyFor == 0 || device != m_pendingModifyFor)
        return;
    m_pendingModifyFor = 0;
    if (result < -1)
        return; // no text of its own: nothing to say
    CClient* client = CClient::Instance();
    if (result > 0) {
        client->writeLocalLog(device, -1, LogCode::DeviceIpModified, 1, m_oldAddress, m_newAddress);
        FancyMessageBox::showText(tr("Modify device's IP success!"));
        accept();
        return;
    }
    client->writeLocalLog(device, -1, LogCode::DeviceIpModified, 0, m_oldAddress, m_newAddress);
    FancyMessageBox::showText(result == 0
                                  ? tr("Modify device's IP failed!The device isn't existing!")
                                  : tr("Modify device's IP failed!User name or Password error!"));
}

// Closing cancels no request. Until the next showing the pending id stands, so a modification's
// answer is still logged and reported.
void CModifyDeviceIP::onbtnClose()
{
    close();
}

#include "moc_CModifyDeviceIP.cpp"
