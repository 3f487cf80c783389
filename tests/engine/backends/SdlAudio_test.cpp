#include "engine/backends/SdlAudio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.hpp"
#include "support/LoopSeam.hpp"
#include "support/TempDir.hpp"

namespace hh {
namespace {

/// Writes a mono 16-bit WAV of `seconds` of a sine tone.
void writeTone(const std::string& path, double seconds, double hertz) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> data(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A peak of 8000 lies well inside the 16-bit range, so the cast cannot overflow.
        data[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hertz * i / rate));
    }
    // Two bytes per sample: 2 seconds at 22050 make 44100 samples and 88200 bytes.
    const std::uint32_t bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // WAV fields are little-endian and these helpers copy the value straight from memory, so the
    // host must be little-endian too.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of everything after this field: 36 bytes of header and the samples, 88236 for a
    // two-second tone.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The length of the format block that follows, from the PCM tag to the bits per sample.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, 44100 here, followed by the bytes per sample frame and the bits per
    // sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

int linesNaming(const Log& log, const std::string& text) {
    int lines = 0;
    for (const std::string& line : log.recent()) {
        lines += line.find(text) != std::string::npos ? 1 : 0;
    }
    return lines;
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        writeTone(dir.file("sound 50.wav"), 2.0, 440);
        writeTone(dir.file("other music.wav"), 2.0, 330);
        writeTone(dir.file("click.wav"), 2.0, 880);
        audio = SdlAudio::open(dir.path().string(), log);
        sdl = dynamic_cast<SdlAudio*>(audio.get());
        ASSERT_NE(sdl, nullptr) << "the dummy sound driver did not open: " << log.recent().back();
    }

    // The folder and the log are declared before audio, so they are destroyed after it.
    test::TempDir dir;
    Log log;
    std::unique_ptr<Audio> audio;
    SdlAudio* sdl = nullptr;
};

TEST_F(SdlAudioTest, MusicFollowsTheRulesOnTheMixer) {
    using State = Audio::MusicState;
    EXPECT_FALSE(sdl->mixerPlayingMusic());

    // Resuming music that never started does nothing.
    audio->resumeMusic();
    EXPECT_FALSE(sdl->mixerPlayingMusic());

    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(sdl->mixerPlayingMusic());
    audio->pauseMusic();
    EXPECT_TRUE(sdl->mixerPausedMusic());
    EXPECT_EQ(audio->musicState(), State::Paused);
    audio->resumeMusic();
    EXPECT_TRUE(sdl->mixerPlayingMusic());

    // Stopped music stays stopped through pause and resume (a trip to the background and back).
    audio->stopMusic();
    EXPECT_FALSE(sdl->mixerPlayingMusic());
    EXPECT_FALSE(sdl->mixerPausedMusic());
    audio->pauseMusic();
    audio->resumeMusic();
    EXPECT_FALSE(sdl->mixerPlayingMusic());
    EXPECT_EQ(audio->musicState(), State::Silent);

    // Playing again, even from paused, plays; the kept track is not loaded again.
    audio->playMusic("sound 50.wav");
    audio->pauseMusic();
    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(sdl->mixerPlayingMusic());
    EXPECT_EQ(sdl->musicLoads(), 1);

    audio->playMusic("other music.wav");
    EXPECT_TRUE(sdl->mixerPlayingMusic());
    EXPECT_EQ(sdl->musicLoads(), 2);
    EXPECT_EQ(audio->musicFile(), "other music.wav");
}

TEST_F(SdlAudioTest, EffectsPlayFromOneLoadAndStopTogether) {
    audio->playEffect("click.wav");
    audio->playEffect("click.wav");
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(sdl->effectLoads(), 1);

    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio->resumeAllEffects();  // resumes paused channels only: stopped ones stay stopped
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Effects and music are independent.
    audio->playMusic("sound 50.wav");
    audio->playEffect("click.wav");
    audio->stopAllEffects();
    EXPECT_TRUE(sdl->mixerPlayingMusic());
}

TEST_F(SdlAudioTest, MissingFileIsReportedOnceAndPlaysNothing) {
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("missing.wav");
        audio->playMusic("missing music.mp3");
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(sdl->mixerPlayingMusic());
    EXPECT_EQ(linesNaming(log, "missing.wav"), 1);
    EXPECT_EQ(linesNaming(log, "missing music.mp3"), 1);
    EXPECT_EQ(sdl->effectLoads(), 1);

    // A missing track stops the one before it; a present one plays after it.
    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(sdl->mixerPlayingMusic());
    audio->playMusic("missing music.mp3");
    EXPECT_FALSE(sdl->mixerPlayingMusic());
    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(sdl->mixerPlayingMusic());
}

TEST_F(SdlAudioTest, OnlyOneDeviceIsOpenAtATime) {
    Log second;
    auto other = SdlAudio::open(dir.path().string(), second);
    ASSERT_TRUE(other);
    EXPECT_EQ(dynamic_cast<SdlAudio*>(other.get()), nullptr);
    EXPECT_EQ(second.count(), 1u);

    // The silent stand-in keeps the rules and leaves the open device alone.
    audio->playMusic("sound 50.wav");
    other->playMusic("sound 50.wav");
    other->stopMusic();
    EXPECT_EQ(other->musicState(), Audio::MusicState::Silent);
    EXPECT_TRUE(sdl->mixerPlayingMusic());

    audio.reset();
    auto reopened = SdlAudio::open(dir.path().string(), log);
    EXPECT_NE(dynamic_cast<SdlAudio*>(reopened.get()), nullptr);
}

TEST(SdlAudioNoDeviceTest, RunsSilentWithOneLogLine) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    auto audio = SdlAudio::open(".", log);
    // The variable is put back before the first ASSERT, which leaves the test on failure. The
    // fixture does not overwrite a value that is already set, so a leftover driver name would
    // break the tests after this one.
    if (saved.empty()) {
        ::unsetenv("SDL_AUDIODRIVER");
    } else {
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }

    ASSERT_TRUE(audio);
    EXPECT_EQ(dynamic_cast<SdlAudio*>(audio.get()), nullptr);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_TRUE(log.contains("silent"));
    audio->playMusic("sound 50.mp3");
    audio->playEffect("sound 53.mp3");
    // The silent object still follows the music state, and neither play adds a log line.
    EXPECT_EQ(audio->musicState(), Audio::MusicState::Playing);
    EXPECT_EQ(log.count(), 1u);
}

/// The real mix, as SDL's disk driver writes it to a file: the device's 16-bit frames, as fast as
/// the mixer makes them (no wait between buffers), while the test drives the audio service.
class DiskMix {
  public:
    explicit DiskMix(const std::string& file) : file_(file) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        audio = SdlAudio::open(HH_ASSETS_DIR, log);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Uint16 format = 0;
        if (dynamic_cast<SdlAudio*>(audio.get()) != nullptr) {
            Mix_QuerySpec(&rate, &format, &channels);
        }
        opened = format == AUDIO_S16SYS;
    }

    /// Waits, with a deadline far beyond any machine's need, until the file holds `seconds` more.
    bool waitFor(double seconds) {
        const auto wanted = written() + static_cast<std::uintmax_t>(seconds * rate) * bytesPerFrame();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (written() < wanted) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// Closes the device and returns its output as mono samples from -1 to 1.
    std::vector<double> close() {
        audio.reset();
        std::ifstream in(file_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<double> mono(bytes.size() / bytesPerFrame());
        const auto* frames = reinterpret_cast<const std::int16_t*>(bytes.data());
        for (std::size_t i = 0; i < mono.size(); ++i) {
            double sum = 0.0;
            for (int c = 0; c < channels; ++c) {
                sum += frames[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            }
            mono[i] = sum / channels / 32768.0;
        }
        return mono;
    }

    Log log;
    std::unique_ptr<Audio> audio;
    int rate = 0;
    int channels = 0;
    bool opened = false;

  private:
    std::uintmax_t written() const {
        std::error_code ignored;
        const auto size = std::filesystem::file_size(file_, ignored);
        return ignored ? 0 : size;
    }
    std::uintmax_t bytesPerFrame() const { return static_cast<std::uintmax_t>(channels) * 2; }

    std::string file_;
};

/// `mix` without its runs of digital silence (512 frames or more: the device's output while no
/// music was hooked), so that what was played reads as one stretch.
std::vector<double> withoutSilence(const std::vector<double>& mix) {
    std::vector<double> out;
    std::size_t i = 0;
    while (i < mix.size()) {
        std::size_t end = i;
        while (end < mix.size() && mix[end] == 0.0) {
            ++end;
        }
        if (end - i < 512) {
            out.insert(out.end(), mix.begin() + static_cast<std::ptrdiff_t>(i),
                       mix.begin() + static_cast<std::ptrdiff_t>(std::max(end, i + 1)));
        }
        i = std::max(end, i + 1);
    }
    return out;
}

TEST(SdlAudioMixTest, PackMusicComesRoundWithoutASeamAndResumesWhereItPaused) {
    constexpr double kLoopSeconds = 64.0;  // sixteen bars of four beats at 60 a minute
    test::TempDir dir;

    // Two loop points of the real mix, played straight through.
    DiskMix straight(dir.file("straight.raw"));
    ASSERT_TRUE(straight.opened) << "SDL's disk driver did not open at 16 bits";
    straight.audio->playMusic("sound 50.mp3");
    ASSERT_TRUE(straight.waitFor(2 * kLoopSeconds + 2.0));
    const std::vector<double> played = withoutSilence(straight.close());
    const auto loop = static_cast<std::size_t>(kLoopSeconds * straight.rate);
    ASSERT_GT(played.size(), 2 * loop + static_cast<std::size_t>(straight.rate));

    const std::vector<double> heard(played.begin(),
                                    played.begin() + static_cast<std::ptrdiff_t>(2 * loop + straight.rate));
    const test::SeamLevels levels = test::measureSeams(heard, straight.rate, {loop, 2 * loop});
    EXPECT_GT(levels.aroundDb, -30.0) << "the music is loud where it comes round";
    EXPECT_GT(levels.quietestDb, -50.0) << "no gap at a loop point";
    EXPECT_LE(levels.stepAtSeamDb, levels.stepElsewhereDb) << "no jump in level at a loop point";
    std::printf("around %.1f dB, quietest %.1f dB, step %.1f dB at a loop point, %.1f dB elsewhere\n",
                levels.aroundDb, levels.quietestDb, levels.stepAtSeamDb, levels.stepElsewhereDb);
    // The second turn is the first again, sample for sample around its loop point: nothing lost or
    // added where the end meets the start.
    double largest = 0.0;
    for (std::size_t i = loop - straight.rate / 2; i < loop + straight.rate / 2; ++i) {
        largest = std::max(largest, std::fabs(heard[i + loop] - heard[i]));
    }
    EXPECT_LT(largest, 1e-3) << "the second turn differs from the first by " << largest;
    std::printf("the second turn differs from the first by %g around its loop point\n", largest);

    // Paused and resumed, the music goes on from where it was: the mix without the pause's
    // silence is the straight one.
    DiskMix paused(dir.file("paused.raw"));
    ASSERT_TRUE(paused.opened);
    paused.audio->playMusic("sound 50.mp3");
    ASSERT_TRUE(paused.waitFor(1.0));
    paused.audio->pauseMusic();
    ASSERT_TRUE(paused.waitFor(0.5));
    paused.audio->resumeMusic();
    ASSERT_TRUE(paused.waitFor(2.0));
    const std::vector<double> resumed = withoutSilence(paused.close());
    ASSERT_GT(resumed.size(), static_cast<std::size_t>(2 * paused.rate));
    ASSERT_LE(resumed.size(), played.size());
    EXPECT_TRUE(std::equal(resumed.begin(), resumed.end(), played.begin()));
}

}  // namespace
}  // namespace hh
