/*
 * Copies the H.264 packets of a source file into an AVI container without re-encoding. Both public
 * overloads end in writeAvi(), which opens the source, builds the target from its stream
 * parameters, moves the packets one by one with timestamps counted from the frame number, then
 * writes the trailer. Output goes either to a path through FFmpeg's own file I/O or to a
 * descriptor through StreamWriter callbacks. The contexts are held by unique_ptr, so an early
 * failure return releases what was opened.
 */
#include "AviWriter.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include "../StreamWriter.h"

#include <memory>

namespace telvo {

namespace {

constexpr int kFramesPerSecond = 25;
constexpr int kProgressEveryFrames = 25;

struct InputCloser
{
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct OutputCloser
{
    void operator()(AVFormatContext* c) const
    {
        // The context's own I/O on a file descriptor is freed here, its file
        // left to the caller (AVFMT_FLAG_CUSTOM_IO).
        if (c->pb && (c->flags & AVFMT_FLAG_CUSTOM_IO)) {
            // The buffer is freed through pb->buffer because FFmpeg may have swapped the one given
            // to avio_alloc_context() for another.
            av_freep(&c->pb->buffer);
            avio_context_free(&c->pb);
        } else if (c->pb) {
            // Reached only on the paths where writeAvi() did not close the file itself;
            // avio_closep() there leaves pb null.
            avio_closep(&c->pb);
        }
        avformat_free_context(c);
    }
};

constexpr int kIoBufferBytes = 256 * 1024;

int writePacket(void* opaque, uint8_t* data, int size)
{
    return static_cast<StreamWriter*>(opaque)->write(data, static_cast<size_t>(size))
               ? size
               : AVERROR(EIO);
}

int64_t seekTo(void* opaque, int64_t offset, int whence)
{
    auto* out = static_cast<StreamWriter*>(opaque);
    // A whence with AVSEEK_SIZE asks for the file's size without moving; AVSEEK_FORCE is only a
    // hint and is masked out so that seek() gets a plain whence.
    if (whence & AVSEEK_SIZE)
        return out->size();
    const int64_t at = out->seek(offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(EIO) : at;
}
struct PacketFree
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

using Input = std::unique_ptr<AVFormatContext, InputCloser>;
using Output = std::unique_ptr<AVFormatContext, OutputCloser>;

bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

Input openSource(const std::string& source, std::string* error)
{
    const AVInputFormat* raw = av_find_input_format("h264");
    if (!raw) {
        fail(error, "FFmpeg has no H.264 reader");
        return nullptr;
    }
    AVDictionary* options = nullptr;
    // A raw H.264 file carries no container timestamps, so the reader is told the rate. The open
    // call may replace options with the entries it did not use, hence the free on both outcomes.
    av_dict_set_int(&options, "framerate", kFramesPerSecond, 0);
    AVFormatContext* in = nullptr;
    const int opened = avformat_open_input(&in, source.c_str(), raw, &options);
    av_dict_free(&options);
    if (opened < 0) {
        fail(error, "cannot read the record");
        return nullptr;
    }
    Input input(in);
    // A positive width shows that the probe really found the picture's parameters; the AVI header
    // needs the size.
    if (avformat_find_stream_info(in, nullptr) < 0 || in->nb_streams != 1 ||
        in->streams[0]->codecpar->codec_id != AV_CODEC_ID_H264 ||
        in->streams[0]->codecpar->width <= 0) {
        fail(error, "the record holds no H.264 video");
        return nullptr;
    }
    return input;
}

// The AVI writer for `target`, or for the stream writer when one is given.
Output openTarget(const std::string& target, StreamWriter* writer, const AVCodecParameters* video,
                  AVStream** stream, std::string* error)
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "avi", nullptr) < 0 || !out) {
        fail(error, "FFmpeg has no AVI writer");
        return nullptr;
    }
    // Taken over at once so that each failure return below frees the context.
    Output output(out);
    AVStream* st = avformat_new_stream(out, nullptr);
    if (!st || avcodec_parameters_copy(st->codecpar, video) < 0) {
        fail(error, "out of memory");
        return nullptr;
    }
    st->codecpar->codec_tag = 0; // the AVI writer picks its own tag
    // Only a wish: avformat_write_header() may set another time base, which is why writeAvi()
    // rescales each packet.
    st->time_base = AVRational{1, kFramesPerSecond};
    st->avg_frame_rate = AVRational{kFramesPerSecond, 1};
    st->r_frame_rate = st->avg_frame_rate;
    if (writer) {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        out->pb = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 1, writer, nullptr,
                                              writePacket, seekTo)
                         : nullptr;
        if (!out->pb) {
            av_free(buffer);
            fail(error, "out of memory");
            return nullptr;
        }
        // Seekable: the AVI writer goes back for its header and index, and writes
        // whole buffers instead of flushing after every frame.
        out->pb->seekable = AVIO_SEEKABLE_NORMAL;
        out->flush_packets = 0;
        // OutputCloser goes by this flag; without it, it would hand the custom I/O to
        // avio_closep().
        out->flags |= AVFMT_FLAG_CUSTOM_IO;
    } else if (avio_open(&out->pb, target.c_str(), AVIO_FLAG_WRITE) < 0) {
        fail(error, "cannot write the target file");
        return nullptr;
    }
    if (avformat_write_header(out, nullptr) < 0) {
        fail(error, "cannot write the AVI header");
        return nullptr;
    }
    *stream = st;
    return output;
}

bool writeAvi(const std::string& source, const std::string& target, StreamWriter* writer,
              const AviProgress& progress, std::string* error)
{
    Input in = openSource(source, error);
    if (!in)
        return false;
    const int64_t sourceSize = in->pb ? avio_size(in->pb) : -1;
    AVStream* st = nullptr;
    Output out = openTarget(target, writer, in->streams[0]->codecpar, &st, error);
    if (!out)
        return false;
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!packet)
        return fail(error, "out of memory");
    int64_t frame = 0;
    for (;;) {
        const int read = av_read_frame(in.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        if (read < 0)
            return fail(error, "cannot read the record");
        // Stream copy: each access unit is one frame of 1/25 s, in recorded order.
        packet->stream_index = st->index;
        // The frame number is the time in units of 1/25 s: frame 50 lies at 2 s. In a time base of
        // 1/50 the rescale below would make it 100.
        packet->pts = frame;
        packet->dts = frame;
        packet->duration = 1;
        packet->pos = -1;
        av_packet_rescale_ts(packet.get(), AVRational{1, kFramesPerSecond}, st->time_base);
        const int written = av_interleaved_write_frame(out.get(), packet.get());
        av_packet_unref(packet.get());
        if (written < 0)
            return fail(error, "cannot write the target file");
        ++frame;
        // Within the loop, progress comes once per 25 frames, and not at all when the size is
        // unknown or zero, which also rules out a division by zero. With 3,000,000 of 12,000,000
        // bytes read it reports 250.
        if (progress && frame % kProgressEveryFrames == 0 && sourceSize > 0) {
            const int64_t at = avio_tell(in->pb);
            if (!progress(static_cast<int>(at * 1000 / sourceSize)))
                return fail(error, "stopped");
        }
    }
    if (frame == 0)
        return fail(error, "the record holds no frames");
    if (av_write_trailer(out.get()) < 0)
        return fail(error, "cannot write the target file");
    // Data can still sit in the buffer after the trailer, so success is judged only once it is
    // flushed: a full disk may show up here first.
    if (writer) {
        avio_flush(out->pb);
        if (out->pb->error < 0)
            return fail(error, "cannot write the target file");
    } else if (avio_closep(&out->pb) < 0) {
        return fail(error, "cannot write the target file");
    }
    if (progress)
        progress(1000);
    return true;
}

} // namespace

bool writeAviFromH264(const std::string& source, const std::string& target,
                      const AviProgress& progress, std::string* error)
{
    return writeAvi(source, target, nullptr, progress, error);
}

bool writeAviFromH264(const std::string& source, int targetFd, const AviProgress& progress,
                      std::string* error)
{
    // Lives on past writeAvi(), whose output context keeps a pointer to it.
    StreamWriter writer(targetFd);
    return writeAvi(source, std::string(), &writer, progress, error);
}

} // namespace telvo
