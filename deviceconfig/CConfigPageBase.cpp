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
}

CConfigPageBase::~CConfigPageBase() = default;

void CConfigPageBase::setConfigType(int type, void** recordPointer, int size)
{
    if (!recordPointer)
        return;
    m_type = type;
    m_size = size;
    *recordPointer = m_buffer.get();
}

RecordBinding& CConfigPageBase::binding()
{
    if (!m_binding)
        m_binding = std::make_unique<RecordBinding>(this);
    return *m_binding;
}

bool CConfigPageBase::isLoaded() const
{
    const CDeviceConfigWidget* window = deviceConfigWindow();
    return m_loadedGeneration != 0 && window && m_loadedGeneration == window->bindingGeneration() &&
           m_loadedDevice == currentDevice().deviceId && m_loadedChannel == currentDevice().channel;
}

QString CConfigPageBase::pageName(int type)
{
    switch (type) {
    case 2:
        return tr("TCP/IP");
    case 3:
        return tr("DAS");
    case 4:
        return tr("Cloud");
    case 5:
        return tr("Email");
    case 7:
        return tr("FTP");
    case 8:
        return tr("DDNS");
    case 9:
        return tr("PPOE");
    case 10:
        return tr("RTSP");
    case 35:
        return tr("System");
    case 37:
        return tr("Encode");
    case 40:
        return tr("PTZ");
    case 41:
        return tr("Camera");
    case 42:
        return tr("Exception");
    case 43:
        return tr("Motion Detect");
    case 44:
        return tr("Blind Detect");
    case 45:
        return tr("Video Loss Detect");
    default:
        return QString();
    }
}

QString CConfigPageBase::resultText(int result)
{
    return CClient::resultText(result);
}

bool CConfigPageBase::isForThisPage(int type, long device, int channel) const
{
    return type == m_type && device == currentDevice().deviceId &&
           channel == currentDevice().channel;
}

void CConfigPageBase::onUpdateConfig(int type, long device, int channel)
{
    if (!isForThisPage(type, device, channel))
        return;
    if (const CDeviceConfigWidget* window = deviceConfigWindow()) {
        m_loadedGeneration = window->bindingGeneration();
        m_loadedDevice = device;
        m_loadedChannel = channel;
    }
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

void CConfigPageBase::onNotifyUpdateResult(int type, int result)
{
    if (type != m_type)
        return;
    m_loadedGeneration = 0; // the record shown is not this binding's answer
    if (m_type != 0)
        setReady();
    FancyMessageBox::showText(pageName(type) + QLatin1Char(' ') + tr("Get Config") +
                              QLatin1Char(' ') + resultText(result));
}

void CConfigPageBase::onNotifySavedResult(int type, int result)
{
    if (type != m_type)
        return;
    const int code = (m_type == 2 && result == -4) ? 1 : result;
    FancyMessageBox::showText(pageName(type) + QLatin1Char(' ') + tr("Save Config") +
                              QLatin1Char(' ') + resultText(code));
}

void CConfigPageBase::linkToWindow()
{
    CDeviceConfigWidget* window = deviceConfigWindow();
    if (!window)
        return;
    connect(this, &CConfigPageBase::getConfig, window, &CDeviceConfigWidget::onGetDeviceConfig,
            Qt::UniqueConnection);
    connect(this, &CConfigPageBase::saveConfig, window, &CDeviceConfigWidget::onSaveDeviceConfig,
            Qt::UniqueConnection);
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
    if (m_type != 0 && m_type != 63) {
        m_loadedGeneration = 0; // waiting for a fresh answer
        setDisabled(true);
    } else {
        emit hideLoading();
    }
    linkToWindow();
    if (m_type != 63)
        emit getConfig(m_type, m_buffer.get(), m_size);
}

#include "moc_CConfigPageBase.cpp"
