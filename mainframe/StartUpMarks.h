// Marks in the program's output for the waits of a start: "Main window
// painted" once the main window's first frame is on the screen, and
// "Pictures in all N panes" once each of the grid's first N panes has shown a
// picture of its video. Each is written once; the start-up benchmark times
// them (as the log's "Logged in as" and "Main window shown").
#pragma once

#include <QObject>

#include <vector>

class CVideoWnd;
class CVideoFrame;
class QWidget;

class StartUpMarks : public QObject
{
    Q_OBJECT
public:
    // A child of the main window; made when it first shows.
    StartUpMarks(QWidget* mainWindow, CVideoWnd* grid, int panes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFirstPicture(CVideoFrame* surface);

    QWidget* m_mainWindow;
    std::vector<CVideoFrame*> m_waiting; // panes without a picture yet
    int m_panes = 0;
};
