// A device connection's record search: asks the device for the recordings of its
// channel 0 and keeps the answer in the record index.
#include "DeviceConnection.h"
#include "RecordIndex.h"
#include "RecordTimes.h"

#include "telvo/wire/RecordMessages.h"

#include <algorithm>

namespace telvo {

using namespace kova::wire;

void DeviceConnection::searchRecords(int64_t from, int64_t to)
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
    sendRequest(p, MessageType::RecordSearchRequest, encode(req));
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
    if (r.result != TELVO_OK || !index || !entry)
        return;
    int64_t coveredTo = p.to;
    std::vector<WireRecord>& records = r.records;
    // A full answer may have left records out: keep what begins before the last
    // record's begin and ask again from there.
    if (records.size() >= kMaxRecordsPerAnswer) {
        const int64_t lastBegin = records.back().begin;
        if (lastBegin > p.from && lastBegin < p.to) {
            coveredTo = lastBegin;
            records.erase(
                std::remove_if(records.begin(), records.end(),
                               [coveredTo](const WireRecord& w) { return w.begin >= coveredTo; }),
                records.end());
        }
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
    index->replaceDeviceRecords(entry->key, p.from, coveredTo, records);
    if (coveredTo < p.to)
        searchRecords(coveredTo, p.to);
}

} // namespace telvo
