#pragma once

#include <QObject>

class QStyleOptionToolButton;
class QToolButton;

// A shared event filter that paints ordinary tool buttons through the current
// style with an option record of its own making (always sunken, active only
// while not pressed). A widget that wants the look installs instance() as the
// event filter of its tool buttons.
class CToolButtonPainter : public QObject
{
    Q_OBJECT
public:
    static CToolButtonPainter* instance();
    static void destroyInstance();

    // The option the filter paints `button` with.
    static QStyleOptionToolButton optionFor(const QToolButton* button);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CToolButtonPainter() = default;
};
