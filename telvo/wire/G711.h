// G.711 mu-law, the audio format of the device protocol (8 kHz, mono): one
// byte per sample. Shared by the library and the emulator.
#pragma once

#include <cstdint>

namespace kova::wire {

inline int16_t muLawToLinear(uint8_t mu)
{
    mu = static_cast<uint8_t>(~mu);
    const int sign = mu & 0x80;
    const int exponent = (mu >> 4) & 0x07;
    const int mantissa = mu & 0x0F;
    int sample = ((mantissa << 3) + 0x84) << exponent;
    sample -= 0x84;
    return static_cast<int16_t>(sign ? -sample : sample);
}

inline uint8_t linearToMuLaw(int16_t pcm)
{
    constexpr int kBias = 0x84;
    constexpr int kClip = 32635;
    int sample = pcm;
    const int sign = sample < 0 ? 0x80 : 0;
    if (sign)
        sample = -sample;
    if (sample > kClip)
        sample = kClip;
    sample += kBias;
    int exponent = 7;
    for (int mask = 0x4000; (sample & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (sample >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | (exponent << 4) | mantissa));
}

constexpr int kAudioSampleRate = 8000;

} // namespace kova::wire
