// Which sets of a stored record the emulated device takes. One table holds a
// row for every configuration type whose sets the device checks: the type, the
// size of its record, the fields the device keeps to itself or checks (ports,
// addresses, ranges), and a rule of the record's own file for what no field
// check says. One routine walks it; a type without a row takes every set of
// its size.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>

namespace devsim {

// False when the device refuses to store `next` over `stored`, two records of
// the storage type `storageType`. A device of kind `deviceKind` offers its own
// snapshot intervals.
bool setAccepted(kova::wire::ConfigType storageType, const QByteArray& stored,
                 const QByteArray& next, int deviceKind);

} // namespace devsim
