#include "mainframe/LocalTools.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "tools/AboutSystem.h"
#include "tools/CClientLogWidget.h"
#include "tools/CDeviceUpgrade.h"
#include "tools/CDigitalMapWidget.h"
#include "tools/CImageCaputure.h"

#include <QScreen>

using telvo::LogCode;

namespace {

// The log code of each entry's opening and closing, in the order of the entries.
constexpr LogCode kToolLogCodes[] = {LogCode::ImageManagerWindow, LogCode::DigitalMapWindow,
                                     LogCode::ClientLogWindow, LogCode::DeviceUpgradeWindow,
                                     LogCode::AboutSystemWindow};

template <typename Tool> Tool* ensureTool(Tool*& tool, QWidget* parent)
{
    if (!tool)
        tool = new Tool(parent);
    return tool;
}

} // namespace

LocalTools::LocalTools(CMainFrame* frame) : QObject(frame), m_frame(frame) {}

QDialog* LocalTools::prepare(int entry)
{
    switch (entry) {
    case ImageManager:
        return ensureTool(m_imageManager, m_frame);
    case ClientLog:
        return ensureTool(m_clientLog, m_frame);
    case About:
        return ensureTool(m_aboutSystem, m_frame);
    case DeviceUpgrade:
        if (!m_deviceUpgrade) {
            m_deviceUpgrade = new CDeviceUpgrade(m_frame);
            connect(m_deviceUpgrade, &CDeviceUpgrade::sig_StartUpgrade, m_frame,
                    &CMainFrame::onDevStartUpgrade);
            connect(CClient::Instance(), &CClient::updateDeviceStateForUpgradeDlg, m_deviceUpgrade,
                    &CDeviceUpgrade::onUpdateDeviceStateForUpgradeDlg);
        }
        m_deviceUpgrade->loadDevices(-1);
        return m_deviceUpgrade;
    case DigitalMap:
        if (!m_digitalMap) {
            m_digitalMap = new CDigitalMapWidget(m_frame);
            connect(m_frame, &CMainFrame::emitsetMapAlarmTip, m_digitalMap,
                    &CDigitalMapWidget::setMovieStatus);
            connect(m_digitalMap, &CDigitalMapWidget::setFloatingWnd, m_frame,
                    &CMainFrame::onSetFloatingWnd);
            connect(m_digitalMap, &CDigitalMapWidget::setVideoWndNum, m_frame,
                    &CMainFrame::onSetVideoWndNum);
            // However the map ends, the main window is in front again.
            connect(m_digitalMap, &QDialog::finished, this, [] { g_frameMode = 0; });
        }
        g_frameMode = 2;
        emit digitalMapOpening();
        if (g_testMode != kTestModeWindowed) {
            // The whole screen of the main window, also where no window manager applies
            // the full-screen state.
            if (const QScreen* screen = m_frame->screen())
                m_digitalMap->setGeometry(screen->geometry());
            m_digitalMap->setWindowState(m_digitalMap->windowState() | Qt::WindowFullScreen);
        }
        return m_digitalMap;
    default:
        return nullptr;
    }
}

void LocalTools::open(int entry)
{
    QDialog* tool = prepare(entry);
    if (!tool)
        return;
    CClient::Instance()->writeLocalLog(-1, -1, kToolLogCodes[entry], 1, QString(), QString(), 1);
    if (tool == m_digitalMap && g_testMode != kTestModeWindowed) {
        // The map covers the screen without holding the program: the floating videos
        // its icons open stand over it and take the pointer.
        tool->show();
        return;
    }
    tool->exec();
}

#include "moc_LocalTools.cpp"
