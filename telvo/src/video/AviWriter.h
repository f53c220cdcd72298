// Puts a recorded H.264 stream (Annex B, as the library records and downloads
// it) into an AVI file without decoding it: one video stream at 25 frames per
// second, one access unit per frame, so the file lasts as long as the record.
#pragma once

#include <functional>
#include <string>

namespace telvo {

// Called every few frames with the share of the source read, in per mille
// (0..1000); answering false stops the writing.
using AviProgress = std::function<bool(int perMille)>;

// Writes `target` (created or truncated) from the H.264 file `source`. False
// with a reason when the source is no H.264 stream, a file cannot be written,
// or progress stopped it; the target may then hold a partial file.
bool writeAviFromH264(const std::string& source, const std::string& target,
                      const AviProgress& progress, std::string* error);
// The same into an open, empty file (kept open; the caller closes it), written
// without filling the page cache (StreamWriter).
bool writeAviFromH264(const std::string& source, int targetFd, const AviProgress& progress,
                      std::string* error);

} // namespace telvo
