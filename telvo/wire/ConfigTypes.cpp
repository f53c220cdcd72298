#include "ConfigTypes.h"

namespace kova::wire {

namespace {

constexpr ConfigKind S = ConfigKind::Stored;
constexpr ConfigKind R = ConfigKind::ReadOnly;
constexpr ConfigKind C = ConfigKind::Command;
constexpr ConfigKind N = ConfigKind::None;

// type, kind, size, shared storage
constexpr ConfigTypeInfo kTable[] = {
    {0, R, 139, 0},       {1, R, 440, 1},       {2, S, 2568, 2},     {3, S, 264, 3},
    {4, S, 84, 4},        {5, S, 716, 5},       {6, C, 716, 6},      {7, S, 472, 7},
    {8, S, 2004, 8},      {9, S, 212, 9},       {10, S, 412, 10},    {11, S, 516, 11},
    {12, N, 0, 12},       {13, N, 0, 13},       {14, S, 216, 14},    {15, S, 1720, 15},
    {16, S, 268, 16},     {17, S, 208, 17},     {18, S, 16, 18},     {19, S, 420, 19},
    {20, R, 4484, 20},    {21, S, 1380, 21},    {22, S, 232, 22},    {23, C, 0, 23},
    {24, S, 56, 24},      {25, S, 140, 25},     {26, S, 228, 26},    {27, S, 140, 27},
    {28, S, 2104, 28},    {29, S, 144, 29},     {30, S, 4712, 30},   {31, S, 212, 31},
    {32, S, 4968, 32},    {33, S, 1372, 33},    {34, S, 1356, 34},   {35, S, 8812, 35},
    {36, S, 13, 36},      {37, S, 1294324, 37}, {38, S, 85112, 38},  {39, S, 1294324, 39},
    {40, S, 11796, 40},   {41, S, 10036, 41},   {42, S, 7828, 42},   {43, S, 1720, 43},
    {44, S, 1580, 44},    {45, S, 1576, 45},    {46, S, 51508, 46},  {47, S, 272, 47},
    {48, N, 0, 48},       {49, N, 0, 49},       {50, R, 466228, 50}, {51, C, 4232, 51},
    {52, C, 4164, 52},    {53, C, 4232, 53},    {54, C, 4196, 54},   {55, C, 96, 55},
    {56, C, 4232, 56},    {57, C, 4164, 57},    {58, R, 466228, 50}, {59, S, 619688, 59},
    {60, S, 216, 60},     {61, N, 0, 61},       {62, N, 0, 62},      {63, R, 248, 63},
    {64, S, 1294324, 37},
};

static_assert(sizeof(kTable) / sizeof(kTable[0]) == kMaxConfigType + 1, "one entry per type");

} // namespace

ConfigTypeInfo configType(int32_t type)
{
    if (type < 0 || type > kMaxConfigType)
        return {type, ConfigKind::None, 0, type};
    return kTable[type];
}

std::vector<int32_t> recordTypes()
{
    std::vector<int32_t> types;
    for (const ConfigTypeInfo& info : kTable) {
        if (info.kind == ConfigKind::Stored || info.kind == ConfigKind::ReadOnly)
            types.push_back(info.type);
    }
    return types;
}

} // namespace kova::wire
