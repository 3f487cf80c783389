// The library's JNI entry points: the load hook and the native methods of GameRenderer, plus the
// call back into GamePlatform.openUrl.

#include <jni.h>

#include <cstdio>
#include <string>

#include "app/EntryPoints.hpp"
#include "engine/Engine.hpp"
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

static_assert(hh::kJniVersion14 == JNI_VERSION_1_4);
static_assert(sizeof(jchar) == sizeof(char16_t));

namespace hh::phone {

namespace {

/// The Java side the library calls back. Plain values: nothing here may run a JNI call when the
/// process exits after the VM is gone.
struct JavaSide {
    JavaVM* vm = nullptr;
    jclass platform = nullptr;  // a global reference
    jmethodID openUrl = nullptr;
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

/// Finds GamePlatform.openUrl. Run from the load hook, where the class loader that loaded the
/// library is the one FindClass uses; a thread of our own would see only the system classes.
void findPlatform(JNIEnv* env) {
    jclass found = env->FindClass(kPlatformClass);
    if (!found) {
        platformLog("the platform class " + std::string(kPlatformClass) + " was not found (" +
                    takeException(env) + "): the open-URL hook only reaches the log");
        return;
    }
    jmethodID method = env->GetStaticMethodID(found, "openUrl", "(Ljava/lang/String;)V");
    if (!method) {
        platformLog("the platform class has no static void openUrl(String) (" + takeException(env) +
                    "): the open-URL hook only reaches the log");
        env->DeleteLocalRef(found);
        return;
    }
    java.platform = static_cast<jclass>(env->NewGlobalRef(found));
    java.openUrl = java.platform ? method : nullptr;
    env->DeleteLocalRef(found);
}

/// The open-URL hook: GamePlatform.openUrl(id) on this thread.
void openUrl(const std::string& id) {
    if (!java.vm || !java.openUrl) {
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
    if (env->ExceptionCheck()) {
        logLine("open-URL: the platform's openUrl threw " + takeException(env));
    }
    env->DeleteLocalRef(text);
}

}  // namespace

PhoneHost& jniHost() {
    // Made on first use and never destroyed: it must outlive every call the VM can still make.
    static PhoneHost* host = new PhoneHost(PlatformHooks{platformLog, openUrl});
    return *host;
}

void logLine(std::string_view line) {
    if (Engine* engine = Engine::currentOrNull()) {
        engine->log().write(line);  // the host's sink hands it on to the platform log
    } else {
        platformLog(line);
    }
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

/// The load hook: hands the VM to the game and finds the platform's open-URL method. A second call
/// with the same VM changes nothing.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return guarded(
        "JNI_OnLoad",
        [&]() -> jint {
            const jint version = hh::libraryLoaded(vm);
            JNIEnv* env = nullptr;
            if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
                hh::phone::platformLog("the load hook got no usable Java VM");
                return version;
            }
            if (hh::phone::java.vm == vm && hh::phone::java.openUrl) {
                return version;
            }
            hh::phone::java = {};
            hh::phone::java.vm = vm;
            hh::phone::findPlatform(env);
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

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    guardedCall("nativeKeyDown", [&] { jniHost().keyDown(keyCode); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativePause(JNIEnv*, jclass) {
    guardedCall("nativePause", [] { jniHost().pause(); });
}

JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameRenderer_nativeResume(JNIEnv*, jclass) {
    guardedCall("nativeResume", [] { jniHost().resume(); });
}

}  // extern "C"
