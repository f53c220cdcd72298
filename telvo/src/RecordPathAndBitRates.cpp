// The record folder (Telvo_Client_RecordPath) and the bit-rate choices of the
// encode record's streams (Telvo_Client_GetDeviceEncodeConfigBitRateValue*).
#include "FileModes.h"
#include "InputChecks.h"
#include "Library.h"
#include "Text.h"

#include "telvo/wire/EncodeRecordLayout.h"

#include <array>
#include <cstring>

using telvo::Library;
namespace layout = kova::wire::encoderecord;

namespace {

// Windows of the bit-rate answers (event 3/5) asked for the stream settings.
constexpr int kBitRateWindow = 65;
constexpr int kBitRateWindowFrameChanged = 66;

// The stream part of a record's channel, copied now: the caller's record is
// not looked at again once the call returned.
bool copyStreamPart(const char* record, int recordChannel, int stream,
                    std::array<uint8_t, layout::kStreamPartSize>& part)
{
    if (!record || recordChannel < 0 || recordChannel >= layout::kMaxChannels || stream < 0 ||
        stream > 1)
        return false;
    std::memcpy(part.data(), record + layout::streamPartOffset(recordChannel, stream), part.size());
    return true;
}

int requestBitRates(long device, int channel, const char* record, int recordChannel, int stream,
                    const char* previous, int window)
{
    std::shared_ptr<Library> l = Library::current();
    if (!l)
        return TELVO_ERR_FAILED;
    std::array<uint8_t, layout::kStreamPartSize> part{};
    std::array<uint8_t, layout::kStreamPartSize> before{};
    int result = TELVO_OK;
    if (!copyStreamPart(record, recordChannel, stream, part))
        result = TELVO_ERR_INVALID_PARAM;
    else if (device <= 0 || device > INT32_MAX || !l->registry.entry(device))
        result = TELVO_ERR_DEVICE_NOT_EXIST;
    else if (!l->registry.entry(device)->online)
        result = TELVO_ERR_OFFLINE;
    if (previous)
        std::memcpy(before.data(), previous, before.size());
    // Every call is answered by exactly one event 3/5: an empty list when the
    // request cannot go out or fails.
    if (result == TELVO_ERR_INVALID_PARAM)
        l->engine.bitRateFailed(device, window, stream);
    else if (previous)
        l->engine.bitRateFrameChanged(device, channel, stream, part, before, window);
    else
        l->engine.bitRate(device, channel, stream, part, window);
    return result;
}

} // namespace

extern "C" {

int Telvo_Client_RecordPath(char* path, int pathSize, int set)
{
    std::shared_ptr<Library> l = Library::current();
    if (!l)
        return TELVO_ERR_FAILED;
    if (!path || pathSize <= 0)
        return TELVO_ERR_INVALID_PARAM;
    if (set == 0) {
        Telvo_RecordSettings settings;
        std::memset(&settings, 0, sizeof settings);
        l->local.recordSettings(&settings);
        std::string folder = telvo::firstUsableRecordPath(settings);
        if (folder.empty())
            folder = telvo::recordFallbackFolder(l->local, l->env.dataDir);
        if (folder.size() + 1 > static_cast<size_t>(pathSize)) {
            path[0] = '\0';
            return TELVO_ERR_INVALID_PARAM; // a cut path would name another folder
        }
        std::memcpy(path, folder.c_str(), folder.size() + 1);
        return TELVO_OK;
    }
    if (set != 1)
        return TELVO_ERR_INVALID_PARAM;
    const std::string folder = telvo::readText(path, static_cast<size_t>(pathSize));
    if (folder.size() >= TELVO_PATH_MAX || !telvo::isAcceptableFolderPath(folder))
        return TELVO_ERR_INVALID_PARAM;
    // The program's record folder is its own, like its data folder.
    if (telvo::makeRecordFolders(folder) != telvo::FolderProblem::None)
        return TELVO_ERR_FAILED;
    if (!l->local.setText("record_fallback_path", folder))
        return TELVO_ERR_FAILED;
    l->recorder.plansChanged();
    return TELVO_OK;
}

int Telvo_Client_GetDeviceEncodeConfigBitRateValue(long device, int channel,
                                                   const char* encodeRecord, int recordChannel,
                                                   int stream, int*, int caller)
{
    return requestBitRates(device, channel, encodeRecord, recordChannel, stream, nullptr,
                           caller != 0 ? kBitRateWindow : channel);
}

int Telvo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(long device, int channel,
                                                                 const char* encodeRecord, int,
                                                                 const char* previousStream,
                                                                 int stream, int*, int caller)
{
    // The part as it stands now and, beside it, the part as it was before
    // the change (both copied during the call).
    // The configuration window asks for its bound channel's block; the
    // stream settings edit the first one.
    if (!previousStream)
        encodeRecord = nullptr;
    const int recordChannel = caller == 0 ? channel : 0;
    return requestBitRates(device, channel, encodeRecord, recordChannel, stream, previousStream,
                           caller != 0 ? kBitRateWindowFrameChanged : channel);
}

} // extern "C"
