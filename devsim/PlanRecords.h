// The emulated recorder's own record plan (configuration type 33) and
// snapshot plan (type 34): their defaults.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>

namespace devsim {

// The plan as the device starts: recording by the week's sections, General
// all day in section 1 of every day (00:00-24:00, enabled), the other
// sections unused; the record plan supports Alarm, SD and USB, records 60
// minutes a file with 5 seconds before; the snapshot plan 5 seconds before.
QByteArray defaultPlanRecord(kova::wire::ConfigType type);

} // namespace devsim
