#pragma once

#include <QString>

#include <functional>

// The grid's widgets load some images from the program's skin directory
// (<program dir>/skin/<theme>). The directory itself is the client core's
// business; until the owner says otherwise the grid uses the default theme
// beside the program. The owner installs the core's skinDir() here once at
// start-up: kova::setSkinDirProvider([] { return skinDir(); });
namespace kova {

void setSkinDirProvider(std::function<QString()> provider);

// The skin directory without a trailing slash.
QString skinDirectory();

// The skin directory followed by `relative`, which starts with '/' ("/button/record.png").
QString skinFile(const QString& relative);

} // namespace kova
