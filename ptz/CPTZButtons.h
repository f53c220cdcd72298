#pragma once

#include <QFrame>

class CCommandButton;

// The round eight-direction pad: eight ring sectors and a disabled centre disc, each a
// command button covering the whole pad and masked to its shape, so that the pad's
// background shows whole and hover or press changes only the sector under the cursor.
class CPTZButtons : public QFrame
{
    Q_OBJECT
public:
    explicit CPTZButtons(QWidget* parent = nullptr);

    // Sector s (0 up, then clockwise), or the disc for s = 8.
    CCommandButton* button(int s) const;

signals:
    void clicked(int command, int value);

private:
    CCommandButton* addButton(const QPolygon& shape, int command);

    QVector<CCommandButton*> m_buttons;
};
