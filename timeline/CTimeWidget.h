#pragma once

#include <QWidget>

// The thin mask over both ends of the time line's axis: 18 px strips in the band
// colour that hide the ticks scrolled into the margins; transparent in between.
class CTimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTimeWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
