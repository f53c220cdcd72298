#pragma once

#include <QPoint>
#include <QSize>
#include <QVector>

// PTZ by mouse: the pane is cut into a centre dead zone and eight direction
// zones around its centre. Zone codes are what the pane reports with
// sig_sendPtzCommand(zone, 0 start / 1 stop):
// 0 centre, 1 up, 2 down, 3 left, 4 right, 5 left-up, 6 left-down, 7 right-up, 8 right-down.
enum PtzZone {
    PtzCentre = 0,
    PtzUp = 1,
    PtzDown = 2,
    PtzLeft = 3,
    PtzRight = 4,
    PtzLeftUp = 5,
    PtzLeftDown = 6,
    PtzRightUp = 7,
    PtzRightDown = 8
};

// Direction zone of an offset from the pane's centre (y grows downward):
// within 22.5 degrees of an axis it is that axis's direction, otherwise the diagonal.
int ptzZoneFromDelta(int dx, int dy);

// The pane's halves and dead-zone half sizes, taken on every resize.
struct PtzGeometry
{
    int halfWidth = 0;
    int halfHeight = 0;
    int deadHalfWidth = 0;
    int deadHalfHeight = 0;

    static PtzGeometry forPaneSize(const QSize& size);
    bool contains(const QPoint& pos) const;
    // Zone of a position inside the pane: centre within the dead zone, else the direction.
    int zoneAt(const QPoint& pos) const;
};

struct PtzCommand
{
    int zone = 0;
    int action = 0; // 0 start, 1 stop
};

inline bool operator==(const PtzCommand& a, const PtzCommand& b)
{
    return a.zone == b.zone && a.action == b.action;
}

// Pairs the start and stop commands of a mouse-driven PTZ move: a press starts
// the zone under the cursor, moving into another zone while held stops the old
// direction and starts the new one, leaving the pane or releasing stops it.
class PtzCommandPairing
{
public:
    QVector<PtzCommand> press();
    QVector<PtzCommand> moveInside(int zone, bool leftHeld);
    QVector<PtzCommand> moveOutside();
    QVector<PtzCommand> release();

    int currentZone() const { return m_current; }

private:
    int m_current = 0;
    int m_lastSent = 0;
};
