#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class CTrayMenu;
class QWidget;

// The main window's tray icon with its CTrayMenu, where the desktop has a tray, and the
// way the window is minimised: hidden into the tray when there is an icon to bring it
// back, else minimised the ordinary way, so that the task bar (or a second start,
// which raises the running window) still leads back to it.
//
// The main window creates one with itself and connects showRequested() to
// onShowMainWnd(), quitRequested() to onCloseMainWnd() and activated() to
// onIconActivated().
class MainTrayIcon : public QObject
{
    Q_OBJECT
public:
    // Asks the desktop whether it has a tray.
    explicit MainTrayIcon(QWidget* window);
    // `trayAvailable` as the desktop would answer (tests).
    MainTrayIcon(QWidget* window, bool trayAvailable);

    // Whether an icon stands in the tray.
    bool hasIcon() const { return m_icon != nullptr; }
    QSystemTrayIcon* icon() const { return m_icon; }
    CTrayMenu* menu() const { return m_menu; }

    // Hides the window into the tray, or minimises it when there is no tray icon.
    void minimizeWindow();

signals:
    void showRequested();
    void quitRequested();
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    QWidget* m_window = nullptr;
    QSystemTrayIcon* m_icon = nullptr;
    CTrayMenu* m_menu = nullptr;
};
