// The main window's "More function" entries: each local tool is made once, with the
// main window as its parent, and every opening writes the tool's "Open ..." entry to
// the operation log and runs the tool modally (its "Close" writes "Close ...").
#include "mainframe/CMainFrame.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "tools/AboutSystem.h"
#include "tools/CClientLogWidget.h"
#include "tools/CDeviceUpgrade.h"
#include "tools/CDigitalMapWidget.h"
#include "tools/CImageCaputure.h"

#include <QAction>
#include <QScreen>

namespace {

// The entries' action data, in menu order.
enum MoreFunction {
    MoreImageManager = 0,
    MoreDigitalMap = 1,
    MoreClientLog = 2,
    MoreDeviceUpgrade = 3,
    MoreAboutSystem = 4,
};

// Operation-log type of a tool's opening and closing entries: 241 to 245 in menu order.
constexpr int kFirstToolLogType = 241;

template <typename Tool> Tool* ensureTool(Tool*& tool, QWidget* parent)
{
    if (!tool)
        tool = new Tool(parent);
    return tool;
}

} // namespace

void CMainFrame::onMoreFunction(QAction* action)
{
    if (!action)
        return;
    const int entry = action->data().toInt();
    QDialog* tool = nullptr;
    switch (entry) {
    case MoreImageManager:
        tool = ensureTool(m_imageManager, this);
        break;
    case MoreClientLog:
        tool = ensureTool(m_clientLog, this);
        break;
    case MoreAboutSystem:
        tool = ensureTool(m_aboutSystem, this);
        break;
    case MoreDeviceUpgrade:
        if (!m_deviceUpgrade) {
            m_deviceUpgrade = new CDeviceUpgrade(this);
            connect(m_deviceUpgrade, &CDeviceUpgrade::sig_StartUpgrade, this,
                    &CMainFrame::onDevStartUpgrade);
            connect(CClient::Instance(), &CClient::updateDeviceStateForUpgradeDlg, m_deviceUpgrade,
                    &CDeviceUpgrade::onUpdateDeviceStateForUpgradeDlg);
        }
        m_deviceUpgrade->loadDevices(-1);
        tool = m_deviceUpgrade;
        break;
    case MoreDigitalMap:
        if (!m_digitalMap) {
            m_digitalMap = new CDigitalMapWidget(this);
            connect(this, &CMainFrame::emitsetMapAlarmTip, m_digitalMap,
                    &CDigitalMapWidget::setMovieStatus);
            connect(m_digitalMap, &CDigitalMapWidget::setFloatingWnd, this,
                    &CMainFrame::onSetFloatingWnd);
            connect(m_digitalMap, &CDigitalMapWidget::setVideoWndNum, this,
                    &CMainFrame::onSetVideoWndNum);
        }
        g_frameMode = 2;
        m_mapShown = true;
        if (g_testMode != kTestModeWindowed) {
            // The whole screen of the main window, also where no window manager applies
            // the full-screen state.
            if (const QScreen* screen = this->screen())
                m_digitalMap->setGeometry(screen->geometry());
            m_digitalMap->setWindowState(m_digitalMap->windowState() | Qt::WindowFullScreen);
        }
        tool = m_digitalMap;
        break;
    default:
        return;
    }
    CClient::Instance()->writeLocalLog(-1, -1, kFirstToolLogType + entry, 1, QString(), QString(),
                                       1);
    tool->exec();
    if (tool == m_digitalMap)
        g_frameMode = 0; // the main window is in front again
}
