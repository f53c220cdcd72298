// One title over the overlay page's picture (the channel title or the date and
// time): a white box with one line of text that any mouse button drags inside
// the picture.
#pragma once

#include "OverlayGeometry.h"

#include <QFont>
#include <QWidget>

class QLabel;

// The channel title's font: the device's own family where installed, else the
// one the set-up script installs. The bitmap sent to the device is drawn in it.
QFont overlayTitleFont();

class COverplayOSDWidget : public QWidget
{
    Q_OBJECT
public:
    enum Kind { ChannelTitle = 0, TimeTitle = 1 };
    COverplayOSDWidget(QWidget* parent, int kind);

    // The picture's rectangle (x, y, width, height), the text; remembers the
    // present position. The page resizes and moves the item first.
    void setItem(int x, int y, int width, int height, const QString& text);
    int kind() const { return m_kind; }
    QString text() const { return m_text; }
    // Left and top after the last placement or drag.
    QPoint rememberedPos() const { return m_remembered; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_kind;
    QString m_text;
    QLabel* m_label;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
    QPoint m_remembered;
    QRect m_picture;
    overlaygeometry::TitleRange m_range{0, 0, 0, 0};
};
