// Writes a decoded picture at its full size as a new picture file (JPEG, or
// PNG by the file's extension) through QImage. When the name is taken, the
// next free one ("<name>_1.jpg", ...) is used and path becomes it.
#pragma once

#include <string>

struct AVFrame;

namespace telvo {

bool writePicture(const AVFrame* picture, std::string* path);

} // namespace telvo
