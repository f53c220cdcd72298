/*
 * Maps mouse positions in a pane to direction zones and turns zone changes into start and stop
 * commands. PtzGeometry, rebuilt from the pane size, gives the zone of a position, and the caller
 * hands that zone to PtzCommandPairing::moveInside(). The pairing remembers the zone under the
 * cursor and the zone last started, so press() and release() need no position.
 */
#include "PtzZones.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.1415926;
const double kTanEighth = std::tan(kPi / 8.0);
const double kTanThreeEighths = std::tan(3.0 * kPi / 8.0);

enum class Sector { Horizontal, Diagonal, Vertical };

// Compares slopes by multiplying, so across = 0 needs no special case and comes out Vertical. With
// across = 100, along up to 41 is Horizontal, 42 to 241 Diagonal and 242 on Vertical.
Sector classify(int across, int along)
{
    if (along < across * kTanEighth)
        return Sector::Horizontal;
    if (along <= across * kTanThreeEighths)
        return Sector::Diagonal;
    return Sector::Vertical;
}

int pick(Sector s, int horizontal, int diagonal, int vertical)
{
    switch (s) {
    case Sector::Horizontal:
        return horizontal;
    case Sector::Diagonal:
        return diagonal;
    case Sector::Vertical:
        break;
    }
    return vertical;
}

} // namespace

int ptzZoneFromDelta(int dx, int dy)
{
    // The sector is found on absolute values; the signs then choose among the codes of that
    // quadrant.
    const Sector s = classify(std::abs(dx), std::abs(dy));
    if (dx > 0 && dy > 0)
        return pick(s, PtzRight, PtzRightDown, PtzDown);
    if (dx < 0 && dy > 0)
        return pick(s, PtzLeft, PtzLeftDown, PtzDown);
    if (dx < 0 && dy < 0)
        return pick(s, PtzLeft, PtzLeftUp, PtzUp);
    if (dx > 0 && dy < 0)
        return pick(s, PtzRight, PtzRightUp, PtzUp);
    if (dx == 0 && dy > 0)
        return PtzDown;
    if (dx == 0 && dy < 0)
        return PtzUp;
    if (dy == 0 && dx > 0)
        return PtzRight;
    return PtzLeft;
}

PtzGeometry PtzGeometry::forPaneSize(const QSize& size)
{
    PtzGeometry g;
    g.halfWidth = qMax(0, size.width()) / 2;
    g.halfHeight = qMax(0, size.height()) / 2;
    // A 400 wide pane has halfWidth 200 and deadHalfWidth 40, so the dead zone spans a fifth of
    // the pane.
    g.deadHalfWidth = g.halfWidth / 5;
    g.deadHalfHeight = g.halfHeight / 5;
    return g;
}

bool PtzGeometry::contains(const QPoint& pos) const
{
    return pos.x() >= 0 && pos.x() <= 2 * halfWidth && pos.y() >= 0 && pos.y() <= 2 * halfHeight;
}

int PtzGeometry::zoneAt(const QPoint& pos) const
{
    const int dx = pos.x() - halfWidth;
    const int dy = pos.y() - halfHeight;
    // Tested before the direction, because an offset of (0, 0) has none.
    if (std::abs(dx) <= deadHalfWidth && std::abs(dy) <= deadHalfHeight)
        return PtzCentre;
    return ptzZoneFromDelta(dx, dy);
}

QVector<PtzCommand> PtzCommandPairing::press()
{
    // Starts the zone left by the latest moveInside(), which may be the centre, 0.
    m_lastSent = m_current;
    return {PtzCommand{m_current, 0}};
}

QVector<PtzCommand> PtzCommandPairing::moveInside(int zone, bool leftHeld)
{
    QVector<PtzCommand> out;
    m_current = zone;
    // Dragging from zone 1 to 7 yields stop 1, then start 7. The centre is neither stopped nor
    // started here, so going from 4 to 0 yields only stop 4.
    if ((m_current != m_lastSent || m_lastSent == 0) && leftHeld) {
        if (m_lastSent > 0)
            out.append(PtzCommand{m_lastSent, 1});
        if (m_current > 0)
            out.append(PtzCommand{m_current, 0});
        m_lastSent = m_current;
    }
    return out;
}

QVector<PtzCommand> PtzCommandPairing::moveOutside()
{
    const QVector<PtzCommand> out{PtzCommand{m_lastSent, 1}};
    m_lastSent = 0;
    // Forgetting the zone means a press without a new move inside starts 0, not the direction that
    // was left.
    m_current = 0;
    return out;
}

QVector<PtzCommand> PtzCommandPairing::release()
{
    const QVector<PtzCommand> out{PtzCommand{m_lastSent, 1}};
    // m_current is kept, so pressing again without moving starts the same zone.
    m_lastSent = 0;
    return out;
}
