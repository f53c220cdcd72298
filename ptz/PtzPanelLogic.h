#pragma once

#include "telvo/TelvoClient.h"

#include <QPoint>
#include <QPolygon>
#include <QVector>

#include <array>
#include <optional>

// The arithmetic of the PTZ panel, apart from its widgets.

// Panel command numbers: what the pad, the buttons and the two tabs emit with
// ptzContral(command, value).
enum PtzPanelCommand {
    PanelUp = 0,
    PanelDown = 1,
    PanelLeft = 2,
    PanelRight = 3,
    PanelUpLeft = 4,
    PanelDownLeft = 5,
    PanelUpRight = 6,
    PanelDownRight = 7,
    PanelZoomReduce = 8,
    PanelZoomAdd = 9,
    PanelFocusReduce = 10,
    PanelFocusAdd = 11,
    PanelIrisAdd = 12,
    PanelIrisReduce = 13,
    PanelGoPreset = 14,
    PanelSetPreset = 15,
    PanelClearPreset = 16,
    PanelStartTour = 17,
    PanelStopTour = 18,
    PanelAddTourPoint = 19,
    PanelDeleteTourPoint = 20,
    PanelClearTour = 21,
    PanelSpeed = 23,
};

// Device library command codes that a report of a tour start or stop carries.
constexpr int kPtzCodeTourStarted = TELVO_PTZ_TOUR_START;
constexpr int kPtzCodeTourStopped = TELVO_PTZ_TOUR_STOP;

// What the tabs show at the moment of a command, read by the dispatcher.
struct PtzPanelInputs
{
    int presetIndex = 0;     // the preset tab's box index (preset number - 1)
    int tourPresetIndex = 0; // the tour tab's box item data (preset index)
    int interval = 0;        // the tour tab's interval field as a decimal int
};

// One Telvo_Client_SendPTZCommand call (window and speed are the panel's).
struct PtzLibraryCall
{
    int code = 0;
    int param1 = 0;
    int param2 = 5;
};

inline bool operator==(const PtzLibraryCall& a, const PtzLibraryCall& b)
{
    return a.code == b.code && a.param1 == b.param1 && a.param2 == b.param2;
}

// The library call for a panel command; none for the speed command and for numbers the
// panel does not know. For the fourteen moving commands param1 is a stop flag: a press
// (value 1) starts the movement with 0, the release (value 0) stops it with 1.
std::optional<PtzLibraryCall> ptzLibraryCall(int command, int value, const PtzPanelInputs& inputs);

// The speed slider's range; the panel starts at kPtzDefaultSpeed.
constexpr int kPtzMinSpeed = 1;
constexpr int kPtzMaxSpeed = 8;
constexpr int kPtzDefaultSpeed = 5;

// The round direction pad: 94 x 91 pixels, centre (46, 46), rings of radius 46 and 20.
namespace ptzpad {

constexpr int kWidth = 94;
constexpr int kHeight = 91;
constexpr int kOuterRadius = 46;
constexpr int kInnerRadius = 20;
constexpr int kSectorCount = 8;

// Sixteen points of a ring around the centre, clockwise from the top.
QVector<QPoint> ring(int radius);
// Sector s (0 up, then clockwise) spanning 45 degrees around its direction.
QPolygon sectorPolygon(int sector);
// The centre disc.
QPolygon discPolygon();
// The panel command of sector s: up 0, up-right 6, right 3, down-right 7, down 1,
// down-left 5, left 2, up-left 4.
int sectorCommand(int sector);
// The sector under a pad position, -1 for the disc, -2 outside every button.
int sectorAt(const QPoint& pos);

} // namespace ptzpad

// Enable state of the tour tab's buttons, in order Clear, Add, Delete, Start, Stop.
struct TourButtonState
{
    std::array<bool, 5> enabled{{true, true, true, true, false}};

    bool clear() const { return enabled[0]; }
    bool add() const { return enabled[1]; }
    bool remove() const { return enabled[2]; }
    bool start() const { return enabled[3]; }
    bool stop() const { return enabled[4]; }

    static TourButtonState of(bool clear, bool add, bool remove, bool start, bool stop)
    {
        TourButtonState s;
        s.enabled = {{clear, add, remove, start, stop}};
        return s;
    }
    // What a window never written shows: everything but Stop.
    static TourButtonState defaults() { return TourButtonState(); }
    static TourButtonState tourRunning() { return of(false, false, false, false, true); }
    static TourButtonState tourStopped() { return of(true, true, true, true, false); }
    static TourButtonState pointAdded() { return of(true, true, true, true, false); }
    static TourButtonState noPreset() { return of(true, false, false, false, false); }
    static TourButtonState emptyTour() { return of(true, true, false, false, false); }
};

inline bool operator==(const TourButtonState& a, const TourButtonState& b)
{
    return a.enabled == b.enabled;
}

// The state a device's report (device, library code, done flag) leaves for the panel
// bound to panelDevice: a done start or stop of that device, else nothing.
std::optional<TourButtonState> tourStateForReport(long panelDevice, long device, int code,
                                                  int done);
