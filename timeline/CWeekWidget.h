#pragma once

#include <QWidget>

// The date picker's row of weekday names, Sunday first.
class CWeekWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CWeekWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
