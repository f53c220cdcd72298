/*
 * Runs the device configuration window, which passes requests and answers between the dialogs it
 * opens and the device library. A button press comes from the panel to onFunctionSelected, which
 * creates the matching dialog on first use and runs it modally. A dialog's request for a record is
 * queued in m_pending and sent to the library. The answer comes back through CClient, settles the
 * oldest queued request of its type and is copied into the buffer given with that request. The
 * bound window, device and channel are shared by these paths, so a rebinding first ends the old
 * session and empties the queue before it is announced.
 */
#include "CDeviceConfigWidget.h"

#include "CDeviceConfigPanel.h"
#include "ConfigHosts.h"
#include "ConfigTypeTable.h"
#include "UserManagerHost.h"
#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "core/Settings.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/UserTableLayout.h"
#include "telvo/wire/WireMessages.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>
#include <cstring>

using kova::wire::code;
using kova::wire::ConfigType;

namespace {

// One row of the button table. The text is kept untranslated, because the table is built before a
// translator can be asked; addButtons translates it.
struct ButtonSpec
{
    // The value the panel hands back in functionSelected, and so the case that openHost picks.
    int id;
    const char* text;
    const char* icon;
};

// The row of function buttons is this high; the title bar comes on top of it.
constexpr int kButtonRowHeight = 100;
// Used twice, as the layout's top margin and as part of the window height. Both must use the same
// value, or the button row would lose or gain height.
constexpr int kTitleBarHeight = FramelessDialogFrame::kTitleBarBottom + 3;
constexpr int kCloseButtonSize = 28;

// The buttons are added in this order. NetworkTcpIpOnly has no row, so that mode is reached only
// by a call with its id. The translation context written here must stay the class name, since tr()
// looks the strings up under it.
const ButtonSpec kButtons[] = {
    {CDeviceConfigWidget::General, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "General"),
     "General.png"},
    {CDeviceConfigWidget::Encode, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Encode"),
     "EncodeConfig.png"},
    {CDeviceConfigWidget::Alarm, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Alarm"),
     "AlarmInOut.png"},
    {CDeviceConfigWidget::Network, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Network"),
     "Network.png"},
    {CDeviceConfigWidget::Disk, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Disk"),
     "DiskManager.png"},
    {CDeviceConfigWidget::User, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "User"),
     "UserManager.png"},
    {CDeviceConfigWidget::System, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "System"),
     "SystemConfig.png"},
    {CDeviceConfigWidget::DropOut, QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Drop Out"),
     "DropOut.png"},
};

} // namespace

// Builds the window once and makes its lasting connections. The links to the dialogs are not made
// here but in openHost, because those dialogs do not exist yet.
CDeviceConfigWidget::CDeviceConfigWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_panel(new CDeviceConfigPanel(this))
{
    // The close button does not exist yet, though resizeEvent moves it. That works because Qt
    // holds back the resize event of a hidden widget until it is shown.
    resize(640, kButtonRowHeight + kTitleBarHeight);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(45, 63, 91)));
    setPalette(p);
    // The window is modal: its title bar says what holds the main window, and its close
    // control leaves it as "Drop Out" does.
    setWindowTitle(tr("Remote configuration"));
    new FramelessDialogFrame(this);
    m_closeButton = new QToolButton(this);
    m_closeButton->setObjectName(QStringLiteral("titleCloseButton"));
    m_closeButton->setText(QStringLiteral("\u00d7"));
    m_closeButton->setToolTip(tr("Drop Out"));
    m_closeButton->setAccessibleName(tr("Drop Out"));
    m_closeButton->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QToolButton { color: rgb(232, 238, 246); background: transparent; border: none;"
        " font-size: 16pt; }"
        "QToolButton:hover { background: rgb(62, 84, 118); }"
        "QToolButton:pressed { background: rgb(35, 50, 74); }"));
    // Goes through onFunctionSelected rather than straight to close(), so that the library session
    // of the device is ended too.
    connect(m_closeButton, &QToolButton::clicked, this, [this] { onFunctionSelected(DropOut); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, kTitleBarHeight, 0, 0);
    layout->addWidget(m_panel);
    // Light text on the window's dark blue; a disabled function reads as greyed.
    m_panel->setStyleSheet(QStringLiteral(
        "QToolButton { color: rgb(232, 238, 246); background: transparent; border: none; }"
        "QToolButton:hover { background: rgb(62, 84, 118); }"
        "QToolButton:pressed { background: rgb(35, 50, 74); }"
        "QToolButton:disabled { color: rgb(140, 152, 170); }"));
    m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    addButtons();

    connect(this, &CDeviceConfigWidget::emitbindDeviceChannel, m_panel,
            &CDeviceConfigPanel::onBindDeviceChannel);
    connect(m_panel, &CDeviceConfigPanel::functionSelected, this,
            &CDeviceConfigWidget::onFunctionSelected);
    connect(m_panel, &CDeviceConfigPanel::setDeviceConfigWidgetSize, this,
            &CDeviceConfigWidget::onSetDeviceConfigWidgetSize);
    // CClient is one shared object, so its signals may concern other windows or devices. The slots
    // for records and pictures therefore compare them with the present binding.
    CClient* client = CClient::Instance();
    connect(client, &CClient::deviceConfigUpdated, this,
            &CDeviceConfigWidget::onDeviceConfigUpdate);
    connect(client, &CClient::deviceConfigSaved, this, &CDeviceConfigWidget::onDeviceConfigSaved);
    connect(client, &CClient::deviceConfigGetEncodeBitRateValue, this,
            &CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue);
    connect(client, &CClient::capturePictureByDeviceConfig, this,
            &CDeviceConfigWidget::onCapturePictureByDeviceConfig);
    connect(client, &CClient::getQualifiedRate, this, &CDeviceConfigWidget::onUpdateQualifiedRate);
}

CDeviceConfigWidget::~CDeviceConfigWidget() = default;

void CDeviceConfigWidget::addButtons()
{
    const QString folder = skinDir() + QStringLiteral("/deviceconfig_buttons/");
    for (const ButtonSpec& b : kButtons) {
        // The same translated string serves as the button's caption and as its help text.
        const QString text = tr(b.text);
        m_panel->addButton(3, text, text, QIcon(folder + QLatin1String(b.icon)), b.id);
    }
}

// Only looks up and never creates, unlike openHost. Both network ids give the same dialog, and an
// id without a dialog, such as DropOut, gives null.
QDialog* CDeviceConfigWidget::host(int id) const
{
    switch (id) {
    case General:
        return m_general;
    case Encode:
        return m_encode;
    case Alarm:
        return m_alarm;
    case Network:
    case NetworkTcpIpOnly:
        return m_network;
    case Disk:
        return m_disk;
    case User:
        return m_user;
    case System:
        return m_system;
    default:
        return nullptr;
    }
}

// Creates a dialog at its first opening and keeps it as a child of this window for later ones. The
// connections sit inside the creation branch on purpose: made at each opening, they would pile up
// and deliver each signal several times. An unknown id gives null, which the caller must check.
QDialog* CDeviceConfigWidget::openHost(int id)
{
    // Qt keeps a widget at or above its minimum size, so asking for 0 x 0 brings the dialog down
    // to the minimum its constructor set, for example 700 x 500. The casts back at the calls hold
    // because each passes in an object just made of that class.
    auto prepare = [](QDialog* d) {
        d->resize(0, 0);
        return d;
    };
    switch (id) {
    case General:
        if (!m_general) {
            m_general = static_cast<CGeneralConfig*>(prepare(new CGeneralConfig(this)));
            connect(m_general, &CGeneralConfig::catchPicture, this,
                    &CDeviceConfigWidget::onCatchPicture);
            connect(this, &CDeviceConfigWidget::updateCapturePic, m_general,
                    &CGeneralConfig::updateCapturePic);
            connect(m_general, &CGeneralConfig::saveBuf, this, &CDeviceConfigWidget::onSaveBuf);
        }
        return m_general;
    case Encode:
        if (!m_encode) {
            m_encode = static_cast<CEncodeConfig*>(prepare(new CEncodeConfig(this)));
            connect(this, &CDeviceConfigWidget::updateEncodeBitRateValue, m_encode,
                    &CEncodeConfig::updateEncodeBitRateValue);
            connect(this, &CDeviceConfigWidget::updateQualifiedRate, m_encode,
                    &CEncodeConfig::updateQualifiedRate);
            connect(m_encode, &CEncodeConfig::getCodeStearmValue, this,
                    &CDeviceConfigWidget::ongetCodeStearmValue);
            connect(m_encode, &CEncodeConfig::getCodeStreamValueByFrameChanged, this,
                    &CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged);
        }
        return m_encode;
    case Alarm:
        if (!m_alarm) {
            m_alarm = static_cast<CVideoDetectConfig*>(prepare(new CVideoDetectConfig(this)));
            connect(m_alarm, &CVideoDetectConfig::catchPicture, this,
                    &CDeviceConfigWidget::onCatchPicture);
            connect(this, &CDeviceConfigWidget::updateCapturePic, m_alarm,
                    &CVideoDetectConfig::updateCapturePic);
        }
        return m_alarm;
    case Network:
    case NetworkTcpIpOnly:
        if (!m_network) {
            m_network = static_cast<CNetworkConfig*>(prepare(new CNetworkConfig(this)));
            wireNetworkRelays(m_network);
        }
        // Set at each opening, not only at creation, because one dialog serves both ids and its
        // tab conditions read the mode. It has to be in place before exec() shows the dialog.
        m_network->mode = id;
        return m_network;
    case Disk:
        if (!m_disk) {
            m_disk = static_cast<CDiskSettingConfig*>(prepare(new CDiskSettingConfig(this)));
            connect(this, &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, m_disk,
                    &CDiskSettingConfig::updateSaveOpertionStorageInfoResult);
            connect(m_disk, &CDiskSettingConfig::getConfigByRefush, this,
                    &CDeviceConfigWidget::onGetDeviceConfig);
        }
        return m_disk;
    case User:
        if (!m_user) {
            m_user = CUserManagerHost::create(this);
            // The user manager's requests arrive as signals, so sender() names it as the requester
            // in onGetDeviceConfig.
            connect(m_user, &CUserManagerHost::getConfig, this,
                    &CDeviceConfigWidget::onGetDeviceConfig);
            connect(this, &CDeviceConfigWidget::updateUserManagerConfig, m_user,
                    &CUserManagerHost::onUpdateConfig);
            connect(this, &CDeviceConfigWidget::updateUserManagerResult, m_user,
                    &CUserManagerHost::onUpdateUserManagerResult);
            connect(this, &CDeviceConfigWidget::updateUserManagerInfo, m_user,
                    &CUserManagerHost::onUpdateUserManagerInfo);
        }
        return m_user;
    case System:
        if (!m_system) {
            m_system = static_cast<CSystemInfoConfig*>(prepare(new CSystemInfoConfig(this)));
            connect(this, &CDeviceConfigWidget::clearLogInfo, m_system,
                    &CSystemInfoConfig::clearLogInfo);
        }
        return m_system;
    default:
        return nullptr;
    }
}

// Call it once for each dialog. A second call would connect everything again, and one search would
// then be sent twice.
void CDeviceConfigWidget::wireNetworkRelays(CNetworkConfig* dialog)
{
    connect(this, &CDeviceConfigWidget::getSeviceWifiDevices, dialog,
            &CNetworkConfig::getSeviceWifiDevices);
    connect(this, &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, dialog,
            &CNetworkConfig::updateNetPMSClearPhoneInfoNum);
    connect(dialog, &CNetworkConfig::emitSearchWifiDevices, this,
            &CDeviceConfigWidget::onSearchWifiDevices);
    connect(dialog, &CNetworkConfig::emitclearPhoneInfoNum, this,
            &CDeviceConfigWidget::onClearPboneInfoNum);
    connect(this, &CDeviceConfigWidget::updateNetEmailTestResult, dialog,
            &CNetworkConfig::updateNetEmailTestResult);
}

void CDeviceConfigWidget::onFunctionSelected(int id)
{
    if (id == DropOut) {
        // The session is ended while m_device still names the device; the binding itself is left
        // as it was.
        Telvo_Client_DeleteDeviceConfigSession(m_device);
        close();
        return;
    }
    QDialog* dialog = openHost(id);
    if (!dialog)
        return;
    // Blocks here until the dialog is closed. Its nested event loop keeps running, so answers from
    // the library still arrive and are handled meanwhile.
    dialog->exec();
    if (id == System)
        emit clearLogInfo();
}

// The device's own alarm inputs come first and give 0. Without them, a channel beyond the local
// ones gives 1: with 4 local and 2 IP channels, channel 4 gives 1 and channel 3 gives -1.
int CDeviceConfigWidget::alarmSourceForRequest() const
{
    Telvo_DeviceInfoRecord info;
    devicelookup::readDevice(m_device, info);
    if (info.alarmInputs != 0)
        return 0;
    if (info.ipChannels > 0 && m_channel >= info.localChannels)
        return 1;
    return -1;
}

// Queues the request and sends it on with the bound device and channel. The buffer belongs to the
// caller and must live until the answer, because the record is copied into it then. With no device
// bound, or no usable buffer, nothing is queued or sent.
void CDeviceConfigWidget::onGetDeviceConfig(ConfigType type, char* buffer, int size)
{
    if (m_device <= 0 || !buffer || size <= 0)
        return;
    Request request;
    // sender() is set only while a signal is being delivered. A direct call leaves it null, and
    // `named` records this, so that such a request is not later mistaken for one whose requester
    // was destroyed.
    request.requester = sender();
    request.named = sender() != nullptr;
    request.type = type;
    request.buffer = buffer;
    request.size = size;
    // Only a requester's latest request of a type reaches it: an older answer would
    // fill the page again over the user's edits. The library answers every request,
    // so the latest one's answer still comes.
    if (request.named) {
        // Older requests are marked, not removed, because their answers will still come and each
        // must use up one entry. If a page asks twice, the first answer takes the marked entry and
        // is dropped, and the second fills the buffer. Were the older entry removed, the first
        // answer would settle the newer request.
        for (Request& older : m_pending) {
            if (older.requester == request.requester && older.type == type)
                older.superseded = true;
        }
    }
    // Queued before the library is called, so an answer delivered during that call would already
    // find its request.
    m_pending.push_back(request);
    const int source = type == ConfigType::AlarmInput ? alarmSourceForRequest() : -1;
    Telvo_Client_GetDeviceConfig(m_device, m_channel, code(type), buffer, size, source);
}

// Saves are not queued in m_pending; their outcome comes back through onDeviceConfigSaved.
void CDeviceConfigWidget::onSaveDeviceConfig(ConfigType type, char* buffer, int size)
{
    if (m_device <= 0 || !buffer || size <= 0)
        return;
    Telvo_Client_SetDeviceConfig(m_device, m_channel, code(type), buffer, size);
}

void CDeviceConfigWidget::onSearchWifiDevices(char* buffer)
{
    // The signal brings only a buffer, so the size comes from the type table, and the buffer must
    // hold a full record of that type. Although this is a plain call, sender() still gives the
    // dialog that emitted the signal, so the request is recorded under its name.
    onGetDeviceConfig(ConfigType::WifiSearchResult, buffer,
                      configtypes::recordSize(ConfigType::WifiSearchResult));
}

void CDeviceConfigWidget::onClearPboneInfoNum(ConfigType type, char* buffer, int size)
{
    onSaveDeviceConfig(type, buffer, size);
}

bool CDeviceConfigWidget::takeRequest(ConfigType type, Request& request)
{
    // A requester destroyed since it asked takes its requests with it.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const Request& r) { return r.named && !r.requester; }),
                    m_pending.end());
    // The oldest entry sits in front because requests are appended. With Disk, AlarmInput, Disk
    // waiting, an answer of type Disk takes index 0 and leaves the other Disk for the next one.
    for (int i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].type == type) {
            request = m_pending.takeAt(i);
            return true;
        }
    }
    return false;
}

// Checks an answer step by step, and the order matters: the binding first, then failure, then the
// request it settles, then the sizes. Only after that is the buffer written and the pages told.
void CDeviceConfigWidget::onDeviceConfigUpdate(long device, int channel, ConfigType type,
                                               QByteArray record, int length, int result)
{
    // Has to come before takeRequest, or an answer for another binding would use up a request of
    // this one.
    if (device != m_device || channel != m_channel)
        return;
    Request request;
    if (result <= 0) {
        // A failure, like a record, is only for a request of this binding.
        if (takeRequest(type, request) && !request.superseded) {
            emit notifyUpdateConfigResult(type, result);
            // The user manager waits for its table read again after an operation.
            if (type == ConfigType::UserManagerInfo)
                emit updateUserManagerInfo(device, channel, type, nullptr, result);
        }
        return;
    }
    if (record.isNull())
        return;
    // Keeps the copy below inside the record. An announced length of 512 with 300 bytes present
    // becomes 300, and a type that needs exactly 512 is then refused.
    length = std::min(length, record.size());
    // The answer settles the oldest request of its type, whatever it holds.
    const bool asked = takeRequest(type, request);
    if (asked && request.superseded)
        return;
    // A value of 0 means the type has no fixed size, so any length passes this check. The request
    // has been taken by now, so an answer of the wrong size still uses it up.
    const int wanted = configtypes::arrivalSize(type);
    if (wanted != 0 && length != wanted)
        return;
    char* data = nullptr;
    if (asked) {
        // Copied only now, after the device, channel and size checks, and only
        // when it fits the buffer the requester gave.
        if (length > request.size)
            return;
        std::memcpy(request.buffer, record.constData(), size_t(length));
        data = request.buffer;
    } else if (configtypes::hasNoRequester(type)) {
        // Kept in a member so that the pointer handed to the slots stays valid after this method
        // returns, until the next record of this kind replaces it.
        m_ownRecord = record.left(length);
        data = m_ownRecord.data();
    } else {
        return; // nobody of this binding asked: a late answer
    }
    // A Wi-Fi search result goes out only through its own signal. The other types with a signal of
    // their own are announced by updateConfig as well.
    switch (type) {
    case ConfigType::WifiSearchResult:
        emit getSeviceWifiDevices(data);
        return;
    case ConfigType::UserManager:
        emit updateUserManagerConfig(type, device, channel);
        break;
    case ConfigType::UserManagerInfo:
        emit updateUserManagerInfo(device, channel, type, data, result);
        break;
    case ConfigType::DigRemoteChannel:
        emit updateDigRemoteChannelConfig(device, channel, type, data, result);
        break;
    default:
        break;
    }
    // The function panel's ability record carries the answer's result instead of
    // the channel.
    emit updateConfig(type, device, type == ConfigType::DeviceAbility ? result : channel);
}

bool CDeviceConfigWidget::askReboot()
{
    const QString text = tr("Save Config") + CClient::errorText(TELVO_OK_AFTER_REBOOT) +
                         QLatin1Char(',') + tr("Whether to restart immediately?");
    // Only a return of 0 counts as consent; with any other value no reboot is sent.
    return CMessageBox::information(QApplication::activeWindow(), tr("Prompt"), text, tr("Yes"),
                                    tr("No"), QString(), 0, -1) == 0;
}

// The order of the tests decides who hears of a save. The first four branches look at the type
// alone, so those types never reach the general notice or the reboot question. The next two need a
// certain result as well: ResumeDefault with a timeout shows a message, but with another failure
// it goes to notifySaveConfigResult.
void CDeviceConfigWidget::onDeviceConfigSaved(long device, int channel, ConfigType type, int result)
{
    if (type == ConfigType::NetPMSClearPhoneInfoNum) {
        emit updateNetPMSClearPhoneInfoNum(result);
    } else if (type == ConfigType::NetEmailTest) {
        emit updateNetEmailTestResult(device, channel, result);
    } else if (kova::layout::isUserOperation(type)) {
        emit updateUserManagerResult(device, channel, type, result);
    } else if (type == ConfigType::Disk) {
        emit updateSaveOpertionStorageInfoResult(device, channel, type, result);
    } else if (type == ConfigType::ResumeDefault && result == TELVO_ERR_TIMEOUT) {
        FancyMessageBox::showText(tr("The netinfo has changed! Please add the device again!"));
    } else if (type == ConfigType::EncodeOverlay && result == kova::wire::ResultNameTooLong) {
        FancyMessageBox::showText(tr("The channel's name is too long!"));
    } else if (result != TELVO_OK_AFTER_REBOOT) {
        emit notifySaveConfigResult(type, result);
    } else if (askReboot()) {
        // The reboot goes to the device named in the answer, not to m_device, which may have
        // changed while the question was open.
        Telvo_Client_RebootDevice(device, 0);
    }
}

void CDeviceConfigWidget::onBindDeviceChannel(int window, long device, int channel)
{
    // m_everBound lets the first binding through even when it equals the initial values -1, 0 and
    // 0. Later, binding the same three values again changes nothing and keeps the waiting
    // requests.
    if (m_everBound && window == m_window && device == m_device && channel == m_channel)
        return;
    // Must run before m_device is overwritten, since it ends the session of the previous device.
    Telvo_Client_DeleteDeviceConfigSession(m_device);
    m_everBound = true;
    // The count belongs to the play window, so a change of device or channel alone keeps it.
    if (window != m_window)
        m_picturesAsked = 0;
    m_window = window;
    m_device = device;
    m_channel = channel;
    // Also grows when only the window changes. It is raised before the signal, so a slot that
    // reads it sees the new binding's number.
    ++m_generation;
    m_pending.clear(); // answers to the previous binding's requests land nowhere
    // Comes last, so the slots see the new binding, and requests they make now are not wiped by
    // the clearing above.
    emit emitbindDeviceChannel(device, channel);
}

void CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue(long, int, int stream,
                                                              QByteArray data, int value)
{
    // The member keeps the bytes alive behind the raw pointer. Both relays share it, so a receiver
    // must not hold the pointer past the next relay of either kind.
    m_relayBuffer = data;
    emit updateEncodeBitRateValue(stream, m_relayBuffer.data(), value);
}

void CDeviceConfigWidget::onUpdateQualifiedRate(long, int, int stream, QByteArray data)
{
    m_relayBuffer = data;
    emit updateQualifiedRate(stream, m_relayBuffer.data());
}

void CDeviceConfigWidget::ongetCodeStearmValue(char* a, int b, int c, int* d)
{
    Telvo_Client_GetDeviceEncodeConfigBitRateValue(m_device, m_channel, a, b, c, d, 0);
}

void CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged(char* a, int b, char* c, int d, int* e)
{
    Telvo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(m_device, m_channel, a, b, c, d, e,
                                                                 0);
}

void CDeviceConfigWidget::onCatchPicture()
{
    // Only a capture that was accepted is counted. A refused one brings no picture, and counting
    // it would let a later live-view capture through to the pages.
    if (CClient::Instance()->captureWindowPicture(m_window, 1) > 0)
        ++m_picturesAsked;
}

void CDeviceConfigWidget::onCapturePictureByDeviceConfig(long, int window, int, QString path)
{
    // Each accepted capture lets one picture through: after two of them the count is 2, two
    // reports bring it to 0, and a third is ignored.
    if (window != m_window || m_picturesAsked == 0)
        return;
    --m_picturesAsked;
    emit updateCapturePic(path);
}

void CDeviceConfigWidget::onSaveBuf(ConfigType type, char* buffer, int size)
{
    Telvo_Client_DevSetConfig(m_window, code(type), buffer, size);
}

void CDeviceConfigWidget::onSetDeviceConfigWidgetSize(int mode)
{
    hide();
    // Only the width depends on the mode: 1 gives 560, 2 gives 480, and any other value gives the
    // 640 the constructor starts with.
    const int width = mode == 1 ? 560 : mode == 2 ? 480 : 640;
    resize(width, kButtonRowHeight + kTitleBarHeight);
    show();
}

void CDeviceConfigWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At the title bar's right end.
    const int margin = (FramelessDialogFrame::kTitleBarBottom - kCloseButtonSize) / 2;
    // Placed by hand because the button is not in the layout. With a bar bottom of 36 the margin
    // is 4, so at width 640 the button goes to x 606, y 5.
    m_closeButton->move(width() - kCloseButtonSize - margin - 2, margin + 1);
}

#include "moc_CDeviceConfigWidget.cpp"
