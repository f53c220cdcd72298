#pragma once

#include <QPixmap>
#include <QToolButton>

// A small tool button of the month calendar that steps a month or a year: "<" for
// left, ">" otherwise. arrowPixmap draws a filled triangle for a direction once and
// keeps it in the pixmap cache.
class CArrowButton : public QToolButton
{
    Q_OBJECT
public:
    enum Direction { Up = 0, Down = 1, Right = 2, Left = 3 };

    explicit CArrowButton(Direction direction, QWidget* parent = nullptr);
    Direction direction() const { return m_direction; }

    static QPixmap arrowPixmap(Direction direction, const QColor& color = Qt::black);

private:
    Direction m_direction;
};
