// libmpg123 is the MP3 decoder SDL_mixer itself links, and it reads the LAME/Info tag's delay and
// padding and cuts them (its gapless mode, on by default, set here all the same). The bytes are fed
// from memory, so the decoder never sees a path.
#include "engine/backends/Mp3Decoder.hpp"

#include <mpg123.h>

#include <memory>

namespace hh {

std::optional<DecodedSound> Mp3Decoder::decode(std::string_view bytes, std::string& error) {
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> handle(mpg123_new(nullptr, &status),
                                                                    &mpg123_delete);
    if (!handle) {
        error = mpg123_plain_strerror(status);
        return std::nullopt;
    }
    mpg123_handle* mh = handle.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Every rate and channel count the file may have, always as signed 16-bit samples.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(mh) != MPG123_OK ||
        mpg123_feed(mh, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return std::nullopt;
    }

    DecodedSound sound;
    std::vector<unsigned char> block(16384);
    for (;;) {
        std::size_t done = 0;
        status = mpg123_read(mh, block.data(), block.size(), &done);
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            if (sound.rate != 0 && (rate != sound.rate || channels != sound.channels)) {
                error = "the format changes within the file";
                return std::nullopt;
            }
            sound.rate = static_cast<int>(rate);
            sound.channels = channels;
        }
        if (done > 0) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(block.data());
            sound.samples.insert(sound.samples.end(), samples, samples + done / sizeof(std::int16_t));
            if (sound.samples.size() > static_cast<std::size_t>(kMaxSeconds) * 48000 * 2) {
                error = "longer than " + std::to_string(kMaxSeconds) + " seconds";
                return std::nullopt;
            }
        }
        if (status == MPG123_NEED_MORE || status == MPG123_DONE) {
            break;  // every byte is in: what is left to decode has been read
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            error = mpg123_strerror(mh);
            return std::nullopt;
        }
    }
    if (sound.samples.empty() || sound.channels == 0) {
        error = "no MPEG audio frames";
        return std::nullopt;
    }
    return sound;
}

}  // namespace hh
