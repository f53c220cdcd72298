/*
 * Plays mu-law blocks per window through Qt and turns microphone samples into mu-law blocks for a
 * callback. Opening a sound or a capture creates the audio thread when there is none yet; the
 * QAudioOutput and QAudioInput objects are then made, changed and deleted on it through blocking
 * calls. play() takes a shorter path: it checks the window's atomic open flag and pushes into a
 * mutex-guarded buffer, from which the output pulls at its own pace. Volumes are stored in the
 * service, so they survive closing a sound.
 */
#include "AudioService.h"

#include "telvo/TelvoClient.h"
#include "telvo/wire/G711.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QIODevice>
#include <QThread>

#include <array>
#include <atomic>
#include <deque>
#include <mutex>

namespace telvo {

// Named rather than anonymous: the audio thread below, declared in the header, holds them.
namespace audio {

// Playback and capture both check this one format against the device, so a sample is two bytes,
// low byte first, in both directions; the byte handling in PcmBuffer and MicSink depends on that.
QAudioFormat pcmFormat()
{
    QAudioFormat f;
    f.setSampleRate(kova::wire::kAudioSampleRate);
    f.setChannelCount(1);
    f.setSampleSize(16);
    f.setSampleType(QAudioFormat::SignedInt);
    f.setByteOrder(QAudioFormat::LittleEndian);
    f.setCodec(QStringLiteral("audio/pcm"));
    return f;
}

// The decoded audio of one window, pulled by QAudioOutput on the audio thread.
class PcmBuffer : public QIODevice
{
public:
    // One mu-law byte becomes one 16-bit sample, so 160 bytes in add 160 samples, or 320 bytes for
    // the reader. The lock is needed because the writer and Qt's reads are on different threads.
    void push(const uint8_t* muLaw, size_t n)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < n; ++i)
            m_samples.push_back(kova::wire::muLawToLinear(muLaw[i]));
        // Keep at most a second: a late reader hears now, not the past.
        while (m_samples.size() > size_t(kova::wire::kAudioSampleRate))
            m_samples.pop_front();
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return qint64(m_samples.size()) * 2 + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        qint64 n = 0;
        // Hands out whole samples only: with maxSize 5 the loop stops at 4 bytes, as a split
        // sample would shift those after it. An empty queue gives 0, which for a sequential device
        // means nothing yet, where -1 would mean the end.
        while (n + 2 <= maxSize && !m_samples.empty()) {
            const int16_t s = m_samples.front();
            m_samples.pop_front();
            data[n++] = static_cast<char>(s & 0xff);
            data[n++] = static_cast<char>((s >> 8) & 0xff);
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    mutable std::mutex m_mutex;
    std::deque<int16_t> m_samples;
};

// Microphone samples turned into G.711 blocks.
class MicSink : public QIODevice
{
public:
    explicit MicSink(std::function<void(std::vector<uint8_t>)> onAudio)
        : m_onAudio(std::move(onAudio))
    {
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        std::vector<uint8_t> block;
        block.reserve(size_t(size / 2));
        for (qint64 i = 0; i + 1 < size; i += 2) {
            // The casts to uint8_t stop a negative char from spreading its sign over the high
            // byte: 0x34, 0x12 gives 0x1234, and 0x80, 0xff gives -128.
            const auto s = static_cast<int16_t>(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8));
            block.push_back(kova::wire::linearToMuLaw(s));
        }
        if (!block.empty() && m_onAudio)
            m_onAudio(std::move(block));
        return size;
    }

private:
    std::function<void(std::vector<uint8_t>)> m_onAudio;
};

} // namespace audio

// Qt's audio objects, owned by a thread with an event loop. Calls from other
// threads run there (blocking) through runHere().
class AudioThread : public QThread
{
public:
    AudioThread()
    {
        // A QThread object itself belongs to the thread that created it, so a plain QObject moved
        // into the new thread serves as the target for queued calls. Calls queued before its event
        // loop runs wait for it.
        m_context = new QObject;
        m_context->moveToThread(this);
        start();
    }
    ~AudioThread() override
    {
        // Order matters here: outputs and inputs go first, on their own thread, while the buffers
        // and sinks they use still exist. The event loop must still run for that call; only after
        // quit() and wait() are the buffers and sinks freed.
        runHere([this] {
            for (auto& w : m_windows) {
                delete w.output;
                delete w.input;
                w.output = nullptr;
                w.input = nullptr;
            }
            delete m_context;
            m_context = nullptr;
        });
        quit();
        wait();
        for (auto& w : m_windows) {
            delete w.buffer;
            delete w.mic;
        }
    }

    void runHere(const std::function<void()>& fn)
    {
        // A blocking queued call from the audio thread to itself would deadlock, so there fn runs
        // directly.
        if (QThread::currentThread() == this || !m_context)
            fn();
        else
            QMetaObject::invokeMethod(m_context, fn, Qt::BlockingQueuedConnection);
    }

    struct Window
    {
        QAudioOutput* output = nullptr;
        audio::PcmBuffer* buffer = nullptr;
        QAudioInput* input = nullptr;
        audio::MicSink* mic = nullptr;
        // Set only after buffer exists and the output has started; play() reads it from another
        // thread before touching buffer.
        std::atomic<bool> open{false};
        int volume = 100;
    };
    std::array<Window, TELVO_MAX_LIVE_WINDOWS> m_windows;

private:
    QObject* m_context = nullptr;
};

AudioService::AudioService()
{
    for (std::atomic<int>& v : m_volumes)
        v = 100;
}

AudioService::~AudioService()
{
    shutdown();
}

void AudioService::shutdown()
{
    // Runs once nothing else reaches the service any more (the network thread has stopped).
    m_current.store(nullptr, std::memory_order_release);
    // m_current is already null here, so current() stops handing out the thread before its
    // destructor runs.
    m_thread.reset();
}

AudioThread* AudioService::thread()
{
    if (!QCoreApplication::instance())
        return nullptr; // Qt's audio plugins need an application object
    if (!m_thread) {
        m_thread = std::make_unique<AudioThread>();
        m_current.store(m_thread.get(), std::memory_order_release);
    }
    return m_thread.get();
}

int AudioService::openSound(int window)
{
    AudioThread* t = thread();
    if (!t || window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return 0;
    int result = 0;
    const int volume = m_volumes[size_t(window)].load();
    // The lambda may write result by reference because the call blocks: it has finished before
    // openSound() goes on.
    t->runHere([t, window, volume, &result] {
        AudioThread::Window& w = t->m_windows[size_t(window)];
        w.volume = volume;
        if (w.output) {
            result = 1;
            return;
        }
        const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
        if (device.isNull() || !device.isFormatSupported(audio::pcmFormat()))
            return;
        // The buffer is made once per window and kept across closing, since play() may still be
        // pushing into it when the output goes.
        if (!w.buffer) {
            w.buffer = new audio::PcmBuffer;
            w.buffer->open(QIODevice::ReadOnly);
        }
        w.output = new QAudioOutput(device, audio::pcmFormat());
        w.output->setVolume(w.volume / 100.0);
        w.output->start(w.buffer);
        if (w.output->error() != QAudio::NoError) {
            delete w.output;
            w.output = nullptr;
            return;
        }
        w.open = true;
        result = 1;
    });
    return result;
}

void AudioService::closeSound(int window)
{
    AudioThread* t = current();
    if (!t || window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return;
    t->runHere([t, window] {
        AudioThread::Window& w = t->m_windows[size_t(window)];
        w.open = false;
        if (w.output) {
            w.output->stop();
            delete w.output;
            w.output = nullptr;
        }
    });
}

bool AudioService::soundOpen(int window) const
{
    const AudioThread* t = current();
    return t && window >= 0 && window < TELVO_MAX_LIVE_WINDOWS &&
           t->m_windows[size_t(window)].open.load();
}

void AudioService::setVolume(int window, int volume)
{
    if (window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return;
    const int v = std::max(0, std::min(volume, 100));
    // Stored before the thread is looked up, so a later openSound() finds it; 130 is kept as 100
    // and -5 as 0.
    m_volumes[size_t(window)] = v;
    AudioThread* t = current();
    if (!t)
        return; // no sound open yet: the volume waits for it
    t->runHere([t, window, v] {
        AudioThread::Window& w = t->m_windows[size_t(window)];
        w.volume = v;
        if (w.output)
            w.output->setVolume(v / 100.0);
    });
}

int AudioService::volume(int window) const
{
    if (window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return -1;
    return m_volumes[size_t(window)].load();
}

void AudioService::play(int window, const uint8_t* muLaw, size_t size)
{
    AudioThread* t = current();
    if (!t || window < 0 || window >= TELVO_MAX_LIVE_WINDOWS ||
        !t->m_windows[size_t(window)].open.load())
        return;
    AudioThread::Window& w = t->m_windows[size_t(window)];
    if (w.buffer)
        w.buffer->push(muLaw, size);
}

int AudioService::startCapture(int window, std::function<void(std::vector<uint8_t>)> onAudio)
{
    AudioThread* t = thread();
    if (!t || window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return 0;
    int result = 0;
    t->runHere([t, window, &result, &onAudio] {
        AudioThread::Window& w = t->m_windows[size_t(window)];
        if (w.input) {
            result = 1;
            return;
        }
        const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
        if (device.isNull() || !device.isFormatSupported(audio::pcmFormat()))
            return;
        // The sink of an earlier capture is still here after stopCapture(); with w.input null, no
        // input is writing to it.
        delete w.mic;
        w.mic = new audio::MicSink(std::move(onAudio));
        w.mic->open(QIODevice::WriteOnly);
        w.input = new QAudioInput(device, audio::pcmFormat());
        w.input->start(w.mic);
        if (w.input->error() != QAudio::NoError) {
            delete w.input;
            w.input = nullptr;
            return;
        }
        result = 1;
    });
    return result;
}

void AudioService::stopCapture(int window)
{
    AudioThread* t = current();
    if (!t || window < 0 || window >= TELVO_MAX_LIVE_WINDOWS)
        return;
    t->runHere([t, window] {
        AudioThread::Window& w = t->m_windows[size_t(window)];
        if (w.input) {
            w.input->stop();
            delete w.input;
            w.input = nullptr;
        }
    });
}

} // namespace telvo
