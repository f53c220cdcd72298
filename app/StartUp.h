#pragma once

#include "core/ProgramValues.h"

#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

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

// <skinDir>/style.ss as the application's style sheet (empty when missing). Images in
// the style sheet are named "skin:<file>", found in the skin directory.
void applyStyleSheet(QApplication& app);

// Starts <dir>/RestartKova, detached, with its own path as its one argument.
void startRestartHelper(const QString& dir);

// Starts this program again, detached, with no arguments.
void restartProgram();

// Starts the system shut-down command from the settings.
void shutdownComputer();

// Brings a main window to the front after a second start.
void raiseMainWindow(QWidget* window);
