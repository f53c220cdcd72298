#pragma once

#include "core/ProgramValues.h"

#include <QString>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CMessageBox;
class QApplication;
class QWidget;

// The program's translators, kova_<language> and qt_<language> from
// <dir>/translations, installed for as long as the object lives. A file that does not
// load leaves its translator empty.
class Translators
{
public:
    Translators(const QString& dir, const QString& language);
    ~Translators();

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

// The skin of <skinDir> (kova::applySkin): its style sheet and the program's font.
void applyStyleSheet();

// Starts <dir>/RestartKova, detached, with its own path as its one argument.
void startRestartHelper(const QString& dir);

// Starts this program again, detached, with no arguments.
void restartProgram();

// Starts the system shut-down command from the settings.
void shutdownComputer();

// Brings a main window to the front after a second start.
void raiseMainWindow(QWidget* window);

// Shows the main window full screen. Without a window manager (a bare X session)
// the full-screen state alone leaves the window at its own size, so it is also
// given the whole screen, again whenever that screen changes size while the window
// is full screen.
void showFullScreenCovering(QWidget* window);

// The grid's widgets take their images from the program's skin directory.
void installSkinDirectory();

// main's exit code when the device library cannot start.
inline constexpr int kLibraryNotStartedExitCode = 1;

// The program's message box that tells the operator the device library cannot start,
// not yet shown: `path` is the store file (or the data folder) that would not open. It
// covers the primary screen.
std::unique_ptr<CMessageBox> libraryNotStartedBox(const QString& path);

// What the program does once its event loop returned with `exitCode`. A restart (774)
// stops the main window's reader threads and the schedule thread, ends the client
// facade (and with it the device library) and then starts the program again with
// `startAgain`; any other code stops the schedule thread and powers the computer off
// when the user asked for it, except after an end asked by the system
// (kEndedBySystemExitCode). Returns main's exit code: 774 or 0.
int finishRun(int exitCode, CMainFrame* mainWindow,
              const std::function<void()>& startAgain = restartProgram);
