#pragma once

#include <QFrame>

class CTimeBar;

// The time line's scroll content: transparent and as large as the zoomed day, so the
// rows painted on the viewport show through. It draws the play cursor and takes the
// mouse: a press puts the cursor under the pointer (limited to the visible band), a
// drag moves it, the release reports its time. A press the canvas is hidden under
// (the window closed while the mouse was held) is dropped: its release reports nothing.
// The wheel does nothing here (the time bar zooms with it).
class CTimeCanvas : public QFrame
{
    Q_OBJECT
public:
    explicit CTimeCanvas(CTimeBar* owner);

    // Told by the time bar on every resize, zoom change, row-count change and paint.
    void setViewportSize(int width, int height);
    int viewportWidth() const { return m_viewportWidth; }

    double cursorTime() const { return m_cursorTime; }
    // Moves the cursor to a time of the day and repaints where it was and is.
    void setCursorTime(double seconds);
    // Canvas x of the cursor at the current zoom and width.
    int cursorX() const;
    // Canvas rectangle the cursor covers, with its triangles and glow.
    QRect cursorRect() const;

signals:
    void posTimepre();
    void posTheTime(int seconds);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void moveCursorToPointer(int canvasX);
    int cursorTop() const;

    CTimeBar* m_owner;
    int m_viewportWidth = -1;
    int m_viewportHeight = -1;
    double m_cursorTime = 0.0;
    // From a press to its release; the cursor's time before the press.
    bool m_pressed = false;
    double m_timeBeforePress = 0.0;
};
