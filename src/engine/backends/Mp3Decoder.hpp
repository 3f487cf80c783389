// A whole MP3 file decoded to 16-bit samples with libmpg123, gapless: the encoder's delay at the
// start and its padding at the end, as the file's LAME/Info tag gives them, are cut, so the samples
// are exactly those the encoder was given. A looping track can then run its end into its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// Interleaved signed 16-bit samples of `channels` channels at `rate` Hz.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

class Mp3Decoder {
  public:
    /// The longest sound decoded, in seconds: a broken or hostile file cannot fill the memory.
    static constexpr int kMaxSeconds = 15 * 60;

    /// Decodes `bytes`, an MP3 file with or without ID3 tags; nothing, with the reason in `error`,
    /// when it holds no MPEG audio or is longer than kMaxSeconds.
    static std::optional<DecodedSound> decode(std::string_view bytes, std::string& error);
};

}  // namespace hh
