// Sound and talk through Qt Multimedia: a window's G.711 audio played on the
// default output device, and the default microphone captured as G.711 for
// talk. Qt's audio objects live on a thread of their own with an event loop.
// Without a QCoreApplication, or without the device, opening fails cleanly.
#pragma once

#include "telvo/TelvoClient.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace telvo {

class AudioThread;

class AudioService
{
public:
    AudioService();
    ~AudioService();

    // > 0 opened; 0 no output device (or no Qt application).
    int openSound(int window);
    void closeSound(int window);
    bool soundOpen(int window) const;
    // volume 0..100; kept for the window also while its sound is closed, and used
    // when it opens.
    void setVolume(int window, int volume);
    int volume(int window) const; // -1 for a window out of range
    // Network thread: a block of the window's audio (G.711 mu-law).
    void play(int window, const uint8_t* muLaw, size_t size);

    // > 0 started; 0 no microphone. onAudio receives G.711 blocks on the
    // audio thread.
    int startCapture(int window, std::function<void(std::vector<uint8_t>)> onAudio);
    void stopCapture(int window);

    void shutdown();

private:
    // Creates the audio thread on first use (the API caller's thread).
    AudioThread* thread();
    // What the other members use: the network thread plays and stops through it
    // while the caller's thread may create the audio thread.
    AudioThread* current() const { return m_current.load(std::memory_order_acquire); }
    std::unique_ptr<AudioThread> m_thread;
    std::atomic<AudioThread*> m_current{nullptr};
    std::array<std::atomic<int>, TELVO_MAX_LIVE_WINDOWS> m_volumes;
};

} // namespace telvo
