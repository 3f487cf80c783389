/*
 * Checks the music rules shared by audio backends, and the recording backend that the engine tests
 * run with. The first part derives a backend whose device hooks write text lines, then drives the
 * public calls and compares both the resulting music state and the lines that got through. The
 * second part makes calls through the engine's audio interface and compares the recorder's list
 * with what a listener heard. The two views differ on purpose: a call that changes nothing leaves
 * no device line, yet it is still recorded as a game call.
 */
#include "engine/Audio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RecordingAudio.hpp"
#include "support/EngineHarness.hpp"

namespace hh {
namespace {

// A backend that notes what reaches its device, so the shared rules can be watched.
class DeviceAudio final : public Audio {
  public:
    // Lines in the order the hooks ran, so a comparison checks the sequence as well as the
    // content.
    std::vector<std::string> device;

  protected:
    void deviceStartMusic(const std::string& file, bool loop) override {
        // The loop flag is spelled out in the line, which lets a test see the default that
        // playMusic applies when the caller leaves it out.
        device.push_back("start " + file + (loop ? " looping" : " once"));
    }
    void deviceStopMusic() override { device.push_back("stop"); }
    void devicePauseMusic() override { device.push_back("pause"); }
    void deviceResumeMusic() override { device.push_back("resume"); }
    void devicePlayEffect(const std::string& file) override { device.push_back("effect " + file); }
    void deviceStopEffects() override { device.push_back("stop effects"); }
    void deviceResumeEffects() override { device.push_back("resume effects"); }
};

// Turns a word from a case's list into a public call, so each case can be written as plain data.
// It must return void because FAIL() returns from the function it stands in; an unknown word fails
// the test but does not stop the caller's loop.
void call(Audio& audio, const std::string& what) {
    if (what == "play") {
        // Without a second argument the music loops, hence "looping" in the expected lines.
        audio.playMusic("sound 50.mp3");
    } else if (what == "stop") {
        audio.stopMusic();
    } else if (what == "pause") {
        audio.pauseMusic();
    } else if (what == "resume") {
        audio.resumeMusic();
    } else {
        FAIL() << "no such call " << what;
    }
}

// One row of the table: the calls to make, then the state and the device lines they must leave
// behind.
struct MusicCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::vector<std::string> calls;
    Audio::MusicState state;
    std::vector<std::string> device;
};

class MusicRules : public ::testing::TestWithParam<MusicCase> {};

// Each case starts with a new backend, so no state carries over. Checking the device lines as well
// as the state catches a needless call to the device that would leave the state correct.
TEST_P(MusicRules, ResumeContinuesPausedMusicAndNeverRestartsStoppedMusic) {
    const MusicCase& c = GetParam();
    DeviceAudio audio;
    for (const std::string& what : c.calls) {
        call(audio, what);
    }
    EXPECT_EQ(audio.musicState(), c.state);
    EXPECT_EQ(audio.device, c.device);
}

using State = Audio::MusicState;
// Pausing counts only while music plays, and resuming only while it is paused. In
// StoppedPausedResumed, the pause after the stop does nothing, so the resume finds nothing paused
// and the device sees just the start and the stop. Playing again after a stop is a full start, not
// a resume.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicRules,
    ::testing::Values(
        MusicCase{"PauseThenResume",
                  {"play", "pause", "resume"},
                  State::Playing,
                  {"start sound 50.mp3 looping", "pause", "resume"}},
        MusicCase{"StopThenResume",
                  {"play", "stop", "resume"},
                  State::Silent,
                  {"start sound 50.mp3 looping", "stop"}},
        MusicCase{"PausedStoppedResumed",
                  {"play", "pause", "stop", "resume"},
                  State::Silent,
                  {"start sound 50.mp3 looping", "pause", "stop"}},
        MusicCase{"StoppedPausedResumed",
                  {"play", "stop", "pause", "resume"},
                  State::Silent,
                  {"start sound 50.mp3 looping", "stop"}},
        MusicCase{"ResumeBeforeAnyMusic", {"resume", "pause", "stop"}, State::Silent, {}},
        MusicCase{"ResumeWhilePlaying", {"play", "resume"}, State::Playing, {"start sound 50.mp3 looping"}},
        MusicCase{"TwoTripsToTheBackground",
                  {"play", "pause", "resume", "pause", "resume"},
                  State::Playing,
                  {"start sound 50.mp3 looping", "pause", "resume", "pause", "resume"}},
        MusicCase{"PlayAgainAfterStop",
                  {"play", "stop", "play"},
                  State::Playing,
                  {"start sound 50.mp3 looping", "stop", "start sound 50.mp3 looping"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Audio, StoppedMusicStaysLoadedAndEffectsGoStraightToTheDevice) {
    DeviceAudio audio;
    audio.playMusic("theme.mp3", false);
    audio.stopMusic();
    // Stopping keeps the file name, although the music is now silent.
    EXPECT_EQ(audio.musicFile(), "theme.mp3");
    audio.playEffect("sound 53.mp3");
    audio.stopAllEffects();
    audio.resumeAllEffects();
    EXPECT_EQ(audio.device, (std::vector<std::string>{"start theme.mp3 once", "stop", "effect sound 53.mp3",
                                                      "stop effects", "resume effects"}));
}

class RecordingAudioTest : public test::EngineTest {};

TEST_F(RecordingAudioTest, EveryCallIsKeptAndHeardAsTheGameMadeItEvenWhenItChangesNothing) {
    // The recorder and the engine's audio must be one object, or the calls made through the engine
    // below would not show up in the recorder's list.
    ASSERT_EQ(&engine->audio(), audio);
    std::vector<std::string> heard;
    // The listener joins call and file with a space and leaves the space out when there is no
    // file, giving "stopMusic" but "playEffect sound 53.mp3".
    audio->listen(Audio::Hears::GameCalls, [&](std::string_view c, std::string_view file) {
        std::string line(c);
        if (!file.empty()) {
            line += ' ';
            line += file;
        }
        heard.push_back(line);
    });
    Audio& a = engine->audio();
    a.resumeMusic();  // nothing to resume: still a call the game made
    a.playMusic("sound 50.mp3");
    a.playEffect("sound 53.mp3");
    a.playEffect("Wrong_tap.wav");
    a.stopMusic();
    a.resumeMusic();
    // Both resumeMusic calls are listed, although neither had paused music to continue.
    EXPECT_EQ(audio->calls(), (std::vector<AudioCall>{{"resumeMusic", ""},
                                                      {"playMusic", "sound 50.mp3"},
                                                      {"playEffect", "sound 53.mp3"},
                                                      {"playEffect", "Wrong_tap.wav"},
                                                      {"stopMusic", ""},
                                                      {"resumeMusic", ""}}));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"resumeMusic", "playMusic sound 50.mp3", "playEffect sound 53.mp3",
                                        "playEffect Wrong_tap.wav", "stopMusic", "resumeMusic"}));
    // Counting by call alone takes in both effects; adding a file name narrows it to one.
    EXPECT_EQ(audio->count("playEffect"), 2);
    EXPECT_EQ(audio->count("playEffect", "Wrong_tap.wav"), 1);
    // The recorder follows the same music rules: the resume after the stop did not start the music
    // again.
    EXPECT_EQ(a.musicState(), Audio::MusicState::Silent);
}

}  // namespace
}  // namespace hh
