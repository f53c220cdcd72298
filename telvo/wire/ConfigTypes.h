// Configuration types of the device protocol and the fixed size of each
// type's record. The same table serves the library (to bound requests) and
// the emulator (to hold one record of each type at its exact size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kova::wire {

enum class ConfigKind {
    None,     // no record of this type exists
    Stored,   // a record kept by the device, read by a get, replaced by a set
    ReadOnly, // a record the device reports but does not take
    Command,  // a set is an operation (test mail, user change ...), nothing is stored
};

struct ConfigTypeInfo
{
    int32_t type;
    ConfigKind kind;
    uint32_t size;       // exact record size; 0 for commands of any length
    int32_t storageType; // the type whose record it shares (64 -> 37, 58 -> 50), else itself
};

constexpr int32_t kMaxConfigType = 64;

// The entry of a type; kind None for unknown types.
ConfigTypeInfo configType(int32_t type);
// Every type that has a record (Stored or ReadOnly), ascending.
std::vector<int32_t> recordTypes();

} // namespace kova::wire
