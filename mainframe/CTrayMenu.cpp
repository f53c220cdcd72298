/*
 * Builds a two-entry menu whose triggered actions are passed straight on as signals, so the menu
 * itself neither shows a window nor quits anything.
 */
#include "mainframe/CTrayMenu.h"

#include "core/Settings.h"

CTrayMenu::CTrayMenu(QWidget* parent) : QMenu(parent)
{
    m_showMainWnd =
        addAction(QIcon(skinDir() + QStringLiteral("/button/tray_home.png")), tr("ShowMainWnd"));
    addSeparator();
    m_close = addAction(QIcon(skinDir() + QStringLiteral("/button/tray_close.png")), tr("Close"));
    connect(m_showMainWnd, &QAction::triggered, this, &CTrayMenu::appShow);
    connect(m_close, &QAction::triggered, this, &CTrayMenu::appQuit);
}

#include "moc_CTrayMenu.cpp"
