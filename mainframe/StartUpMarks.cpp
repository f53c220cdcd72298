/*
 * Catches the main window's first paint with an application-wide event filter, and the first
 * picture of each pane through a signal that shortens m_waiting. Each hook is removed once it has
 * served, so neither mark is written twice.
 */
#include "mainframe/StartUpMarks.h"

#include "mainframe/MainFrameLogging.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

StartUpMarks::StartUpMarks(QWidget* mainWindow, CVideoWnd* grid, int panes)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_panes(panes)
{
    // The main window's widgets paint into its frame: the first paint of any of them.
    qApp->installEventFilter(this);
    for (int i = 0; grid && i < panes; ++i) {
        CVideoWidget* window = grid->windowAt(i);
        CVideoFrame* surface = window && window->pane() ? window->pane()->videoSurface() : nullptr;
        // A pane without a surface can send no picture, so it is not waited for.
        if (!surface)
            continue;
        m_waiting.push_back(surface);
        connect(surface, &CVideoFrame::firstPicture, this,
                [this, surface] { onFirstPicture(surface); });
    }
}

bool StartUpMarks::eventFilter(QObject* watched, QEvent* event)
{
    // window() gives the top-level widget, so the paint of a child counts while that of a separate
    // dialog does not.
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_mainWindow) {
        qApp->removeEventFilter(this); // the first paint only
        // After this paint the frame goes to the screen; then the mark.
        QTimer::singleShot(0, this, [] { qCInfo(lcMainFrame) << "Main window painted"; });
    }
    // The base class returns false, so the paint still reaches its widget.
    return QObject::eventFilter(watched, event);
}

void StartUpMarks::onFirstPicture(CVideoFrame* surface)
{
    const auto it = std::find(m_waiting.begin(), m_waiting.end(), surface);
    // A surface already counted is no longer listed and cannot trigger the mark again.
    if (it == m_waiting.end())
        return;
    m_waiting.erase(it);
    disconnect(surface, &CVideoFrame::firstPicture, this, nullptr);
    if (m_waiting.empty())
        qCInfo(lcMainFrame).noquote() << QStringLiteral("Pictures in all %1 panes").arg(m_panes);
}
