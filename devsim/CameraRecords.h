// The emulated recorder's camera parameters (configuration type 41): the
// default of each channel and the rule for which sets it accepts.
#pragma once

#include <QByteArray>

namespace devsim {

// Parameters in range, automatic exposure 0..40 ms, six manual shutters in
// the order the device lists them (not sorted).
QByteArray defaultCameraParamRecord();

// The shutter count is the device's and its values may only change order;
// slow shutter 0/2/4/6, DNC threshold 10..50, AE sensitivity 1..10 and the
// NT levels 0..5 are required. False refuses the set.
bool cameraParamSetAllowed(const QByteArray& stored, const QByteArray& next);

} // namespace devsim
