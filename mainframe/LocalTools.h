#pragma once

#include <QObject>

class AboutSystem;
class CClientLogWidget;
class CDeviceUpgrade;
class CDigitalMapWidget;
class CImageCaputure;
class CMainFrame;
class QDialog;

// The main window's local tools, the entries of its "More function" menu: each tool is
// made once, with the main window as its parent, and every opening writes the tool's
// "Open ..." entry to the operation log and runs the tool modally (its "Close" writes
// "Close ...").
class LocalTools : public QObject
{
    Q_OBJECT
public:
    // The entries' action data, in menu order.
    enum Entry {
        ImageManager = 0,
        DigitalMap = 1,
        ClientLog = 2,
        DeviceUpgrade = 3,
        About = 4,
    };

    explicit LocalTools(CMainFrame* frame);

    // Opens the entry's tool and returns when it closed (the digital map, full screen,
    // returns at once); an unknown entry opens nothing.
    void open(int entry);

    CImageCaputure* imageManager() const { return m_imageManager; }
    CClientLogWidget* clientLog() const { return m_clientLog; }
    AboutSystem* aboutSystem() const { return m_aboutSystem; }
    CDeviceUpgrade* deviceUpgrade() const { return m_deviceUpgrade; }
    CDigitalMapWidget* digitalMap() const { return m_digitalMap; }

signals:
    // The digital map is about to cover the main window.
    void digitalMapOpening();

private:
    // The entry's tool, made on its first opening and ready to run; nullptr for an
    // unknown entry.
    QDialog* prepare(int entry);

    CMainFrame* m_frame = nullptr;
    CImageCaputure* m_imageManager = nullptr;
    CClientLogWidget* m_clientLog = nullptr;
    AboutSystem* m_aboutSystem = nullptr;
    CDeviceUpgrade* m_deviceUpgrade = nullptr;
    CDigitalMapWidget* m_digitalMap = nullptr;
};
