/*
 * Sets the window's icon, builds the tray menu and, where there is a tray, an icon; menu choices
 * and icon clicks leave as this object's signals. Without a tray m_icon stays null, which
 * minimizeWindow() checks before it hides the window.
 */
#include "mainframe/MainTrayIcon.h"

#include "core/Settings.h"
#include "mainframe/CTrayMenu.h"

#include <QCoreApplication>
#include <QWidget>

MainTrayIcon::MainTrayIcon(QWidget* window)
    : MainTrayIcon(window, QSystemTrayIcon::isSystemTrayAvailable())
{
}

MainTrayIcon::MainTrayIcon(QWidget* window, bool trayAvailable) : QObject(window), m_window(window)
{
    const QIcon logo(skinDir() + QStringLiteral("/logo/KOVA.png"));
    window->setWindowIcon(logo);
    // The menu exists either way, so the window's own code need not ask.
    m_menu = new CTrayMenu(window);
    connect(m_menu, &CTrayMenu::appShow, this, &MainTrayIcon::showRequested);
    connect(m_menu, &CTrayMenu::appQuit, this, &MainTrayIcon::quitRequested);
    if (!trayAvailable)
        return;
    m_icon = new QSystemTrayIcon(logo, this);
    m_icon->setToolTip(QCoreApplication::translate("CMainFrame", "KOVA"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, &MainTrayIcon::activated);
    m_icon->setVisible(true);
}

void MainTrayIcon::minimizeWindow()
{
    // A hidden window has no task-bar entry, so it is hidden only while a visible icon can bring
    // it back.
    if (m_icon && m_icon->isVisible())
        m_window->hide();
    else
        m_window->showMinimized();
}

#include "moc_MainTrayIcon.cpp"
