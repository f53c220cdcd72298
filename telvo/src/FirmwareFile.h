// Reading a firmware file the program names: only a readable regular file of
// bounded size whose content is a whole, undamaged firmware container.
#pragma once

#include <cstdint>
#include <vector>

namespace telvo {

// 1 with the whole file in `out`; otherwise the upgrade result that names the
// fault: -10008 missing, unreadable or not a regular file, -11804 larger than
// any firmware, -11805 not a firmware container, -11806 damaged payload.
int readFirmwareFile(const char* path, std::vector<uint8_t>& out);

} // namespace telvo
