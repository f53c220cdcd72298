// A device connection's record search: asks the device for the recordings of its
// channel 0 and keeps the answer in the record index, its whole history after each
// login and its recent days now and then.
#include "DeviceConnection.h"
#include "InputChecks.h"
#include "RecordIndex.h"
#include "RecordSizes.h"
#include "RecordTimes.h"

#include "telvo/wire/RecordMessages.h"

#include <algorithm>
#include <string>

namespace telvo {

using namespace kova::wire;

void DeviceConnection::searchRecords(int64_t from, int64_t to)
{
    searchRecords(from, to, false);
}

void DeviceConnection::searchRecords(int64_t from, int64_t to, bool history, size_t recordsAnswered)
{
    if (!m_ctx.recordIndex() || to <= from)
        return;
    RecordSearchRequest req;
    req.channel = 0;
    req.from = from;
    req.to = to;
    Pending p;
    p.op = Op::RecordSearch;
    p.from = from;
    p.to = to;
    p.history = history;
    p.recordsAnswered = recordsAnswered;
    sendRequest(p, MessageType::RecordSearchRequest, encode(req));
}

void DeviceConnection::startHistory(int64_t now)
{
    m_history = HistoryWalk{};
    m_recordSearchCutReported = false;
    m_history.indexedFrom = now + 86400;
    m_history.done = !m_ctx.recordIndex();
    askHistory();
}

void DeviceConnection::askHistory()
{
    if (m_history.done || m_history.asking)
        return;
    const int64_t to = m_history.indexedFrom;
    // Steps go back a month at a time while they find recordings; after one that finds
    // none, everything older is asked at once (mostly nothing is left).
    m_history.stepFrom =
        m_history.lastFound
            ? std::max(kEarliestRecordTime, to - int64_t(kRecordHistoryStepDays) * 86400)
            : kEarliestRecordTime;
    m_history.stepFound = false;
    m_history.asking = true;
    searchRecords(m_history.stepFrom, to, true);
}

void DeviceConnection::handleRecordSearchAnswer(const Pending& p, const FrameView& f)
{
    RecordSearchResponse r;
    if (!decode(f.payload, f.size, r)) {
        fail(TELVO_LOGIN_NOT_FOUND, "malformed record search answer", TELVO_ERR_CONNECT_SERVER);
        return;
    }
    RecordIndex* index = m_ctx.recordIndex();
    const std::optional<DeviceEntry> entry = m_ctx.registry().entry(m_id);
    if (r.result != TELVO_OK || !index || !entry) {
        if (p.history)
            m_history.asking = false; // asked again at the next refresh
        return;
    }
    int64_t coveredTo = p.to;
    std::vector<WireRecord>& records = r.records;
    const size_t recordsAnswered = p.recordsAnswered + records.size();
    bool cut = false;
    // A full answer may have left records out: keep what begins before the last
    // record's begin and ask again from there. When that would not move the search
    // forward (the last record begins at the range's start or outside it), or when the
    // search's answers hold as many records as one search takes, the search ends there.
    if (records.size() >= kMaxRecordsPerAnswer) {
        const int64_t lastBegin = records.back().begin;
        const bool movesOn = lastBegin > p.from && lastBegin < p.to;
        coveredTo = movesOn ? lastBegin : p.from;
        cut = !movesOn || recordsAnswered >= kMaxRecordsPerSearch;
        records.erase(
            std::remove_if(records.begin(), records.end(),
                           [coveredTo](const WireRecord& w) { return w.begin >= coveredTo; }),
            records.end());
    }
    // What cannot be a recording never reaches the index: times outside 1970-2106,
    // an end that is not after the begin.
    const size_t answered = records.size();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const WireRecord& w) { return !plausibleRecord(w); }),
                  records.end());
    if (records.size() < answered)
        m_ctx.guard().implausibleRecords.fetch_add(answered - records.size(),
                                                   std::memory_order_relaxed);
    // A size its length cannot hold is not the record's: kept as unknown.
    for (WireRecord& w : records) {
        if (!plausibleRecordSize(w)) {
            w.sizeKb = kUnknownRecordSize;
            m_ctx.guard().implausibleRecordSizes.fetch_add(1, std::memory_order_relaxed);
        }
    }
    index->replaceDeviceRecords(entry->key, p.from, coveredTo, records);
    if (p.history) {
        // Only a record that begins in the step tells that older ones may follow: one
        // reaching into it from before is the next step's.
        m_history.stepFound =
            m_history.stepFound ||
            std::any_of(records.begin(), records.end(),
                        [&p](const WireRecord& w) { return w.begin >= p.from && w.begin < p.to; });
    }
    if (cut) {
        cutRecordSearch(p);
        return;
    }
    if (coveredTo < p.to) {
        searchRecords(coveredTo, p.to, p.history, recordsAnswered);
        return;
    }
    if (!p.history)
        return;
    m_history.asking = false;
    m_history.indexedFrom = m_history.stepFrom;
    m_history.lastFound = m_history.stepFound;
    m_history.done = m_history.stepFrom <= kEarliestRecordTime;
    askHistory();
}

void DeviceConnection::cutRecordSearch(const Pending& p)
{
    m_ctx.guard().recordSearchesCut.fetch_add(1, std::memory_order_relaxed);
    if (p.history) {
        // Older steps would end the same way: the walk stops here.
        m_history.asking = false;
        m_history.done = true;
    }
    if (m_recordSearchCutReported)
        return;
    m_recordSearchCutReported = true;
    const std::optional<DeviceEntry> entry = m_ctx.registry().entry(m_id);
    const std::string message = "Not every recording of device " +
                                (entry ? plainDeviceName(entry->key) : std::string()) +
                                " is listed: its record search did not end (at most " +
                                std::to_string(kMaxRecordsPerSearch) + " records are taken)";
    m_ctx.events().emit(MessageEvent::Text, 0, -1, 0, const_cast<char*>(message.c_str()), 0);
}

} // namespace telvo
