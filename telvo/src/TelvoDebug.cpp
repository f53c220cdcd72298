/*
 * Copies the library's counters into plain C records for tests and benchmarks, and writes test
 * data straight into the picture store and the record index. The functions that need the library
 * take their own shared_ptr from Library::current(), so the object lives until the call returns
 * even if another thread lets go of it meanwhile. Without a library they change nothing, and those
 * with a result return 0, -1 or an error code.
 */
#include "TelvoDebug.h"

#include "Library.h"
#include "video/DirectPresenter.h"

using telvo::Library;

extern "C" {

int Telvo_Debug_GetWindowStats(int window, Telvo_DebugWindowStats* stats)
{
    const std::shared_ptr<Library> l = Library::current();
    if (!l || !stats || !telvo::PlayStats::validWindow(window))
        return 0;
    // The counters are loaded one after another, so the record is no single moment: a later load
    // can include a frame that an earlier one missed. Compare them exactly only while no video
    // runs.
    telvo::WindowCounters& c = l->stats.window(window);
    stats->videoPackets = c.videoPackets.load();
    stats->audioPackets = c.audioPackets.load();
    stats->packetsDropped = c.packetsDropped.load();
    stats->framesDecoded = c.framesDecoded.load();
    stats->packetsSkippedHidden = c.packetsSkippedHidden.load();
    stats->decodeErrors = c.decodeErrors.load();
    stats->framesDelivered = c.framesDelivered.load();
    stats->framesPresented = c.framesPresented.load();
    stats->framesReplaced = c.framesReplaced.load();
    stats->recordedFrames = c.recordedFrames.load();
    stats->width = c.width.load();
    stats->height = c.height.load();
    stats->decodeCpuNs = c.decodeCpuNs.load();
    stats->scaleCpuNs = c.scaleCpuNs.load();
    stats->lastVideoSentUs = c.lastVideoSentUs.load();
    return 1;
}

int Telvo_Debug_GetLatencyHistogram(uint64_t* buckets, int count)
{
    const std::shared_ptr<Library> l = Library::current();
    if (!l || !buckets || count <= 0)
        return 0;
    // The smaller of the two bounds keeps both the caller's array and the bucket index in range.
    // With count below kLatencyBuckets the caller gets the lowest latencies only, without the last
    // bucket that gathers the rest.
    const int n =
        count < telvo::PlayStats::kLatencyBuckets ? count : telvo::PlayStats::kLatencyBuckets;
    for (int i = 0; i < n; ++i)
        buckets[i] = l->stats.latencyBucket(i);
    return n;
}

void Telvo_Debug_ResetStats(void)
{
    if (const std::shared_ptr<Library> l = Library::current())
        l->stats.reset();
}

int Telvo_Debug_GetPlaybackVolume(int window)
{
    const std::shared_ptr<Library> l = Library::current();
    // The -1 here stands for a missing library only; a window out of range is left to
    // playback.volume.
    return l ? l->playback.volume(window) : -1;
}

int Telvo_Debug_SharedPictureBlocks(void)
{
    // Asks the presenter's single instance, so this works without a library too.
    return telvo::DirectPresenter::instance().sharedBlocks();
}

const char* Telvo_Debug_ScalerFilter(void)
{
    return telvo::scalerFilterName();
}

int Telvo_Debug_StorePictures(const Telvo_PictureInfo* pictures, const int64_t* times, int count)
{
    const std::shared_ptr<Library> l = Library::current();
    if (!l)
        return TELVO_ERR_FAILED;
    return l->pictures.addMany(pictures, times, count);
}

int Telvo_Debug_StoreDeviceRecords(const char* deviceKey, int64_t from, int64_t to,
                                   const Telvo_RecordInfo* records, int count)
{
    const std::shared_ptr<Library> l = Library::current();
    // One test catches both kinds of failure and the return tells them apart. A count of 0 with
    // null records passes and hands on an empty list, like a search that found nothing.
    if (!l || !deviceKey || count < 0 || (count > 0 && !records))
        return l ? TELVO_ERR_INVALID_PARAM : TELVO_ERR_FAILED;
    std::vector<kova::wire::WireRecord> answered;
    // The cast relies on the check above: a negative count would turn into a huge size.
    answered.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        kova::wire::WireRecord r;
        r.channel = records[i].channel;
        r.type = records[i].recordType;
        r.sizeKb = records[i].sizeKB;
        r.begin = records[i].begin;
        r.end = records[i].end;
        answered.push_back(r);
    }
    // Kept in the file before the call returns, also while the file is checked.
    return l->recordIndex.replaceDeviceRecords(deviceKey, from, to, answered) &&
                   l->recordIndex.waitUntilChecked()
               ? TELVO_OK
               : TELVO_ERR_FAILED;
}

int Telvo_Debug_GetGuardStats(Telvo_DebugGuardStats* stats)
{
    const std::shared_ptr<Library> l = Library::current();
    if (!l || !stats)
        return 0;
    // These counters belong to the engine, while Telvo_Debug_ResetStats resets l->stats, so
    // compare two readings instead of expecting zero.
    const telvo::GuardStats& g = l->engine.guard();
    stats->foreignMediaFrames = g.foreignMediaFrames.load();
    stats->searchAnswersIgnored = g.searchAnswersIgnored.load();
    stats->searchAnswersInvalid = g.searchAnswersInvalid.load();
    stats->searchAnswersOverLimit = g.searchAnswersOverLimit.load();
    stats->wrongSizeRecords = g.wrongSizeRecords.load();
    stats->implausibleRecords = g.implausibleRecords.load();
    stats->positionsOutOfRange = g.positionsOutOfRange.load();
    stats->implausibleRecordSizes = g.implausibleRecordSizes.load();
    stats->recordSearchesCut = g.recordSearchesCut.load();
    stats->implausibleLogTimes = g.implausibleLogTimes.load();
    return 1;
}

} // extern "C"
