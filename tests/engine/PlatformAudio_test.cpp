#include "engine/PlatformAudio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hh {
namespace {

// What the platform is told, one line a call, as the JNI layer would pass it to GameAudio.
struct Told {
    std::vector<std::string> lines;

    PlatformAudio::Device device() {
        return [this](std::string_view call, const std::string& file, bool loop) {
            std::string line(call);
            if (!file.empty()) {
                line += " " + file;
            }
            if (call == "playMusic") {
                line += loop ? " looping" : " once";
            }
            lines.push_back(line);
        };
    }
};

TEST(PlatformAudio, ThePlatformIsToldOnlyWhatTheRulesLetThrough) {
    Told told;
    PlatformAudio audio(told.device());
    std::vector<std::string> heard;
    audio.listen(Audio::Hears::DeviceCalls, [&](std::string_view call, std::string_view file) {
        std::string line(call);
        if (!file.empty()) {
            line += ' ';
            line += file;
        }
        heard.push_back(std::move(line));
    });

    audio.resumeMusic();  // nothing paused: the platform hears nothing
    audio.pauseMusic();
    audio.playMusic("sound 50.mp3");
    audio.playEffect("sound 53.mp3");
    audio.pauseMusic();  // to the background
    audio.pauseMusic();  // already paused
    audio.resumeMusic();
    audio.stopAllEffects();  // the sound switch off
    audio.stopMusic();
    audio.resumeAllEffects();  // and on again: stopped music is not resumed, it is played anew
    audio.resumeMusic();
    audio.playMusic("sound 50.mp3", false);

    EXPECT_EQ(told.lines,
              (std::vector<std::string>{"playMusic sound 50.mp3 looping", "playEffect sound 53.mp3",
                                        "pauseMusic", "resumeMusic", "stopAllEffects", "stopMusic",
                                        "resumeAllEffects", "playMusic sound 50.mp3 once"}));
    // The device listener hears the same calls in the same words (the simulator prints them so).
    ASSERT_EQ(heard.size(), told.lines.size());
    EXPECT_EQ(heard.back(), "playMusic sound 50.mp3");
}

TEST(PlatformAudio, WithoutADeviceNothingPlaysAndTheRulesStillHold) {
    PlatformAudio audio(nullptr);
    audio.playMusic("sound 50.mp3");
    audio.pauseMusic();
    audio.playEffect("sound 53.mp3");
    EXPECT_EQ(audio.musicState(), Audio::MusicState::Paused);
}

}  // namespace
}  // namespace hh
