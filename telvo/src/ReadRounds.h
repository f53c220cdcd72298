// When the network thread reads the device sockets. Each wake-up of a thread
// costs about as much processor time as decoding a picture on a virtual
// machine; while the devices' data comes at more wake-ups a second than
// rounds of kRoundMs make (many live streams), the thread reads the sockets
// once a round, whatever is there, and sleeps in between (posted work and
// timers still wake it): at most kDenseWakeUps wake-ups a second however many
// streams come. A frame interval of rounds that find nothing (the streams
// stopped) ends the rounds; from then on every arrival wakes the thread
// again. The pictures are then up to one round later; a round is a quarter of
// a frame interval at 25 frames a second. A read that finds more than it takes
// at once (a download, which the device sends as fast as it is read) ends the
// rounds at once, and none begin for the next second.
#pragma once

#include <cstdint>

namespace telvo {

class ReadRounds
{
public:
    static constexpr int64_t kRoundMs = 10;
    // Wake-ups with data in a second beyond which rounds pay.
    static constexpr int kDenseWakeUps = int(1000 / kRoundMs);
    // Rounds in a row with nothing that end the rounds.
    static constexpr int kQuietRounds = 4;

    // Not before this time may the thread wait on the sockets again (0: at once).
    int64_t socketsFrom() const { return m_roundEnd; }
    // What a read of the devices' sockets found, least first.
    enum class Read { Nothing, Data, Bulk };

    // The sockets were read at `nowMs`.
    void read(int64_t nowMs, Read found)
    {
        if (nowMs - m_secondStart >= 1000) {
            m_lastSecond = nowMs - m_secondStart < 2000 && !m_bulk ? m_wakeUps : 0;
            m_secondStart = nowMs;
            m_wakeUps = 0;
            m_bulk = false;
        }
        if (found == Read::Bulk) {
            m_bulk = true;
            m_lastSecond = 0;
            m_roundEnd = 0;
            return;
        }
        if (found == Read::Nothing) {
            const bool goOn = m_roundEnd != 0 && ++m_quietRounds < kQuietRounds;
            m_roundEnd = goOn ? nowMs + kRoundMs : 0;
            return;
        }
        ++m_wakeUps;
        m_quietRounds = 0;
        if (m_roundEnd != 0 || m_lastSecond > kDenseWakeUps)
            m_roundEnd = nowMs + kRoundMs;
    }

private:
    int64_t m_roundEnd = 0;
    int64_t m_secondStart = 0;
    int m_wakeUps = 0;     // reads with data in the current second
    int m_lastSecond = 0;  // ... in the second before
    int m_quietRounds = 0; // rounds in a row that found nothing
    bool m_bulk = false;   // a download's read in the current second
};

} // namespace telvo
