#pragma once

#include <QString>

namespace kova {

// Gives the application the skin in `folder` (<program dir>/skin/<theme>): its
// style.ss as the style sheet, read as Latin-1 text (empty when it cannot be read),
// whose images are named "skin:<file>" and found in that folder. The default font
// becomes DejaVu Sans, the font the windows' fixed sizes are measured in, whatever the
// desktop's sans-serif font is; where it is not installed, the desktop's stands in.
// A widget that names a font family of its own keeps it. False when the style sheet
// cannot be read.
bool applySkin(const QString& folder);

} // namespace kova
