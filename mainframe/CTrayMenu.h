#pragma once

#include <QMenu>

// The context menu of the main window's tray icon: "ShowMainWnd" (appShow) and
// "Close" (appQuit).
class CTrayMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CTrayMenu(QWidget* parent = nullptr);

signals:
    void appQuit();
    void appShow();
    void appInfo(); // declared for the menu's users; no entry sends it

private:
    QAction* m_showMainWnd = nullptr;
    QAction* m_close = nullptr;
};
