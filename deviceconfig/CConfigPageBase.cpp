/*
 * Carries one configuration record between the window and a form. Showing the page links it to the
 * window and, for most types, emits getConfig with the buffer; the answer comes back to
 * onUpdateConfig, which fills the form, or to onNotifyUpdateResult, which shows the failure. A
 * save goes through writeForm into the same buffer and out with saveConfig, and its result returns
 * to onNotifySavedResult. The generation, device and channel noted at loading decide whether the
 * form may be saved.
 */
#include "CConfigPageBase.h"

#include "CDeviceConfigWidget.h"
#include "CurrentDevice.h"
#include "DeviceConfigAccess.h"
#include "core/CClient.h"
#include "widgets/FancyMessageBox.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QShowEvent>

#include <cstdlib>
#include <cstring>
#include <new>

int toBigEndianInt(int value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // With 1 the stream writes the bytes 00 00 00 01, which a little-endian host reads back as
    // 16777216.
    out << qint32(value);
    int result = 0;
    std::memcpy(&result, bytes.constData(), sizeof result);
    return result;
}

CConfigPageBase::CConfigPageBase(QWidget* parent)
    : CLoadingWidget(parent), m_buffer(static_cast<char*>(std::calloc(kBufferSize, 1)))
{
    if (!m_buffer)
        throw std::bad_alloc();
    registerConfigTypeMeta();
}

CConfigPageBase::~CConfigPageBase() = default;

// Hands out the address of m_buffer, not a copy, so the page's record pointer and the binding
// table work on the same bytes; the pointer is valid only while the page lives.
void CConfigPageBase::setConfigType(ConfigType type, void** recordPointer, int size)
{
    if (!recordPointer)
        return;
    m_type = type;
    m_size = size;
    *recordPointer = m_buffer.get();
}

RecordBinding& CConfigPageBase::binding()
{
    // Made on first use: a page that never asks for a table keeps m_binding null, and the base
    // then skips filling and checking the form.
    if (!m_binding)
        m_binding = std::make_unique<RecordBinding>(this);
    return *m_binding;
}

bool CConfigPageBase::isLoaded() const
{
    // The generation must match as well as the device and channel, so a record loaded under
    // another generation does not count even when the same device and channel are bound.
    const CDeviceConfigWidget* window = deviceConfigWindow();
    return m_loadedGeneration != 0 && window && m_loadedGeneration == window->bindingGeneration() &&
           m_loadedDevice == currentDevice().deviceId && m_loadedChannel == currentDevice().channel;
}

QString CConfigPageBase::pageName(ConfigType type)
{
    switch (type) {
    case ConfigType::NetTCPIP:
        return tr("TCP/IP");
    case ConfigType::NetDAS:
        return tr("DAS");
    case ConfigType::NetTavoCloud:
        return tr("Cloud");
    case ConfigType::NetEmail:
        return tr("Email");
    case ConfigType::NetFTP:
        return tr("FTP");
    case ConfigType::NetDDNS:
        return tr("DDNS");
    case ConfigType::NetPPOE:
        return tr("PPOE");
    case ConfigType::NetRTSP:
        return tr("RTSP");
    case ConfigType::System:
        return tr("System");
    case ConfigType::EncodeMedia:
        return tr("Encode");
    case ConfigType::PTZ:
        return tr("PTZ");
    case ConfigType::CameraParam:
        return tr("Camera");
    case ConfigType::ExceptionHandling:
        return tr("Exception");
    case ConfigType::VDMotionDetect:
        return tr("Motion Detect");
    case ConfigType::VDBlindDetect:
        return tr("Blind Detect");
    case ConfigType::VDVideoLoss:
        return tr("Video Loss Detect");
    default:
        return QString();
    }
}

QString CConfigPageBase::resultText(int result)
{
    return CClient::resultText(result);
}

bool CConfigPageBase::isForThisPage(ConfigType type, long device, int channel) const
{
    return type == m_type && device == currentDevice().deviceId &&
           channel == currentDevice().channel;
}

void CConfigPageBase::onUpdateConfig(ConfigType type, long device, int channel)
{
    // A late answer for a device or channel no longer bound is dropped here, and the page stays as
    // it was.
    if (!isForThisPage(type, device, channel))
        return;
    if (const CDeviceConfigWidget* window = deviceConfigWindow()) {
        m_loadedGeneration = window->bindingGeneration();
        m_loadedDevice = device;
        m_loadedChannel = channel;
    }
    // The signal carries no data: the record is read from m_buffer, whose address went out with
    // getConfig.
    if (m_binding)
        m_binding->fill(m_buffer.get(), m_size);
    setReady();
}

bool CConfigPageBase::writeForm()
{
    // A table that cannot address this binding at all (the bound channel has
    // no block in the record) says so whether or not a record is there.
    const QString refused = m_binding ? m_binding->refusal() : QString();
    if (!refused.isEmpty()) {
        FancyMessageBox::showText(refused);
        return false;
    }
    // Also refuses once the window has moved to another binding, when the form may still hold the
    // former device's values.
    if (!isLoaded()) {
        FancyMessageBox::showText(pageName(m_type) + QLatin1Char(' ') + tr("Save Config") +
                                  QLatin1Char(' ') + tr("Configuration not loaded"));
        return false;
    }
    if (m_binding) {
        const QString failure = m_binding->save(m_buffer.get(), m_size);
        if (!failure.isEmpty()) {
            FancyMessageBox::showText(failure);
            return false;
        }
    }
    return true;
}

void CConfigPageBase::onSaveConfig()
{
    if (writeForm())
        emit saveConfig(m_type, m_buffer.get(), m_size);
}

void CConfigPageBase::onNotifyUpdateResult(ConfigType type, int result)
{
    if (type != m_type)
        return;
    m_loadedGeneration = 0; // the record shown is not this binding's answer
    // Pages of other types are enabled again, but with the generation at 0 writeForm still refuses
    // to save them.
    if (m_type != ConfigType::DeviceAbility)
        setReady();
    FancyMessageBox::showText(pageName(type) + QLatin1Char(' ') + tr("Get Config") +
                              QLatin1Char(' ') + resultText(result));
}

void CConfigPageBase::onNotifySavedResult(ConfigType type, int result)
{
    if (type != m_type)
        return;
    // A TCP/IP save moves the device: its answer times out on the old address, and
    // counts as done.
    const int code =
        (m_type == ConfigType::NetTCPIP && result == TELVO_ERR_TIMEOUT) ? TELVO_OK : result;
    FancyMessageBox::showText(pageName(type) + QLatin1Char(' ') + tr("Save Config") +
                              QLatin1Char(' ') + resultText(code));
}

// Runs at each showing, so UniqueConnection is needed: without it every repeat would add another
// delivery of the same signal.
void CConfigPageBase::linkToWindow()
{
    CDeviceConfigWidget* window = deviceConfigWindow();
    if (!window)
        return;
    connect(this, &CConfigPageBase::getConfig, window, &CDeviceConfigWidget::onGetDeviceConfig,
            Qt::UniqueConnection);
    connect(this, &CConfigPageBase::saveConfig, window, &CDeviceConfigWidget::onSaveDeviceConfig,
            Qt::UniqueConnection);
    // Connecting to the base's virtual slot still reaches an override, such as the one in
    // CDeviceConfigPanel.
    connect(window, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig,
            Qt::UniqueConnection);
    connect(window, &CDeviceConfigWidget::notifySaveConfigResult, this,
            &CConfigPageBase::onNotifySavedResult, Qt::UniqueConnection);
    connect(window, &CDeviceConfigWidget::notifyUpdateConfigResult, this,
            &CConfigPageBase::onNotifyUpdateResult, Qt::UniqueConnection);
}

void CConfigPageBase::showEvent(QShowEvent* event)
{
    CLoadingWidget::showEvent(event);
    if (event->type() != QEvent::Show)
        return;
    // The ability record is the function panel's own; the device log is asked for by
    // its search, not by showing the page.
    const bool waitsForRecord =
        m_type != ConfigType::DeviceAbility && m_type != ConfigType::LogInfoDevice;
    if (waitsForRecord) {
        m_loadedGeneration = 0; // waiting for a fresh answer
        // Undone by setReady() when the answer or its failure arrives.
        setDisabled(true);
    } else {
        emit hideLoading();
    }
    // Must come before getConfig is emitted, or the first request would not reach the window.
    linkToWindow();
    if (m_type != ConfigType::LogInfoDevice)
        emit getConfig(m_type, m_buffer.get(), m_size);
}

#include "moc_CConfigPageBase.cpp"
