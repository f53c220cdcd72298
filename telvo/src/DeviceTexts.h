// Texts devices send, made what the interface promises before they reach the
// program: UTF-8, with every byte that is not part of well-formed UTF-8
// replaced by U+FFFD (InputChecks.h, validUtf8).
#pragma once

#include <cstdint>
#include <vector>

namespace telvo {

// The text fields of a system information record (configuration type 1:
// version, NAT state, cloud ID and its check) repaired in place; a repaired
// text is cut on a character boundary to its field. Valid texts and every
// other byte stay as they are.
void repairSystemInfoTexts(std::vector<uint8_t>& record);

} // namespace telvo
