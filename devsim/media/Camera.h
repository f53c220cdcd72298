// The pan-tilt-zoom camera of one emulated channel: where it looks, which
// moves run, its presets and its tour. Moves run while their command is held
// (a start with stop flag 0 until the same code with stop flag 1); a running
// tour visits its points, each for its dwell time. Plain state, advanced by
// tick() on the emulator's thread.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>

namespace devsim {

// What the camera shows, quantised so that a small set of pictures covers it.
struct ViewKey
{
    int pan = 0;  // -8..8: eighths of the half range
    int tilt = 0; // -8..8
    int zoom = 0; // 0..12: quarter steps from 1x to 4x
    int iris = 0; // -4..4
    bool operator==(const ViewKey& o) const
    {
        return pan == o.pan && tilt == o.tilt && zoom == o.zoom && iris == o.iris;
    }
    bool operator!=(const ViewKey& o) const { return !(*this == o); }
    QString text() const;
};

// PTZ command codes the library sends.
enum PtzCode {
    PtzUp = 0,
    PtzDown = 1,
    PtzLeft = 2,
    PtzRight = 3,
    PtzUpLeft = 4,
    PtzDownLeft = 5,
    PtzUpRight = 6,
    PtzDownRight = 7,
    PtzZoomOut = 8,
    PtzZoomIn = 9,
    PtzFocusNear = 10,
    PtzFocusFar = 11,
    PtzIrisOpen = 12,
    PtzIrisClose = 13,
    PtzSetPreset = 17,
    PtzClearPreset = 18,
    PtzGotoPreset = 19,
    PtzAddTourPoint = 26,
    PtzDeleteTourPoint = 27,
    PtzStartTour = 28,
    PtzStopTour = 29,
    PtzClearTour = 30,
};

class Camera
{
public:
    struct Position
    {
        double pan = 0;  // -1..1, right positive
        double tilt = 0; // -1..1, up positive
        double zoom = 1; // 1..4
        double focus = 0;
        double iris = 0; // -1..1, open positive
    };

    // Carries out one command; returns the device's result (1 done, 0
    // refused: unknown preset, empty tour, unknown code).
    int command(int code, int speed, int param1, int param2);
    // Advances moves and the tour by dtMs milliseconds.
    void tick(int dtMs);

    ViewKey viewKey() const;
    const Position& position() const { return m_pos; }
    bool tourRunning() const { return m_tourRunning; }
    QJsonObject toJson() const;

private:
    struct TourPoint
    {
        int preset = 0;
        int dwellSec = 0;
    };
    void gotoPreset(int preset);
    static double clamp(double v, double lo, double hi);

    Position m_pos;
    QMap<int, int> m_activeMoves; // code -> speed
    QMap<int, Position> m_presets;
    QList<TourPoint> m_tour;
    bool m_tourRunning = false;
    int m_tourIndex = 0;
    int m_tourLeftMs = 0;
};

} // namespace devsim
