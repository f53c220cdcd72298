/*
 * Counters of the library's live video path and fillers of the picture
 * store and the record index, for its tests and benchmarks (not part of the program's interface;
 * include it from the source tree).
 */
#pragma once

#include "telvo/TelvoClient.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Telvo_DebugWindowStats
{
    uint64_t videoPackets; /* video frames received for the window */
    uint64_t audioPackets;
    uint64_t packetsDropped; /* the window's queue was full */
    uint64_t framesDecoded;
    uint64_t packetsSkippedHidden; /* not decoded: the window was not shown (or waited for a key
                                      frame) */
    uint64_t decodeErrors;
    uint64_t framesDelivered; /* pictures handed to the window */
    uint64_t framesPresented; /* pictures the window drew */
    uint64_t framesReplaced;  /* a newer picture came before it was drawn */
    uint64_t recordedFrames;  /* frames written to record files */
    int32_t width;            /* of the decoded picture */
    int32_t height;
    uint64_t decodeCpuNs;    /* CPU time the decode workers spent decoding the window's video */
    uint64_t scaleCpuNs;     /* ... and scaling and colouring its pictures for the window (both
                                estimated from one picture in eight, picked at random) */
    int64_t lastVideoSentUs; /* when the device sent its last video frame (microseconds since
                                1970, by the device's clock) */
} Telvo_DebugWindowStats;

/* 1 filled, 0 for a window out of range or without a library. */
TELVO_API int Telvo_Debug_GetWindowStats(int window, Telvo_DebugWindowStats* stats);
/* Latency of drawn pictures from the device's send time: buckets[i] counts
 * pictures of i ms (the last bucket: that and more). Returns buckets filled. */
TELVO_API int Telvo_Debug_GetLatencyHistogram(uint64_t* buckets, int count);
TELVO_API void Telvo_Debug_ResetStats(void);
/* Pictures' pixel blocks the X server shares with this process at the moment
 * (held while the library or a window holds a picture; none offscreen). */
TELVO_API int Telvo_Debug_SharedPictureBlocks(void);

/* The filter the library scales pictures with, as ffmpeg's scale filter
 * names it in its flags option ("fast_bilinear", ...). */
TELVO_API const char* Telvo_Debug_ScalerFilter(void);

/* Puts pictures into the local picture store as if captured at times[i]
 * (seconds since 1970): channel, kind, device name and path of each record are
 * taken; one transaction for all. Returns the number stored, negative on error. */
TELVO_API int Telvo_Debug_StorePictures(const Telvo_PictureInfo* pictures, const int64_t* times,
                                        int count);
/* Keeps a device's records in the record index as if its record search had
 * answered them for [from, to) (channel, recordType, sizeKB, begin and end of each
 * are taken), written to its file before it returns. Returns 1, or a negative error. */
TELVO_API int Telvo_Debug_StoreDeviceRecords(const char* deviceKey, int64_t from, int64_t to,
                                             const Telvo_RecordInfo* records, int count);
/* The sound volume (0..100) the library holds for a playback window, also while
 * its sound is off; -1 for a window out of range or without a library. */
TELVO_API int Telvo_Debug_GetPlaybackVolume(int window);
/* What the library refused from devices and the LAN since it started. */
typedef struct Telvo_DebugGuardStats
{
    uint64_t foreignMediaFrames;     /* frames of a stream their connection did not open */
    uint64_t searchAnswersIgnored;   /* search answers outside a search of ours */
    uint64_t searchAnswersInvalid;   /* search answers whose record cannot be a device */
    uint64_t searchAnswersOverLimit; /* devices of one search beyond its table's bound */
    uint64_t wrongSizeRecords;       /* configuration records of the wrong size */
    uint64_t implausibleRecords;     /* recordings of a record search dropped for their times:
                                        outside 1970-2106, or an end not after the begin */
    uint64_t positionsOutOfRange;    /* playback media times outside the asked range, not
                                        reported as positions */
    uint64_t implausibleRecordSizes; /* recordings of a record search whose size their length
                                        cannot hold, listed with an unknown size */
    uint64_t recordSearchesCut;      /* record searches ended before their range was through:
                                        the device's answers did not end */
    uint64_t implausibleLogTimes;    /* device log entries with a time outside 1970-2106,
                                        reported without a time */
} Telvo_DebugGuardStats;

/* 1 filled, 0 without a library. */
TELVO_API int Telvo_Debug_GetGuardStats(Telvo_DebugGuardStats* stats);

#ifdef __cplusplus
}
#endif
