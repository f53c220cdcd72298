// The main window's device configuration window: "Remote configuration" opens it
// at the cursor, "Modify deviceip" goes straight to the network dialog's TCP/IP tab.
#include "CMainFrame.h"

#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/TelvoClient.h"

using telvo::LogCode;

// Creates the window on first use and returns the same one afterwards. The pages are registered
// before the constructor runs, and the signal is connected in the same branch: connecting on every
// call would run onBindDeviceChannel several times per emit.
CDeviceConfigWidget* CMainFrame::deviceConfigWidget()
{
    if (!m_deviceConfig) {
        registerAllConfigPages();
        m_deviceConfig = new CDeviceConfigWidget(this);
        setDeviceConfigWindow(m_deviceConfig);
        connect(this, &CMainFrame::emitbindDeviceChannel, m_deviceConfig,
                &CDeviceConfigWidget::onBindDeviceChannel);
    }
    return m_deviceConfig;
}

void CMainFrame::openDeviceConfig(int window, bool tcpIpOnly)
{
    CDeviceConfigWidget* dialog = deviceConfigWidget();
    const long device = devicelookup::deviceOfWindow(window);
    CClient::Instance()->writeLocalLog(
        device, window, tcpIpOnly ? LogCode::DeviceIpConfigOpened : LogCode::DeviceConfigOpened, 1,
        QString(), QString(), -1);
    // The dialog is a child of this window and so lives in the same thread: the slot has run
    // before the next line, and the dialog is bound to its device before it shows.
    emit emitbindDeviceChannel(window, device, 0);
    dialog->move(clampedMenuPosition(dialog->size()));
    // This path runs no exec(): the function is selected on the hidden window.
    if (tcpIpOnly) {
        dialog->hide();
        dialog->onFunctionSelected(CDeviceConfigWidget::NetworkTcpIpOnly);
    } else {
        dialog->exec();
    }
}
