// The library's JNI entry points: the load hook and the native methods of GameRenderer, plus the
// calls back into Java: GamePlatform.openUrl and readAsset, and the GameAudio methods. Every call
// into Java is made on the thread of the entry point that caused it (the GL thread), and any
// exception it throws is cleared and logged here: the game goes on.

#include <jni.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/EntryPoints.hpp"
#include "engine/Engine.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "jni/JniBridge.hpp"
#include "jni/Utf16.hpp"

#ifdef __ANDROID__
#include <android/log.h>
#endif

// Where javac wrote the declarations from the Java classes (desktop builds), they are included, so a
// native method whose name or types differ from its Java declaration fails to compile.
#if __has_include("org_hiddenhome_game_GameRenderer.h")
#include "org_hiddenhome_game_GameRenderer.h"
#endif

static_assert(sizeof(jchar) == sizeof(char16_t));

namespace hh::phone {

namespace {

/// The Java side the library calls back, found once by the load hook. Plain values: nothing here
/// may run a JNI call when the process exits after the VM is gone.
struct JavaSide {
    JavaVM* vm = nullptr;
    jclass platform = nullptr;  // global references
    jclass audio = nullptr;
    jmethodID openUrl = nullptr;
    jmethodID readAsset = nullptr;
    jmethodID playEffect = nullptr;
    jmethodID stopAllEffects = nullptr;
    jmethodID resumeAllEffects = nullptr;
    jmethodID playMusic = nullptr;
    jmethodID stopMusic = nullptr;
    jmethodID pauseMusic = nullptr;
    jmethodID resumeMusic = nullptr;
};
JavaSide java;

void platformLog(std::string_view line) {
#ifdef __ANDROID__
    const std::string text(line);
    __android_log_write(ANDROID_LOG_DEBUG, "HiddenHome", text.c_str());
#else
    std::fprintf(stderr, "hidden-home: %.*s\n", static_cast<int>(line.size()), line.data());
#endif
}

/// The JNIEnv of this thread, attached to the VM for the scope when it was not.
class ThreadEnv {
  public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (!vm_) {
            return;
        }
        const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_4);
        if (got == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK) {
                attached_ = true;
            } else {
                env_ = nullptr;
            }
        } else if (got != JNI_OK) {
            env_ = nullptr;
        }
    }
    ~ThreadEnv() {
        if (attached_) {
            vm_->DetachCurrentThread();
        }
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return env_; }

  private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

/// Takes the pending Java exception off the thread and returns what it says.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown) {
        return "an exception";
    }
    std::string text = "an exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (std::optional<std::string> s = fromJava(env, described)) {
            text = *s;
        }
        if (described) {
            env->DeleteLocalRef(described);
        }
    } else {
        env->ExceptionClear();
    }
    if (objectClass) {
        env->DeleteLocalRef(objectClass);
    }
    env->DeleteLocalRef(thrown);
    return text;
}

/// After a call into Java: clears an exception it threw and logs it as `what` threw it. True when
/// the call returned normally.
bool returnedNormally(JNIEnv* env, std::string_view what) {
    if (!env->ExceptionCheck()) {
        return true;
    }
    logLine(std::string(what) + " threw " + takeException(env));
    return false;
}

/// A global reference to the class `name`, or null with a log line saying what goes without it.
jclass findClass(JNIEnv* env, const char* name, const char* without) {
    jclass found = env->FindClass(name);
    if (!found) {
        platformLog("the platform class " + std::string(name) + " was not found (" + takeException(env) +
                    "): " + without);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    return global;
}

/// The static method `name` of `type`, or null with a log line.
jmethodID findStatic(JNIEnv* env, jclass type, const char* name, const char* signature, const char* without) {
    if (!type) {
        return nullptr;
    }
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    if (!method) {
        platformLog("the platform has no static " + std::string(name) + signature + " (" +
                    takeException(env) + "): " + without);
    }
    return method;
}

/// Finds the classes and methods the library calls. Run from the load hook, where the class loader
/// that loaded the library is the one FindClass uses; a thread of our own would see only the
/// system classes.
void findJavaSide(JNIEnv* env) {
    const char* noUrl = "the open-URL hook only reaches the log";
    const char* noAssets = "assets come only from an asset folder";
    const char* noSound = "nothing plays";
    java.platform = findClass(env, kPlatformClass, "the open-URL hook only reaches the log, no assets");
    java.openUrl = findStatic(env, java.platform, "openUrl", "(Ljava/lang/String;)V", noUrl);
    java.readAsset = findStatic(env, java.platform, "readAsset", "(Ljava/lang/String;)[B", noAssets);
    java.audio = findClass(env, kAudioClass, noSound);
    java.playEffect = findStatic(env, java.audio, "playEffect", "(Ljava/lang/String;)V", noSound);
    java.stopAllEffects = findStatic(env, java.audio, "stopAllEffects", "()V", noSound);
    java.resumeAllEffects = findStatic(env, java.audio, "resumeAllEffects", "()V", noSound);
    java.playMusic = findStatic(env, java.audio, "playMusic", "(Ljava/lang/String;Z)V", noSound);
    java.stopMusic = findStatic(env, java.audio, "stopMusic", "()V", noSound);
    java.pauseMusic = findStatic(env, java.audio, "pauseMusic", "()V", noSound);
    java.resumeMusic = findStatic(env, java.audio, "resumeMusic", "()V", noSound);
}

/// Drops the global references of an earlier load hook.
void forgetJavaSide(JNIEnv* env) {
    if (java.platform) {
        env->DeleteGlobalRef(java.platform);
    }
    if (java.audio) {
        env->DeleteGlobalRef(java.audio);
    }
    java = {};
}

/// The open-URL hook: GamePlatform.openUrl(id) on this thread.
void openUrl(const std::string& id) {
    if (!java.openUrl) {
        logLine("open-URL (no platform hook): " + id);
        return;
    }
    ThreadEnv thread(java.vm);
    JNIEnv* env = thread.get();
    if (!env) {
        logLine("open-URL: this thread cannot reach the Java VM");
        return;
    }
    jstring text = toJava(env, id);
    if (!text) {
        logLine("open-URL: the identifier could not be handed to Java");
        return;
    }
    env->CallStaticVoidMethod(java.platform, java.openUrl, text);
    returnedNormally(env, "open-URL: the platform's openUrl");
    env->DeleteLocalRef(text);
}

/// The platform audio device: each call the audio rules let through becomes the GameAudio method
/// of the same name.
void playAudio(std::string_view call, const std::string& file, bool loop) {
    const struct {
        std::string_view name;
        jmethodID method;
        bool takesFile;
    } methods[] = {
        {"playEffect", java.playEffect, true},
        {"stopAllEffects", java.stopAllEffects, false},
        {"resumeAllEffects", java.resumeAllEffects, false},
        {"playMusic", java.playMusic, true},
        {"stopMusic", java.stopMusic, false},
        {"pauseMusic", java.pauseMusic, false},
        {"resumeMusic", java.resumeMusic, false},
    };
    jmethodID method = nullptr;
    bool takesFile = false;
    for (const auto& m : methods) {
        if (m.name == call) {
            method = m.method;
            takesFile = m.takesFile;
        }
    }
    if (!method) {
        return;  // no GameAudio (said once by the load hook): nothing plays
    }
    ThreadEnv thread(java.vm);
    JNIEnv* env = thread.get();
    if (!env) {
        logLine("audio: this thread cannot reach the Java VM");
        return;
    }
    jstring name = nullptr;
    if (takesFile && !(name = toJava(env, file))) {
        logLine("audio: the file name " + file + " could not be handed to Java");
        return;
    }
    if (call == "playMusic") {
        env->CallStaticVoidMethod(java.audio, method, name,
                                  static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
    } else if (takesFile) {
        env->CallStaticVoidMethod(java.audio, method, name);
    } else {
        env->CallStaticVoidMethod(java.audio, method);
    }
    returnedNormally(env, "audio: GameAudio." + std::string(call));
    if (name) {
        env->DeleteLocalRef(name);
    }
}

/// The platform asset reader: GamePlatform.readAsset(name), its bytes copied only when they are
/// within the engine's limit.
std::optional<std::vector<std::uint8_t>> readAsset(std::string_view name, std::string* why) {
    if (!java.readAsset) {
        *why = "the platform has no readAsset";
        return std::nullopt;
    }
    ThreadEnv thread(java.vm);
    JNIEnv* env = thread.get();
    if (!env) {
        *why = "this thread cannot reach the Java VM";
        return std::nullopt;
    }
    jstring text = toJava(env, name);
    if (!text) {
        *why = "the name could not be handed to Java";
        return std::nullopt;
    }
    auto array = static_cast<jbyteArray>(env->CallStaticObjectMethod(java.platform, java.readAsset, text));
    env->DeleteLocalRef(text);
    if (env->ExceptionCheck()) {
        *why = "GamePlatform.readAsset threw " + takeException(env);
        return std::nullopt;
    }
    if (!array) {
        *why = std::string(AssetSource::kNotInPackage) + " (readAsset gave null)";
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    const jsize length = env->GetArrayLength(array);
    if (static_cast<std::size_t>(length) > AssetSource::kMaxBytes) {
        *why = "larger than 64 MiB";
    } else {
        bytes.emplace(static_cast<std::size_t>(length));
        env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes->data()));
    }
    env->DeleteLocalRef(array);
    return bytes;
}

}  // namespace

PhoneHost& jniHost() {
    // Made on first use and never destroyed: it must outlive every call the VM can still make.
    static PhoneHost* host =
        new PhoneHost(PlatformHooks{.log = platformLog,
                                    .openUrl = openUrl,
                                    .audio = playAudio,
                                    .readAsset = readAsset,
                                    // On the GL thread, in nativeInit, with the platform's context current.
                                    .renderer = [](Engine& engine) -> std::unique_ptr<Renderer> {
                                        return std::make_unique<GlesRenderer>(engine.text(), engine.log());
                                    }});
    return *host;
}

void logLine(std::string_view line) {
    jniHost().note(line);
}

std::optional<std::string> fromJava(JNIEnv* env, jstring text) {
    if (!text) {
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return toUtf8(units);
}

jstring toJava(JNIEnv* env, std::string_view text) {
    const std::u16string units = toUtf16(text);
    jstring made =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!made) {
        env->ExceptionClear();  // out of memory: the caller goes on without the string
    }
    return made;
}

}  // namespace hh::phone

using hh::phone::guarded;
using hh::phone::guardedCall;
using hh::phone::jniHost;
using hh::phone::TouchPhase;

extern "C" {

/// The load hook: hands the VM to the game and finds the platform's methods the library calls (open
/// URL, read an asset, the audio calls). A second call with the same VM changes nothing.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return guarded(
        "JNI_OnLoad",
        [&]() -> jint {
            hh::libraryLoaded();
            const jint version = JNI_VERSION_1_4;
            JNIEnv* env = nullptr;
            if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
                hh::phone::platformLog("the load hook got no usable Java VM");
                return version;
            }
            if (hh::phone::java.vm == vm && hh::phone::java.openUrl) {
                return version;
            }
            if (hh::phone::java.vm == vm) {
                hh::phone::forgetJavaSide(env);
            } else {
                hh::phone::java = {};  // another VM's references mean nothing here
            }
            hh::phone::java.vm = vm;
            hh::phone::findJavaSide(env);
            return version;
        },
        static_cast<jint>(JNI_VERSION_1_4));
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeSetDataFolder(JNIEnv* env, jclass,
                                                                                 jstring folder) {
    guardedCall("nativeSetDataFolder", [&] { jniHost().setDataFolder(hh::phone::fromJava(env, folder)); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeSetAssetFolder(JNIEnv* env, jclass,
                                                                                  jstring folder) {
    guardedCall("nativeSetAssetFolder", [&] { jniHost().setAssetFolder(hh::phone::fromJava(env, folder)); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeSetAdUnitId(JNIEnv* env, jclass,
                                                                               jstring id) {
    guardedCall("nativeSetAdUnitId", [&] { jniHost().setAdUnitId(hh::phone::fromJava(env, id)); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    guardedCall("nativeInit", [&] { jniHost().surfaceCreated(width, height); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeResize(JNIEnv*, jclass, jint width,
                                                                          jint height) {
    guardedCall("nativeResize", [&] { jniHost().surfaceResized(width, height); });
}

JNIEXPORT jboolean JNICALL Java_org_hiddenhome_game_GameRenderer_nativeRender(JNIEnv*, jclass) {
    return guarded(
        "nativeRender", [] { return static_cast<jboolean>(jniHost().renderFrame() ? JNI_TRUE : JNI_FALSE); },
        static_cast<jboolean>(JNI_TRUE));
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeTouchBegan(JNIEnv*, jclass, jint pointerId,
                                                                              jfloat x, jfloat y) {
    guardedCall("nativeTouchBegan", [&] { jniHost().touch(TouchPhase::Began, pointerId, x, y); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeTouchMoved(JNIEnv*, jclass, jint pointerId,
                                                                              jfloat x, jfloat y) {
    guardedCall("nativeTouchMoved", [&] { jniHost().touch(TouchPhase::Moved, pointerId, x, y); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeTouchEnded(JNIEnv*, jclass, jint pointerId,
                                                                              jfloat x, jfloat y) {
    guardedCall("nativeTouchEnded", [&] { jniHost().touch(TouchPhase::Ended, pointerId, x, y); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeTouchCancelled(JNIEnv*, jclass,
                                                                                  jint pointerId, jfloat x,
                                                                                  jfloat y) {
    guardedCall("nativeTouchCancelled", [&] { jniHost().touch(TouchPhase::Cancelled, pointerId, x, y); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    guardedCall("nativeKeyDown", [&] { jniHost().keyDown(keyCode); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativePause(JNIEnv*, jclass) {
    guardedCall("nativePause", [] { jniHost().pause(); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeResume(JNIEnv*, jclass) {
    guardedCall("nativeResume", [] { jniHost().resume(); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeTrimMemory(JNIEnv*, jclass, jint level) {
    guardedCall("nativeTrimMemory", [&] { jniHost().trimMemory(level); });
}

}  // extern "C"
