// The main window's "More function" entries: each local tool is made once, with the
// main window as its parent, and every opening writes the tool's "Open ..." entry to
// the operation log and runs the tool modally (its "Close" writes "Close ...").
#include "mainframe/CMainFrame.h"

#include "core/CClient.h"
#include "tools/AboutSystem.h"
#include "tools/CClientLogWidget.h"
#include "tools/CDeviceUpgrade.h"
#include "tools/CImageCaputure.h"

#include <QAction>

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
    default:
        // The digital map comes with later work: nothing opens.
        return;
    }
    CClient::Instance()->writeLocalLog(-1, -1, kFirstToolLogType + entry, 1, QString(), QString(),
                                       1);
    tool->exec();
}
