/*
 * Tells whether a buffer holds a playable WAV or MP3 and measures how long it lasts. readSound
 * tests the leading bytes, lets libsndfile open the buffer through the MemoryFile callbacks,
 * confirms the container type libsndfile found, then decodes to the end while counting frames.
 * Failures leave through one lambda that fills the caller's reason, and once the sound is open it
 * is closed before any return.
 */
#include "check-pack/SoundReader.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace hh::checkpack {

namespace {

// The length test comes first so the comparison stays inside the buffer: "WAVE" at offset 8 needs
// at least 12 bytes.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view text) {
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

/// The bytes as a file libsndfile reads through its virtual-file calls.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    // Stays between 0 and bytes.size(): seek refuses anything outside and read clamps, so the
    // subtraction in read cannot go negative.
    sf_count_t at = 0;

    static sf_count_t length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size());
    }
    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        auto* f = static_cast<MemoryFile*>(self);
        const sf_count_t size = length(self);
        sf_count_t to = offset;
        if (whence == SEEK_CUR) {
            to = f->at + offset;
        } else if (whence == SEEK_END) {
            to = size + offset;
        }
        // Landing exactly on the end is allowed. With 100 bytes, SEEK_END and -10 give 90; a
        // refused seek leaves the position unchanged.
        if (to < 0 || to > size) {
            return -1;
        }
        f->at = to;
        return to;
    }
    static sf_count_t read(void* out, sf_count_t count, void* self) {
        auto* f = static_cast<MemoryFile*>(self);
        // With 100 bytes and the position at 96, a request for 10 copies 4, and the next one
        // returns 0, which means end of file.
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, length(self) - f->at);
        std::memcpy(out, f->bytes.data() + f->at, static_cast<std::size_t>(n));
        f->at += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* self) { return static_cast<MemoryFile*>(self)->at; }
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
    if (!looksLike(bytes, format)) {
        return fail(format == SoundFormat::Wav ? "not a WAV file" : "not an MP3 file");
    }
    // Must outlive the open sound, since libsndfile keeps this address and passes it to every
    // callback.
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io{MemoryFile::length, MemoryFile::seek, MemoryFile::read, MemoryFile::write,
                     MemoryFile::tell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        // There is no handle after a failed open, so a null one asks for the error of the last
        // open.
        return fail(sf_strerror(nullptr));
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    // The leading bytes are only a first test, as an ID3 tag can stand before other audio. The
    // channel and rate checks also protect the buffer size and the division below.
    const bool rightKind = format == SoundFormat::Wav ? major == SF_FORMAT_WAV : major == SF_FORMAT_MPEG;
    if (!rightKind || info.channels <= 0 || info.samplerate <= 0) {
        sf_close(sound);
        return fail(format == SoundFormat::Wav ? "not a WAV file" : "not an MP3 file");
    }
    // Decoded in full, a piece at a time: the length comes from what decodes, not from the header.
    constexpr sf_count_t kFrames = 4096;
    std::vector<float> buffer(static_cast<std::size_t>(kFrames) * static_cast<std::size_t>(info.channels));
    sf_count_t frames = 0;
    for (sf_count_t got; (got = sf_readf_float(sound, buffer.data(), kFrames)) > 0;) {
        frames += got;
    }
    // The loop ends on both end of data and failure, so the error state tells them apart. It and
    // its text are taken while the handle is still open.
    const int error = sf_error(sound);
    const std::string reason = error ? sf_strerror(sound) : "";
    sf_close(sound);
    if (error) {
        return fail(reason);
    }
    if (frames == 0) {
        return fail("no sound in it");
    }
    // Frames count once for all channels: 441000 frames at 44100 per second give 10 seconds, in
    // stereo as in mono.
    return DecodedSound{static_cast<double>(frames) / info.samplerate};
}

}  // namespace hh::checkpack
