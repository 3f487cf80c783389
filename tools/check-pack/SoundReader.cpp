/*
 * Decodes a whole sound from memory with FFmpeg and returns its length in seconds. The first bytes
 * must fit the expected format before FFmpeg sees them. MemoryInput then feeds them to the
 * demuxer, and each packet of the chosen stream goes through the decoder while its samples are
 * counted. Decode owns the FFmpeg objects, so every early return frees whatever had been made by
 * then.
 */
#include "tools/check-pack/SoundReader.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

namespace hh::checkpack {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
    // Text that would run past the end does not match: "WAVE" at 8 needs at least 12 bytes.
    if (bytes.size() < at + text.size()) {
        return false;
    }
    return std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool looksLike(std::span<const std::uint8_t> bytes, SoundFormat format) {
    if (format == SoundFormat::Wav) {
        return startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE");
    }
    // An ID3 tag, or the eleven sync bits of an MPEG audio frame.
    return startsWith(bytes, 0, "ID3") ||
           (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
}

/// The bytes as the input FFmpeg reads through its own I/O calls: no file, no protocol.
struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    static int read(void* self, std::uint8_t* out, int size) {
        auto* in = static_cast<MemoryInput*>(self);
        // A negative size counts as 0. The subtraction cannot wrap, because read() and seek() both
        // keep `at` within the size.
        const std::size_t n =
            std::min(static_cast<std::size_t>(std::max(size, 0)), in->bytes.size() - in->at);
        // FFmpeg expects AVERROR_EOF at the end of the input, not a count of 0.
        if (n == 0) {
            return AVERROR_EOF;
        }
        std::memcpy(out, in->bytes.data() + in->at, n);
        in->at += n;
        return static_cast<int>(n);
    }
    static std::int64_t seek(void* self, std::int64_t offset, int whence) {
        auto* in = static_cast<MemoryInput*>(self);
        const auto size = static_cast<std::int64_t>(in->bytes.size());
        // With this flag FFmpeg asks for the total size, and the position must not move.
        if (whence & AVSEEK_SIZE) {
            return size;
        }
        std::int64_t to = offset;
        if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) {
            to += static_cast<std::int64_t>(in->at);
        } else if ((whence & ~AVSEEK_FORCE) == SEEK_END) {
            to += size;
        }
        // Going exactly to the end is allowed, and the next read then reports the end. A refused
        // seek leaves the position as it was.
        if (to < 0 || to > size) {
            return AVERROR(EINVAL);
        }
        in->at = static_cast<std::size_t>(to);
        return to;
    }
};

std::string errorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

/// Everything one decode holds, let go of in one place.
struct Decode {
    // The I/O context keeps a pointer to this member, so a Decode must stay where it is once `io`
    // is made.
    MemoryInput input;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;

    ~Decode() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // The format context goes before the I/O context it reads through. Closing it leaves `io`
        // alone, because the caller supplied it.
        avformat_close_input(&format);
        if (io) {
            // Freed through the context and not through the first pointer, since FFmpeg may have
            // put another buffer in its place.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

}  // namespace

std::optional<DecodedSound> readSound(std::span<const std::uint8_t> bytes, SoundFormat format,
                                      std::string* why) {
    const auto fail = [why](std::string reason) -> std::optional<DecodedSound> {
        if (why) {
            *why = reason.empty() ? "does not decode" : std::move(reason);
        }
        return std::nullopt;
    };
    // Looked at first so that the reason is plain: an MP3 given as a WAV is "not a WAV file", not
    // an FFmpeg error.
    if (!looksLike(bytes, format)) {
        return fail(format == SoundFormat::Wav ? "not a WAV file" : "not an MP3 file");
    }
    // This setting is for the whole process and stays after the return.
    av_log_set_level(AV_LOG_QUIET);

    Decode d;
    d.input.bytes = bytes;
    constexpr int kBufferSize = 4096;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    d.io = buffer ? avio_alloc_context(buffer, kBufferSize, 0, &d.input, MemoryInput::read, nullptr,
                                       MemoryInput::seek)
                  : nullptr;
    d.format = avformat_alloc_context();
    if (!d.io || !d.format) {
        // Without an I/O context nothing else owns the buffer, so it is freed here; otherwise the
        // Decode frees it through `io`.
        av_free(d.io ? nullptr : buffer);
        return fail("out of memory");
    }
    d.format->pb = d.io;
    // The demuxer is named, never guessed: only the WAV or MP3 reader looks at the bytes.
    const AVInputFormat* demuxer = av_find_input_format(format == SoundFormat::Wav ? "wav" : "mp3");
    if (int error = avformat_open_input(&d.format, nullptr, demuxer, nullptr); error < 0) {
        return fail(errorText(error));  // the format context is gone already
    }
    if (int error = avformat_find_stream_info(d.format, nullptr); error < 0) {
        return fail(errorText(error));
    }
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) {
        return fail("no sound in it");
    }
    d.codec = avcodec_alloc_context3(decoder);
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame ||
        avcodec_parameters_to_context(d.codec, d.format->streams[stream]->codecpar) < 0) {
        return fail("out of memory");
    }
    if (int error = avcodec_open2(d.codec, decoder, nullptr); error < 0) {
        return fail(errorText(error));
    }

    // Every packet is decoded, so a length in a header cannot stand in for the sound itself.
    std::int64_t samples = 0;
    int rate = 0;
    // Takes every frame the decoder has ready. EAGAIN (it wants another packet) and EOF (it has
    // been emptied) are the normal ends and count as 0. Draining after each packet also makes room
    // for the next one.
    const auto drain = [&]() -> int {
        int error = 0;
        while ((error = avcodec_receive_frame(d.codec, d.frame)) >= 0) {
            samples += d.frame->nb_samples;
            rate = d.frame->sample_rate > 0 ? d.frame->sample_rate : d.codec->sample_rate;
            av_frame_unref(d.frame);
        }
        return error == AVERROR(EAGAIN) || error == AVERROR_EOF ? 0 : error;
    };
    int error = 0;
    while (error >= 0 && av_read_frame(d.format, d.packet) >= 0) {
        // Other streams are skipped: a cover picture in an MP3 can be a stream of its own, and its
        // packets are not for the sound decoder.
        if (d.packet->stream_index == stream) {
            error = avcodec_send_packet(d.codec, d.packet);
            if (error >= 0) {
                error = drain();
            }
        }
        av_packet_unref(d.packet);
    }
    // A null packet tells the decoder that no more will come, so it hands over the frames it still
    // holds; without it, the end of the sound could go uncounted.
    if (error >= 0 && (error = avcodec_send_packet(d.codec, nullptr)) >= 0) {
        error = drain();
    }
    if (error < 0) {
        return fail(errorText(error));
    }
    if (samples <= 0 || rate <= 0) {
        return fail("no sound in it");
    }
    // nb_samples counts per channel, so stereo is not counted double: 88200 samples at 44100 a
    // second make 2 seconds.
    return DecodedSound{static_cast<double>(samples) / rate};
}

}  // namespace hh::checkpack
