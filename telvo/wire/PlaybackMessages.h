// The messages of playback by time: a client asks a device to stream a
// channel's recordings from a time at a speed, pauses, resumes and changes
// the speed of that stream, and hears when it reached the end.
#pragma once

#include "WireCodec.h"

#include <cstdint>
#include <vector>

namespace kova::wire {

// Speeds, from an eighth of the recorded pace to eight times it; normal is 0x400.
enum PlaybackSpeed : int32_t {
    PlaybackSlowest = 0x80,
    PlaybackNormal = 0x400,
    PlaybackFastest = 0x2000,
};
bool isPlaybackSpeed(int32_t speed);

enum PlaybackAction : int32_t {
    PlaybackPause = 1,
    PlaybackResume = 2,
    PlaybackSetSpeed = 3,
};

struct PlaybackStartRequest
{
    int32_t channel = 0;
    int64_t from = 0; // seconds since 1970 (UTC)
    int64_t to = 0;
    uint32_t streamId = 0;
    int32_t speed = PlaybackNormal;
};

struct PlaybackControlRequest
{
    uint32_t streamId = 0;
    int32_t action = PlaybackPause;
    int32_t value = 0; // the speed of PlaybackSetSpeed
};

// Unsolicited: the stream reached the end of the asked range (or of the
// recordings in it) and is gone.
struct PlaybackEnd
{
    uint32_t streamId = 0;
    int64_t time = 0; // the recorded time reached
};

std::vector<uint8_t> encode(const PlaybackStartRequest& m);
std::vector<uint8_t> encode(const PlaybackControlRequest& m);
std::vector<uint8_t> encode(const PlaybackEnd& m);
bool decode(const uint8_t* p, size_t n, PlaybackStartRequest& m);
bool decode(const uint8_t* p, size_t n, PlaybackControlRequest& m);
bool decode(const uint8_t* p, size_t n, PlaybackEnd& m);

} // namespace kova::wire
