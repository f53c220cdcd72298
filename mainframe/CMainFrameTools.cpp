// The main window's "More function" entries: the local tools (LocalTools).
#include "mainframe/CMainFrame.h"

#include <QAction>

void CMainFrame::onMoreFunction(QAction* action)
{
    if (!action)
        return;
    m_localTools->open(action->data().toInt());
}
