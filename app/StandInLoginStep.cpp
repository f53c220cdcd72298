/*
 * Calls loadWndNum, logs the current user's name and reports success unconditionally.
 */
#include "app/StandInLoginStep.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"

#include <QDebug>

bool StandInLoginStep::logIn()
{
    loadWndNum();
    qInfo().noquote() << "Logged in as" << g_currentUser;
    return true;
}
