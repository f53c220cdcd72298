// Writes a decoded picture at its full size as a picture file (JPEG, or PNG
// by the file's extension) through QImage.
#pragma once

#include <string>

struct AVFrame;

namespace telvo {

bool writePicture(const AVFrame* picture, const std::string& path);

} // namespace telvo
