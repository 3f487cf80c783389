// Sound files of the pack tools: 16-bit mono WAV bytes, and MP3s encoded by the `lame`
// command-line encoder, a loop's with the tag that makes it gapless. Shared by the placeholder pack
// and the demo pack.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hh::tools {

/// The sample rate of every sound the tools make.
inline constexpr int kSampleRate = 22050;

/// 16-bit mono PCM WAV bytes of samples from -1 to 1 at kSampleRate.
inline std::string wavBytes(const std::vector<double>& samples) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto u16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (double s : samples) {
        const long v = std::clamp(std::lround(s * 32767.0), -32767L, 32767L);
        u16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return out;
}

/// `s` as one word for the shell, in single quotes.
inline std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char ch : s) {
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return out + "'";
}

/// Encodes samples as a mono MP3 with lame and the given rate options, through a WAV in `scratch`
/// that is removed afterwards; false when lame fails.
inline bool encodeMp3(const std::vector<double>& samples, const std::filesystem::path& mp3,
                      const std::filesystem::path& scratch, const std::string& rateOptions) {
    const std::filesystem::path wav = scratch / (mp3.filename().string() + ".tmp.wav");
    {
        std::ofstream out(wav, std::ios::binary);
        const std::string bytes = wavBytes(samples);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string command = "lame --quiet --noreplaygain -m m " + rateOptions + " " +
                                shellQuoted(wav.string()) + " " + shellQuoted(mp3.string());
    const int status = std::system(command.c_str());
    std::filesystem::remove(wav);
    return status == 0 && std::filesystem::exists(mp3);
}

/// A mono 32 kbit/s MP3 (constant rate), for sounds played once.
inline bool writeMp3(const std::vector<double>& samples, const std::filesystem::path& mp3,
                     const std::filesystem::path& scratch) {
    return encodeMp3(samples, mp3, scratch, "-b 32");
}

/// A mono MP3 of 32 kbit/s on average that a gapless decoder plays back as exactly `samples`, for a
/// loop: its first frame is the LAME info tag, which names the encoder's delay and padding so the
/// decoder can cut them. A constant 32 kbit/s frame at 22,050 Hz is too small to hold that tag
/// (lame then leaves it out), so the rate is an average (--abr) and the tag's frame is larger.
inline bool writeLoopMp3(const std::vector<double>& samples, const std::filesystem::path& mp3,
                         const std::filesystem::path& scratch) {
    return encodeMp3(samples, mp3, scratch, "--abr 32");
}

}  // namespace hh::tools
