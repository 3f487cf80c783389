// What the JNI functions share: the one phone host, Java strings, and guarding the boundary.
#pragma once

#include <jni.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "jni/PhoneHost.hpp"

namespace hh::phone {

/// The Java package of the platform classes, as JNI spells class names.
inline constexpr const char* kPlatformClass = "org/hiddenhome/game/GamePlatform";
inline constexpr const char* kAudioClass = "org/hiddenhome/game/GameAudio";

/// The host that every entry point drives. It lives as long as the library.
PhoneHost& jniHost();

/// The Java string `text` as UTF-8; nullopt for a null reference.
std::optional<std::string> fromJava(JNIEnv* env, jstring text);
/// A new Java string holding UTF-8 `text`, or null (no exception left pending) when none could be made.
jstring toJava(JNIEnv* env, std::string_view text);

/// Writes one line to the debug log of the running game, else straight to the platform's log.
void logLine(std::string_view line);

/// Runs `body` for the entry point `name`; a C++ exception must never unwind into the Java VM, so
/// one is logged and `fallback` is returned instead.
template <class Body, class Result = decltype(std::declval<Body>()())>
Result guarded(const char* name, Body body, Result fallback = Result()) noexcept {
    try {
        return body();
    } catch (const std::exception& e) {
        logLine(std::string(name) + " failed: " + e.what());
    } catch (...) {
        logLine(std::string(name) + " failed");
    }
    return fallback;
}

/// The void form of guarded.
template <class Body>
void guardedCall(const char* name, Body body) noexcept {
    guarded(name, [&] {
        body();
        return 0;
    });
}

}  // namespace hh::phone

// Why the JNI functions are so thin: each converts its Java values and calls the host, where the
// rules live and are tested without a VM.
