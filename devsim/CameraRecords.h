// The emulated recorder's camera parameters (configuration type 41): the
// default of each channel and the shutters a set must keep.
#pragma once

#include <QByteArray>

namespace devsim {

// Parameters in range, automatic exposure 0..40 ms, six manual shutters in
// the order the device lists them (not sorted).
QByteArray defaultCameraParamRecord();

// The shutter values may only change order, and the slow shutter is 0, 2, 4
// or 6 (the count and the ranges of the other fields: SetRules.h). False
// refuses the set.
bool cameraShuttersValid(const QByteArray& stored, const QByteArray& next);

} // namespace devsim
