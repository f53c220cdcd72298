/*
 * Translates panel commands into device library calls, pad positions into sectors and their
 * commands, and device reports into tour button states. The functions keep no state, so a result
 * depends on the arguments alone. For the pad, ring() supplies corner points, sectorPolygon() and
 * discPolygon() shape them, and sectorAt() tests a position against those shapes; sectorCommand()
 * then gives a number that ptzLibraryCall() takes as a move.
 */
#include "ptz/PtzPanelLogic.h"

#include <QRegion>

#include <cmath>

std::optional<PtzLibraryCall> ptzLibraryCall(int command, int value, const PtzPanelInputs& inputs)
{
    // Command numbers 0 to 13 pass through unchanged: PanelZoomAdd with value 1 becomes code 9,
    // param1 0, param2 5.
    if (command >= PanelUp && command <= PanelIrisReduce) {
        // The panel command numbers of the moves are the library's codes.
        return PtzLibraryCall{command, value == 0 ? 1 : 0, 5};
    }
    switch (command) {
    case PanelGoPreset:
        return PtzLibraryCall{19, inputs.presetIndex + 1, 5};
    case PanelSetPreset:
        return PtzLibraryCall{17, inputs.presetIndex + 1, 5};
    case PanelClearPreset:
        return PtzLibraryCall{18, inputs.presetIndex + 1, 5};
    case PanelStartTour:
        return PtzLibraryCall{kPtzCodeTourStarted, value, 5};
    case PanelStopTour:
        return PtzLibraryCall{kPtzCodeTourStopped, value, 5};
    case PanelAddTourPoint:
        return PtzLibraryCall{26, inputs.tourPresetIndex + 1, inputs.interval};
    case PanelDeleteTourPoint:
        // Here the preset index comes with the command, not from the inputs: value 4 names preset
        // 5.
        return PtzLibraryCall{27, value + 1, inputs.interval};
    case PanelClearTour:
        return PtzLibraryCall{30, value, 5};
    default:
        return std::nullopt; // the speed command and unknown numbers send nothing
    }
}

namespace ptzpad {

namespace {

// The pad's own value of pi, which the sector corners were drawn with.
constexpr double kPi = 3.1415927;

const int kSectorCommands[kSectorCount] = {PanelUp,   PanelUpRight,  PanelRight, PanelDownRight,
                                           PanelDown, PanelDownLeft, PanelLeft,  PanelUpLeft};

} // namespace

QVector<QPoint> ring(int r)
{
    const int c = kOuterRadius;
    QVector<QPoint> points(16);
    points[0] = QPoint(c, c - r);
    points[4] = QPoint(c + r, c);
    points[8] = QPoint(c, c + r);
    points[12] = QPoint(c - r, c);
    // Each k is a step of 22.5 degrees from the vertical, mirrored into four quadrants; y grows
    // downwards. For r = 46 and k = 1, dx is 18 and dy 42, giving (64, 4) at index 1 and (28, 4)
    // at index 15.
    for (int k = 1; k <= 3; ++k) {
        const int dx = int(std::lround(r * std::sin(k * kPi / 8)));
        const int dy = int(std::lround(r * std::cos(k * kPi / 8)));
        points[k] = QPoint(c + dx, c - dy);      // upper right
        points[8 - k] = QPoint(c + dx, c + dy);  // lower right
        points[8 + k] = QPoint(c - dx, c + dy);  // lower left
        points[16 - k] = QPoint(c - dx, c - dy); // upper left
    }
    return points;
}

QPolygon sectorPolygon(int sector)
{
    const QVector<QPoint> outer = ring(kOuterRadius);
    const QVector<QPoint> inner = ring(kInnerRadius);
    // Sector 0 asks for index -1, and -1 % 16 is -1 in C++; adding 16 before the second modulo
    // gives 15.
    auto at = [](const QVector<QPoint>& points, int i) { return points[((i % 16) + 16) % 16]; };
    QPolygon polygon;
    // The outer arc runs clockwise and the inner one back, so the outline does not cross itself.
    polygon << at(outer, 2 * sector - 1) << at(outer, 2 * sector) << at(outer, 2 * sector + 1)
            << at(inner, 2 * sector + 1) << at(inner, 2 * sector) << at(inner, 2 * sector - 1);
    return polygon;
}

QPolygon discPolygon()
{
    return QPolygon(ring(kInnerRadius));
}

int sectorCommand(int sector)
{
    return sector >= 0 && sector < kSectorCount ? kSectorCommands[sector] : -1;
}

int sectorAt(const QPoint& pos)
{
    // The disc is made last and lies on top; of the sectors, the later one.
    if (QRegion(discPolygon(), Qt::OddEvenFill).contains(pos))
        return -1;
    for (int s = kSectorCount - 1; s >= 0; --s) {
        if (QRegion(sectorPolygon(s), Qt::OddEvenFill).contains(pos))
            return s;
    }
    return -2;
}

} // namespace ptzpad

std::optional<TourButtonState> tourStateForReport(long panelDevice, long device, int code, int done)
{
    // A failed command, or another device's report, must leave the shown buttons as they are.
    if (device != panelDevice || done == 0)
        return std::nullopt;
    if (code == kPtzCodeTourStarted)
        return TourButtonState::tourRunning();
    if (code == kPtzCodeTourStopped)
        return TourButtonState::tourStopped();
    return std::nullopt;
}
