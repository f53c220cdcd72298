/*
 * Simulates a movable camera: commands change its state at once or start moves, and time passing
 * carries those moves out. command() records running moves, presets and the tour; tick() then
 * shifts the position by the elapsed time, bounds it and steps the tour. viewKey() and toJson()
 * read the result without changing it. A move stays active until its stop command arrives, so
 * without calls to tick() a started move has no visible effect.
 */
#include "Camera.h"

#include <QJsonArray>

#include <cmath>

namespace devsim {

// Joins the four steps into one text, so equal keys give equal texts: pan -8, tilt 0, zoom 4, iris
// 0 becomes "-8_0_4_0".
QString ViewKey::text() const
{
    return QStringLiteral("%1_%2_%3_%4").arg(pan).arg(tilt).arg(zoom).arg(iris);
}

double Camera::clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Returns 1 when the command is accepted and 0 when it is refused. The range test relies on the
// move codes lying together from PtzUp to PtzIrisClose. Moves with different codes run side by
// side; starting one again replaces its speed, and stopping one that is not running still
// succeeds.
int Camera::command(int code, int speed, int param1, int param2)
{
    if (code >= PtzUp && code <= PtzIrisClose) {
        // param1 is the stop flag: 0 starts the move, anything else ends it.
        if (param1 == 0)
            m_activeMoves[code] = clamp(speed, 1, 8);
        else
            m_activeMoves.remove(code);
        return 1;
    }
    switch (code) {
    case PtzSetPreset:
        if (param1 < 1 || param1 > 255)
            return 0;
        m_presets[param1] = m_pos;
        return 1;
    case PtzClearPreset:
        return m_presets.remove(param1) > 0 ? 1 : 0;
    case PtzGotoPreset:
        if (!m_presets.contains(param1))
            return 0;
        gotoPreset(param1);
        return 1;
    case PtzAddTourPoint:
        if (!m_presets.contains(param1))
            return 0;
        // The dwell is at least one second, so a zero or negative param2 cannot produce a point
        // that expires at once. The same preset may be added more than once.
        m_tour.append({param1, qMax(1, param2)});
        return 1;
    case PtzDeleteTourPoint:
        for (int i = 0; i < m_tour.size(); ++i) {
            // Removes the first point with this preset and leaves later ones. Removing the last
            // remaining point also ends the tour, since a running tour needs a point to go to.
            if (m_tour[i].preset == param1) {
                m_tour.removeAt(i);
                if (m_tour.isEmpty())
                    m_tourRunning = false;
                return 1;
            }
        }
        return 0;
    case PtzClearTour:
        m_tour.clear();
        m_tourRunning = false;
        return 1;
    case PtzStartTour:
        if (m_tour.isEmpty())
            return 0;
        m_tourRunning = true;
        m_tourIndex = 0;
        gotoPreset(m_tour[0].preset);
        m_tourLeftMs = m_tour[0].dwellSec * 1000;
        return 1;
    case PtzStopTour:
        m_tourRunning = false;
        return 1;
    default:
        return 0;
    }
}

void Camera::gotoPreset(int preset)
{
    // A preset can be cleared while tour points still name it. The camera then stays where it is
    // for that point's dwell.
    auto it = m_presets.constFind(preset);
    if (it != m_presets.constEnd())
        m_pos = *it;
}

void Camera::tick(int dtMs)
{
    const double dt = dtMs / 1000.0;
    for (auto it = m_activeMoves.constBegin(); it != m_activeMoves.constEnd(); ++it) {
        // Speed 1..8 moves 0.15 to 0.5 of the half range per second.
        const double rate = (0.1 + 0.05 * it.value()) * dt;
        switch (it.key()) {
        case PtzUp:
            m_pos.tilt += rate;
            break;
        case PtzDown:
            m_pos.tilt -= rate;
            break;
        case PtzLeft:
            m_pos.pan -= rate;
            break;
        case PtzRight:
            m_pos.pan += rate;
            break;
        case PtzUpLeft:
            m_pos.tilt += rate;
            m_pos.pan -= rate;
            break;
        case PtzDownLeft:
            m_pos.tilt -= rate;
            m_pos.pan -= rate;
            break;
        case PtzUpRight:
            m_pos.tilt += rate;
            m_pos.pan += rate;
            break;
        case PtzDownRight:
            m_pos.tilt -= rate;
            m_pos.pan += rate;
            break;
        case PtzZoomOut:
            // Zoom spans 1 to 4, three times the half range of the other axes, hence the factor 3.
            m_pos.zoom -= 3 * rate;
            break;
        case PtzZoomIn:
            m_pos.zoom += 3 * rate;
            break;
        case PtzFocusNear:
            m_pos.focus -= rate;
            break;
        case PtzFocusFar:
            m_pos.focus += rate;
            break;
        case PtzIrisOpen:
            m_pos.iris += rate;
            break;
        case PtzIrisClose:
            m_pos.iris -= rate;
            break;
        default:
            break;
        }
    }
    // Bounding comes after all moves are added, so opposite moves cancel out even at an end stop.
    m_pos.pan = clamp(m_pos.pan, -1, 1);
    m_pos.tilt = clamp(m_pos.tilt, -1, 1);
    m_pos.zoom = clamp(m_pos.zoom, 1, 4);
    m_pos.focus = clamp(m_pos.focus, -1, 1);
    m_pos.iris = clamp(m_pos.iris, -1, 1);

    if (m_tourRunning && !m_tour.isEmpty()) {
        m_tourLeftMs -= dtMs;
        if (m_tourLeftMs <= 0) {
            // One tick advances at most one point, and the overshoot is dropped: a 5 s dwell with
            // 400 ms ticks lasts 13 ticks, 5.2 s. The modulo wraps to the first point and also
            // brings the index back in range after points were deleted.
            m_tourIndex = (m_tourIndex + 1) % m_tour.size();
            gotoPreset(m_tour[m_tourIndex].preset);
            m_tourLeftMs = m_tour[m_tourIndex].dwellSec * 1000;
        }
    }
}

ViewKey Camera::viewKey() const
{
    // Rounds the position to coarse steps, so small movements share a key: pan 0.3 gives 2.4,
    // hence 2, and zoom 2.5 gives 6. Pan and tilt run from -8 to 8, zoom from 0 to 12, iris from
    // -4 to 4. Focus is not part of the key.
    ViewKey k;
    k.pan = static_cast<int>(std::lround(m_pos.pan * 8));
    k.tilt = static_cast<int>(std::lround(m_pos.tilt * 8));
    k.zoom = static_cast<int>(std::lround((m_pos.zoom - 1) * 4));
    k.iris = static_cast<int>(std::lround(m_pos.iris * 4));
    return k;
}

QJsonObject Camera::toJson() const
{
    auto pos = [](const Position& p) {
        return QJsonObject{{"pan", p.pan},
                           {"tilt", p.tilt},
                           {"zoom", p.zoom},
                           {"focus", p.focus},
                           {"iris", p.iris}};
    };
    // The current position sits at the top level of the answer; each preset repeats the same five
    // fields and adds its number.
    QJsonObject o = pos(m_pos);
    QJsonArray presets;
    for (auto it = m_presets.constBegin(); it != m_presets.constEnd(); ++it) {
        QJsonObject p = pos(it.value());
        p["number"] = it.key();
        presets.append(p);
    }
    QJsonArray tour;
    for (const TourPoint& t : m_tour)
        tour.append(QJsonObject{{"preset", t.preset}, {"dwell", t.dwellSec}});
    QJsonArray moves;
    for (auto it = m_activeMoves.constBegin(); it != m_activeMoves.constEnd(); ++it)
        moves.append(QJsonObject{{"code", it.key()}, {"speed", it.value()}});
    o["presets"] = presets;
    o["tour"] = tour;
    o["tourRunning"] = m_tourRunning;
    o["tourIndex"] = m_tourIndex;
    o["moves"] = moves;
    o["view"] = viewKey().text();
    return o;
}

} // namespace devsim
