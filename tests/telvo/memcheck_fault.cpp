// A write past a buffer handed to FFmpeg, on purpose: the check that the
// memcheck tests run under (valgrind, or glibc's heap checks where valgrind
// cannot run the system libraries) must fail this program. With "exact" the
// buffer is large enough and the program must pass.
//
//     memcheck_fault short|exact
extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "short") != 0 && std::strcmp(argv[1], "exact") != 0)) {
        std::fprintf(stderr, "usage: memcheck_fault short|exact\n");
        return 2;
    }
    const bool tooShort = std::strcmp(argv[1], "short") == 0;
    // Load libavcodec as the decoder tests do, with everything it pulls in.
    if (avcodec_version() == 0)
        return 2;

    const int width = 64;
    const int height = 48;
    const int stride = width * 4;
    const size_t wanted = size_t(stride) * height;
    auto* source = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 3 / 2));
    if (!source)
        return 2;
    // Grey at luma 17: every pixel comes out as blue, green and red 1. glibc's heap
    // check marks the byte after a block with a value that is never 1, so the first
    // byte written past the block always changes it.
    std::memset(source, 17, size_t(width) * height);
    std::memset(source + width * height, 0x80, size_t(width) * height / 2);
    uint8_t* planes[3] = {source, source + width * height, source + width * height * 5 / 4};
    const int strides[3] = {width, width / 2, width / 2};

    // The destination lacks its last pixel: FFmpeg writes it all the same.
    auto* picture = static_cast<uint8_t*>(std::malloc(tooShort ? wanted - 4 : wanted));
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_YUV420P, width, height,
                                        AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler || !picture)
        return 2;
    uint8_t* target[1] = {picture};
    const int targetStride[1] = {stride};
    sws_scale(scaler, planes, strides, 0, height, target, targetStride);
    sws_freeContext(scaler);
    std::free(picture);
    std::free(source);
    return 0;
}
