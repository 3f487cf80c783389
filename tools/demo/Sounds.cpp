#include "Sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace hh::tools::demo {

namespace {

namespace fs = std::filesystem;

constexpr int kTicksPerBeat = 480;

struct Note {
    double beat;    // start, in beats from the top of the piece
    double length;  // in beats
    int channel;
    int pitch;
    int velocity;
};

struct Instrument {
    int channel;
    int program;  // General MIDI program, 0-based
    int volume;   // controller 7
};

void putVariable(std::string& out, std::uint32_t v) {
    std::array<unsigned char, 5> bytes{};
    int count = 0;
    bytes[count++] = static_cast<unsigned char>(v & 0x7F);
    while ((v >>= 7) != 0) {
        bytes[count++] = static_cast<unsigned char>(0x80 | (v & 0x7F));
    }
    while (count-- > 0) {
        out += static_cast<char>(bytes[static_cast<std::size_t>(count)]);
    }
}

void putBig(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

/// A format-0 standard MIDI file of the notes at `bpm`.
std::string midiFile(const std::vector<Instrument>& instruments, const std::vector<Note>& notes, int bpm) {
    struct Event {
        std::uint32_t tick;
        int order;  // note-offs before note-ons at the same tick
        std::string bytes;
    };
    std::vector<Event> events;
    const std::uint32_t microsPerBeat = 60000000U / static_cast<std::uint32_t>(bpm);
    events.push_back({0, 0, std::string("\xFF\x51\x03", 3)});
    putBig(events.back().bytes, microsPerBeat, 3);
    for (const Instrument& i : instruments) {
        events.push_back({0, 0, {static_cast<char>(0xC0 | i.channel), static_cast<char>(i.program)}});
        events.push_back(
            {0, 0, {static_cast<char>(0xB0 | i.channel), static_cast<char>(7), static_cast<char>(i.volume)}});
        events.push_back(
            {0, 0, {static_cast<char>(0xB0 | i.channel), static_cast<char>(91), static_cast<char>(60)}});
    }
    for (const Note& n : notes) {
        const auto on = static_cast<std::uint32_t>(std::lround(n.beat * kTicksPerBeat));
        const auto off = static_cast<std::uint32_t>(std::lround((n.beat + n.length) * kTicksPerBeat));
        events.push_back({on,
                          2,
                          {static_cast<char>(0x90 | n.channel), static_cast<char>(n.pitch),
                           static_cast<char>(n.velocity)}});
        events.push_back(
            {off,
             1,
             {static_cast<char>(0x80 | n.channel), static_cast<char>(n.pitch), static_cast<char>(0)}});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string track;
    std::uint32_t last = 0;
    for (const Event& e : events) {
        putVariable(track, e.tick - last);
        last = e.tick;
        track += e.bytes;
    }
    putVariable(track, kTicksPerBeat);  // a beat of rest before the end, for the tails
    track += std::string("\xFF\x2F\x00", 3);
    std::string out = "MThd";
    putBig(out, 6, 4);
    putBig(out, 0, 2);
    putBig(out, 1, 2);
    putBig(out, kTicksPerBeat, 2);
    out += "MTrk";
    putBig(out, static_cast<std::uint32_t>(track.size()), 4);
    return out + track;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Renders the notes with fluidsynth into mono samples (left and right averaged).
Samples render(const SoundTools& tools, const std::string& name, const std::vector<Instrument>& instruments,
               const std::vector<Note>& notes, int bpm) {
    const fs::path midi = tools.scratch / (name + ".mid");
    const fs::path raw = tools.scratch / (name + ".raw");
    {
        std::ofstream out(midi, std::ios::binary);
        const std::string bytes = midiFile(instruments, notes, bpm);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string command = "fluidsynth -n -i -q -g 0.6 -r " + std::to_string(kSampleRate) +
                                " -O s16 -T raw -F " + shellQuoted(raw.string()) + " " +
                                shellQuoted(tools.soundFont) + " " + shellQuoted(midi.string()) +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "make_demo_pack: fluidsynth failed on %s\n", midi.string().c_str());
        return {};
    }
    const std::string bytes = readFile(raw);
    Samples out(bytes.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto sample = [&](std::size_t at) {
            const auto lo = static_cast<unsigned char>(bytes[at]);
            const auto hi = static_cast<unsigned char>(bytes[at + 1]);
            return static_cast<double>(static_cast<std::int16_t>(lo | (hi << 8))) / 32768.0;
        };
        out[i] = 0.5 * (sample(4 * i) + sample(4 * i + 2));
    }
    fs::remove(midi);
    fs::remove(raw);
    return out;
}

/// Scales the samples so that their loudest stretch (RMS over 50 ms windows) reaches `rmsDb` dBFS,
/// without letting a peak pass `peakDb`.
void level(Samples& s, double rmsDb, double peakDb) {
    const std::size_t window = kSampleRate / 20;
    double loudest = 0.0;
    double peak = 0.0;
    for (std::size_t start = 0; start + window <= s.size(); start += window / 2) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) {
            sum += s[i] * s[i];
        }
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
    }
    for (double v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    if (loudest <= 0.0 || peak <= 0.0) {
        return;
    }
    const double gain =
        std::min(std::pow(10.0, rmsDb / 20.0) / loudest, std::pow(10.0, peakDb / 20.0) / peak);
    for (double& v : s) {
        v *= gain;
    }
}

/// Keeps the first `seconds`, fading out over the last `fade` of them.
void trim(Samples& s, double seconds, double fade) {
    s.resize(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
    const auto fadeSamples = static_cast<std::size_t>(fade * kSampleRate);
    for (std::size_t i = 0; i < fadeSamples; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(fadeSamples);
        s[s.size() - fadeSamples + i] *= 0.5 * (1.0 + std::cos(3.14159265358979 * t));
    }
}

// ---- the music ----------------------------------------------------------------------------------

constexpr int kBpm = 60;
constexpr int kBeatsPerBar = 4;

/// Eight chords, one a bar: C, A minor, F, G, E minor, A minor, D minor, G (seventh), as MIDI notes.
constexpr std::array<std::array<int, 4>, 8> kChords{{{48, 55, 60, 64},
                                                     {45, 52, 57, 60},
                                                     {41, 48, 53, 57},
                                                     {43, 50, 55, 59},
                                                     {40, 47, 52, 55},
                                                     {45, 52, 57, 60},
                                                     {38, 45, 50, 53},
                                                     {43, 50, 53, 59}}};

struct TuneNote {
    int pitch;  // 0 for a rest
    double beats;
};

// The flute's tune: eight bars, then eight more that answer them. Each bar adds up to four beats.
// clang-format off
const std::vector<std::vector<TuneNote>> kTune{
    {{76, 1.5}, {79, 0.5}, {84, 1.5}, {83, 0.5}},
    {{81, 3.0}, {76, 1.0}},
    {{77, 1.5}, {76, 0.5}, {74, 1.0}, {72, 1.0}},
    {{74, 3.0}, {0, 1.0}},
    {{71, 1.5}, {72, 0.5}, {74, 1.0}, {76, 1.0}},
    {{72, 2.0}, {69, 2.0}},
    {{74, 1.5}, {72, 0.5}, {69, 1.0}, {65, 1.0}},
    {{67, 3.0}, {0, 1.0}},
    {{72, 1.0}, {76, 1.0}, {79, 1.5}, {81, 0.5}},
    {{84, 2.0}, {81, 1.0}, {79, 1.0}},
    {{77, 1.0}, {81, 1.0}, {79, 1.0}, {77, 1.0}},
    {{76, 1.5}, {74, 0.5}, {74, 2.0}},
    {{71, 1.0}, {74, 1.0}, {79, 1.5}, {76, 0.5}},
    {{76, 1.0}, {72, 1.0}, {69, 2.0}},
    {{69, 1.0}, {72, 1.0}, {77, 1.0}, {74, 1.0}},
    {{74, 2.0}, {71, 1.0}, {67, 1.0}},
};
// clang-format on

constexpr int kLoopBars = 16;

/// The sixteen bars of the loop, every one played through: the last bar's dominant seventh leads
/// back into the first bar's C as each bar leads into the next, so the loop point is one more bar
/// line, neither a pause nor a cut.
std::vector<Note> loopNotes() {
    constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};
    std::vector<Note> notes;
    for (int bar = 0; bar < kLoopBars; ++bar) {
        const auto& chord = kChords[static_cast<std::size_t>(bar % 8)];
        const double top = static_cast<double>(bar * kBeatsPerBar);
        // Bass: the root on beat one, the fifth on beat three.
        notes.push_back({top, 1.9, 3, chord[0] - 12, 62});
        notes.push_back({top + 2.0, 1.9, 3, chord[1] - 12, 52});
        // Strings: the chord held for the bar.
        for (std::size_t k = 1; k < chord.size(); ++k) {
            notes.push_back({top, 4.0, 1, chord[k], 42});
        }
        // Piano: eighths up and down the chord, an octave up.
        for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
            const int pitch = chord[static_cast<std::size_t>(kArpeggio[step])] + 12;
            const int velocity = step % 2 == 0 ? 54 : 44;
            notes.push_back({top + 0.5 * static_cast<double>(step), 0.9, 0, pitch, velocity});
        }
        // Flute.
        double at = top;
        for (const TuneNote& n : kTune[static_cast<std::size_t>(bar)]) {
            if (n.pitch != 0) {
                notes.push_back({at, n.beats * 0.95, 2, n.pitch, 58});
            }
            at += n.beats;
        }
    }
    return notes;
}

}  // namespace

Samples musicLoop(const SoundTools& tools) {
    const std::vector<Instrument> instruments{{0, 4, 90}, {1, 49, 70}, {2, 73, 86}, {3, 32, 96}};
    const Samples all = render(tools, "music", instruments, loopNotes(), kBpm);
    const auto loop = static_cast<std::size_t>(kLoopBars * kBeatsPerBar * 60 / kBpm * kSampleRate);
    if (all.size() < loop) {
        return {};
    }
    // What still rings after the loop's end (the reverb's tail) wraps round onto its start.
    Samples out(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(loop));
    for (std::size_t i = loop; i < all.size(); ++i) {
        out[i % loop] += all[i];
    }
    level(out, -10.9, -1.0);  // as loud as the music it replaces: -12 dB RMS at its loudest
    return out;
}

Samples buttonClick(const SoundTools& tools) {
    // A wood block over a soft marimba note, cut short.
    Samples s = render(tools, "click", {{0, 115, 100}, {1, 12, 100}},
                       {{0.0, 0.1, 0, 76, 70}, {0.0, 0.2, 1, 84, 80}}, 120);
    trim(s, 0.14, 0.06);
    level(s, -13.7, -1.0);  // -17.5 dB RMS after the encoder, which softens its attack
    return s;
}

Samples wrongTap(const SoundTools& tools) {
    // Two low plucks of a muted bass, falling a semitone.
    Samples s = render(
        tools, "wrong", {{0, 33, 110}, {1, 45, 90}},
        {{0.0, 0.2, 0, 43, 90}, {0.0, 0.2, 1, 55, 60}, {0.24, 0.3, 0, 42, 90}, {0.24, 0.3, 1, 54, 60}}, 120);
    trim(s, 0.3, 0.1);
    level(s, -9.8, -1.0);  // -12 dB RMS, as the buzz it replaces
    return s;
}

}  // namespace hh::tools::demo
