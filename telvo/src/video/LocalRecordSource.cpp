#include "LocalRecordSource.h"

#include "RecordFileOpen.h"

#include <algorithm>
#include <cstddef>

namespace telvo {

namespace {

// Start code at p[i]: 00 00 01 (a four-byte one ends in the same three bytes).
bool startCodeAt(const std::vector<uint8_t>& b, size_t i)
{
    return i + 3 <= b.size() && b[i] == 0 && b[i + 1] == 0 && b[i + 2] == 1;
}

} // namespace

void AccessUnitSplitter::feed(const uint8_t* data, size_t size, const Unit& unit)
{
    m_buffer.insert(m_buffer.end(), data, data + size);
    // The next start code from `from` on, with the leading zero of a four-byte one
    // found after `lead`; the buffer's size when there is none yet.
    const auto findStart = [this](size_t lead, size_t from) {
        for (size_t i = from; i + 3 <= m_buffer.size(); ++i) {
            if (startCodeAt(m_buffer, i))
                return (i > lead && m_buffer[i - 1] == 0) ? i - 1 : i;
        }
        return m_buffer.size();
    };
    size_t pos = findStart(0, 0);
    if (pos == m_buffer.size()) {
        // No start code yet: keep what may be the beginning of one.
        const size_t keep = std::min<size_t>(m_buffer.size(), 3);
        m_buffer.erase(m_buffer.begin(), m_buffer.end() - static_cast<std::ptrdiff_t>(keep));
        m_searchedTo = 0;
        return;
    }
    // NAL units between start codes; the last one may still grow. Its bytes already
    // searched are not searched again as more come.
    for (;;) {
        const size_t lead = pos + 3;
        const size_t next = findStart(lead, std::max(lead, m_searchedTo));
        if (next == m_buffer.size()) {
            // The last two bytes may yet begin a start code.
            m_searchedTo = std::max(lead, m_buffer.size() - std::min<size_t>(m_buffer.size(), 2));
            break;
        }
        takeNal(pos, next, unit);
        pos = next;
    }
    if (m_buffer.size() - pos > kMaxNalBytes) {
        // Larger than any frame a recorder writes: a damaged file (a run of zeros holds
        // no start code). The unit is dropped; splitting goes on at the next start code.
        m_buffer.erase(m_buffer.begin(), m_buffer.end() - 3);
        m_searchedTo = 0;
        return;
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(pos));
    m_searchedTo -= pos;
}

void AccessUnitSplitter::finish(const Unit& unit)
{
    // The buffer holds the last NAL unit from its start code on; or, before the
    // first start code and after a dropped damaged run, up to three bytes that
    // begin no NAL unit: those are no frame.
    if (startCodeAt(m_buffer, 0) ||
        (!m_buffer.empty() && m_buffer[0] == 0 && startCodeAt(m_buffer, 1)))
        takeNal(0, m_buffer.size(), unit);
    m_buffer.clear();
    m_searchedTo = 0;
    if (m_unitHasSlice)
        unit(m_unit.data(), m_unit.size(), m_unitKey);
    m_unit.clear();
    m_unitHasSlice = false;
    m_unitKey = false;
}

void AccessUnitSplitter::takeNal(size_t begin, size_t end, const Unit& unit)
{
    size_t header = begin;
    while (header < end && m_buffer[header] == 0)
        ++header;
    ++header; // past the 01 of the start code
    if (header >= end)
        return;
    const int type = m_buffer[header] & 0x1f;
    const bool slice = type == 1 || type == 5;
    // A slice with first_mb_in_slice 0 (its first bit set) or a parameter set,
    // SEI or delimiter after a slice starts the next access unit.
    const bool firstSlice = slice && header + 1 < end && (m_buffer[header + 1] & 0x80) != 0;
    const bool opens = firstSlice || type == 6 || type == 7 || type == 8 || type == 9;
    if (opens && m_unitHasSlice) {
        unit(m_unit.data(), m_unit.size(), m_unitKey);
        m_unit.clear();
        m_unitHasSlice = false;
        m_unitKey = false;
    }
    if (m_unit.size() + (end - begin) > kMaxUnitBytes) {
        // Slices without end: a damaged file. The unit is dropped.
        m_unit.clear();
        m_unitHasSlice = false;
        m_unitKey = false;
        return;
    }
    m_unit.insert(m_unit.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(begin),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(end));
    m_unitHasSlice = m_unitHasSlice || slice;
    m_unitKey = m_unitKey || type == 5;
}

LocalRecordSource::LocalRecordSource(std::string path, int64_t fileBegin, int64_t from, int64_t to,
                                     int speed)
    : m_path(std::move(path)), m_fileBeginMs(fileBegin * 1000), m_fromMs(from * 1000),
      m_toMs(to * 1000), m_speed(speed), m_positionMs(std::max(from, fileBegin) * 1000)
{
}

LocalRecordSource::~LocalRecordSource()
{
    if (m_file)
        std::fclose(m_file);
}

bool LocalRecordSource::open()
{
    const int fd = openRecordFile(m_path);
    if (fd < 0)
        return false;
    m_file = ::fdopen(fd, "rb");
    if (!m_file)
        ::close(fd);
    return m_file != nullptr;
}

bool LocalRecordSource::readMore()
{
    if (m_eof || !m_file)
        return false;
    std::vector<uint8_t> chunk(kReadChunk);
    const size_t n = std::fread(chunk.data(), 1, chunk.size(), m_file);
    const auto keep = [this](const uint8_t* d, size_t s, bool key) {
        m_ready.push_back({std::vector<uint8_t>(d, d + s), key});
    };
    if (n > 0)
        m_splitter.feed(chunk.data(), n, keep);
    if (n < chunk.size()) {
        m_eof = true;
        m_splitter.finish(keep);
    }
    return true;
}

bool LocalRecordSource::step(int64_t nowMs, const Frame& frame)
{
    if (m_lastStepMs < 0)
        m_lastStepMs = nowMs;
    if (!m_paused && m_started)
        m_positionMs += (nowMs - m_lastStepMs) * m_speed / 0x400;
    m_lastStepMs = nowMs;
    if (m_paused)
        return true;
    for (;;) {
        if (m_readyPos == m_ready.size()) {
            m_ready.clear();
            m_readyPos = 0;
            if (!readMore() && m_ready.empty())
                return false; // the file ended
            if (m_ready.empty())
                continue;
        }
        const Pending& p = m_ready[m_readyPos];
        const int64_t at = m_fileBeginMs + m_frameIndex * kFrameMs;
        if (at >= m_toMs)
            return false;
        if (!m_started) {
            // Up to the start at full speed, shown from a key frame on.
            if (at < m_fromMs || !p.key) {
                ++m_readyPos;
                ++m_frameIndex;
                continue;
            }
            m_started = true;
            m_positionMs = at;
        } else if (at > m_positionMs) {
            return true; // not due yet
        }
        frame(p.data.data(), p.data.size(), p.key, at * 1000);
        ++m_readyPos;
        ++m_frameIndex;
    }
}

} // namespace telvo
