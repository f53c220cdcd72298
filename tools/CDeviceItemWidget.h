#pragma once

#include "tools/MapGeometry.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class QMovie;

// One channel's icon on the digital map: an animated camera picture and the channel's
// name ("Channel<n>" or "Channel<n>-<device name>"). The operator drags it into place,
// which stores its place with the library; a double click asks for the channel's live
// video floating beside it; while the channel is in alarm the picture animates.
class CDeviceItemWidget : public QWidget
{
    Q_OBJECT
public:
    CDeviceItemWidget(const mapgeometry::Bounds& bounds, QWidget* parent, int window);

    int window() const { return m_window; }
    void setBounds(const mapgeometry::Bounds& bounds) { m_bounds = bounds; }
    void setDeviceName(const QString& name);
    QString displayText() const { return m_displayText; }
    bool animating() const;
    // Asks for the floating live video beside the icon (double click, "RealPlay").
    void requestFloatingWindow();

signals:
    void loadPicture(int window, const QString& path);
    void closeMap();
    void setMovieStatus(int window, bool on);
    void setFloatingWnd(int window, int x, int y, const QString& title, bool show);

public slots:
    void onSetMovieStatus(int window, bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_movieLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QMovie* m_movie = nullptr;
    const int m_window;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_startPosition;
    QPoint m_currentPosition;
    mapgeometry::Bounds m_bounds;
    QString m_displayText;
    QString m_baseText;
};
