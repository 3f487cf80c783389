/*
 * Plays generated tones through the SDL audio backend on SDL's dummy driver and checks the music
 * state, the mixer and the load counters. The fixture writes its WAV files into a temporary folder
 * and opens the device there. When no device can be had, open() still returns a working but silent
 * Audio, so the tests use a dynamic_cast to tell the two apart. The mixer belongs to the whole
 * process, which is why some checks ask it directly and not through an object.
 */
#include "engine/backends/SdlAudio.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.hpp"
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
    EXPECT_FALSE(SdlAudio::mixerPlayingMusic());

    // Resuming music that never started does nothing.
    audio->resumeMusic();
    EXPECT_FALSE(SdlAudio::mixerPlayingMusic());

    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());
    audio->pauseMusic();
    EXPECT_TRUE(SdlAudio::mixerPausedMusic());
    EXPECT_EQ(audio->musicState(), State::Paused);
    audio->resumeMusic();
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());

    // Stopped music stays stopped through pause and resume (a trip to the background and back).
    audio->stopMusic();
    EXPECT_FALSE(SdlAudio::mixerPlayingMusic());
    EXPECT_FALSE(SdlAudio::mixerPausedMusic());
    // Pausing after a stop must leave the state Silent; if it became Paused, the resume would
    // start the music again.
    audio->pauseMusic();
    audio->resumeMusic();
    EXPECT_FALSE(SdlAudio::mixerPlayingMusic());
    EXPECT_EQ(audio->musicState(), State::Silent);

    // Playing again, even from paused, plays; the kept track is not loaded again.
    audio->playMusic("sound 50.wav");
    audio->pauseMusic();
    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());
    // The same file has been asked for three times by now and loaded once.
    EXPECT_EQ(sdl->musicLoads(), 1);

    audio->playMusic("other music.wav");
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());
    EXPECT_EQ(sdl->musicLoads(), 2);
    EXPECT_EQ(audio->musicFile(), "other music.wav");
}

TEST_F(SdlAudioTest, EffectsPlayFromOneLoadAndStopTogether) {
    audio->playEffect("click.wav");
    audio->playEffect("click.wav");
    // Channel -1 asks the mixer how many channels are playing; each play takes its own channel
    // although the sound is loaded once.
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
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());
}

TEST_F(SdlAudioTest, MissingFileIsReportedOnceAndPlaysNothing) {
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("missing.wav");
        audio->playMusic("missing music.mp3");
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(SdlAudio::mixerPlayingMusic());
    EXPECT_EQ(linesNaming(log, "missing.wav"), 1);
    EXPECT_EQ(linesNaming(log, "missing music.mp3"), 1);
    // The counter includes failed attempts, and three plays made only one, so the failure is
    // remembered.
    EXPECT_EQ(sdl->effectLoads(), 1);

    // A missing track stops the one before it; a present one plays after it.
    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());
    audio->playMusic("missing music.mp3");
    EXPECT_FALSE(SdlAudio::mixerPlayingMusic());
    audio->playMusic("sound 50.wav");
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());
}

TEST_F(SdlAudioTest, OnlyOneDeviceIsOpenAtATime) {
    Log second;
    auto other = SdlAudio::open(dir.path().string(), second);
    ASSERT_TRUE(other);
    // The cast fails because this object is the silent one; the device is still held by the
    // fixture's audio.
    EXPECT_EQ(dynamic_cast<SdlAudio*>(other.get()), nullptr);
    EXPECT_EQ(second.count(), 1u);

    // The silent stand-in keeps the rules and leaves the open device alone.
    audio->playMusic("sound 50.wav");
    other->playMusic("sound 50.wav");
    other->stopMusic();
    EXPECT_EQ(other->musicState(), Audio::MusicState::Silent);
    // If the stop above reached the shared mixer, it would silence the fixture's music as well.
    EXPECT_TRUE(SdlAudio::mixerPlayingMusic());

    // Destroying the first object frees the device, so the next open gets a real one.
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

}  // namespace
}  // namespace hh
