// Configuration types as Qt signal arguments and variants: the configuration
// answers cross from the library's thread in CClient's queued signals, and the
// pages pass their type in every signal of the configuration window.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QMetaType>

Q_DECLARE_METATYPE(kova::wire::ConfigType)

// Registers the type under its name, so that signals declared with it can be
// queued and spied on; called before such a signal is first emitted.
inline void registerConfigTypeMeta()
{
    qRegisterMetaType<kova::wire::ConfigType>("kova::wire::ConfigType");
}
