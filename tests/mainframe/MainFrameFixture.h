// Test support of the main-window tests: an emulator of the test's own, a program
// directory of its own (settings, skin), the client facade over the real device
// library with the emulator's devices added one per window, and a main window in the
// windowed test mode.
#pragma once

#include "DevsimProcess.h"
#include "telvo/TelvoLogCodes.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <memory>

class CMainFrame;
class CMonitorWidget;

class MainFrameFixture
{
public:
    // `devices` emulated devices of one channel each, `windows` as the layout count;
    // with `recordDays`, the devices hold that many days of recordings.
    MainFrameFixture(int devices, int windows, int recordDays = 0);
    ~MainFrameFixture();

    // Starts the emulator, opens the library (admin's password given), logs admin in,
    // adds the devices (device i plays in window i) and loads the start-up data.
    bool start(const QByteArray& adminPassword = QByteArray());
    QString errorString() const { return m_error; }
    // Copies the about box's texts from beside the built programs into the test's
    // program folder, so that the box shows what ships. False when there is none.
    bool copyShippedAboutTexts() const;

    // A new main window (the previous one, if any, is deleted first); not shown.
    CMainFrame* createMainFrame();
    CMainFrame* mainFrame() const { return m_frame.get(); }
    void deleteMainFrame();

    DevsimProcess& sim() { return *m_sim; }
    CMonitorWidget* monitor(int window) const;
    void* handle(int window) const;
    // Whether window i shows a picture of its own (a frame was delivered).
    bool hasPicture(int window) const;
    // Waits until each of the windows has been given `pictures` new pictures; false
    // when one was not within timeoutMs.
    bool waitForNewPictures(const QVector<int>& windows, int pictures, int timeoutMs = 30000) const;
    QString programDir() const { return m_programDir.path(); }

    // Operation-log entries since the test program began with the given code (0: every
    // code), and their texts.
    // The operation log's entries since the test began, of one code or of all.
    static int logCount(telvo::LogCode code);
    static QStringList logTexts(telvo::LogCode code);
    static QStringList logTexts();
    // Requests of one kind the emulator received, over every device.
    int requestCount(const QString& op) const;
    // Share of a pane cut from a screenshot whose pixels differ from the video
    // surface's empty background (0 to 1).
    static double pictureShare(const QImage& pane);
    // Pixels at the same place in two pictures whose grey values differ by more than
    // greyStep.
    static int changedPixels(const QImage& a, const QImage& b, int greyStep);
    // The toast's text, and clearing it before a step.
    static QString toastText();
    static void clearToast();

private:
    int m_devices = 1;
    int m_windows = 4;
    int m_recordDays = 0;
    QTemporaryDir m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CMainFrame> m_frame;
    QString m_error;
};
