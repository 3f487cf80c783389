// Fuzzes the pack checker's sound reader, FFmpeg's WAV and MP3 readers behind a check of the file's kind:
// any bytes give a sound of some length or nothing with a reason, as WAV and as MP3.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzCheck.hpp"
#include "tools/check-pack/SoundReader.hpp"

using hh::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    for (const auto format : {hh::checkpack::SoundFormat::Wav, hh::checkpack::SoundFormat::Mp3}) {
        std::string why;
        const auto sound = hh::checkpack::readSound(bytes, format, &why);
        if (sound) {
            check(sound->seconds > 0.0 && sound->seconds < 1.0e7);
        } else {
            check(!why.empty());
        }
    }
    return 0;
}
