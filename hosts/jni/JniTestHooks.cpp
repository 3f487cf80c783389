// Native methods of GameTestHooks: entry points for tests on a desktop JVM, built only with
// HH_JNI_TEST_HOOKS. The app never declares or calls them.

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/backends/EglOffscreen.hpp"
#include "jni/JniBridge.hpp"

#if __has_include("org_hiddenhome_game_GameTestHooks.h")
#include "org_hiddenhome_game_GameTestHooks.h"
#endif

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

using hh::phone::guarded;
using hh::phone::guardedCall;
using hh::phone::jniHost;

namespace {

/// The windowless context the tests draw into, standing in for the platform's GL surface. Never
/// destroyed: the process may end while the VM still runs.
hh::EglOffscreen* offscreen = nullptr;

}  // namespace

extern "C" {

/// Makes a windowless OpenGL ES 2 context of `width` x `height` current on this thread, as the
/// platform's GL thread has one before it calls nativeInit. False, with a log line, when EGL cannot.
JNIEXPORT jboolean JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeMakeContext(JNIEnv*, jclass,
                                                                                    jint width, jint height) {
    return guarded(
        "nativeMakeContext",
        [&] {
            if (offscreen) {
                return static_cast<jboolean>(offscreen->makeCurrent() ? JNI_TRUE : JNI_FALSE);
            }
            std::string error;
            std::unique_ptr<hh::EglOffscreen> made = hh::EglOffscreen::create(width, height, &error);
            if (!made) {
                hh::phone::logLine("no windowless GL context: " + error);
                return static_cast<jboolean>(JNI_FALSE);
            }
            offscreen = made.release();
            return static_cast<jboolean>(JNI_TRUE);
        },
        static_cast<jboolean>(JNI_FALSE));
}

/// Loses the context as a phone does when the app goes away: it is destroyed with every GL name
/// made in it, and a new one is made current in its place. False when there was none or EGL failed.
JNIEXPORT jboolean JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeLoseContext(JNIEnv*, jclass) {
    return guarded(
        "nativeLoseContext",
        [&] {
            if (!offscreen) {
                return static_cast<jboolean>(JNI_FALSE);
            }
            offscreen->destroyContext();
            std::string error;
            if (!offscreen->recreateContext(&error)) {
                hh::phone::logLine("the GL context could not be made again: " + error);
                return static_cast<jboolean>(JNI_FALSE);
            }
            return static_cast<jboolean>(JNI_TRUE);
        },
        static_cast<jboolean>(JNI_FALSE));
}

/// Leaves this thread with no context current (the context is kept), as the phone's GL thread is
/// after the app stopped; nativeMakeContext makes it current again.
JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeReleaseContext(JNIEnv*, jclass) {
    guardedCall("nativeReleaseContext", [] {
        if (offscreen) {
            offscreen->releaseCurrent();
        }
    });
}

/// A new drawing surface of `width` x `height` for the same context, current on this thread: what
/// the platform has before it tells the library of a new size. False when there is no context.
JNIEXPORT jboolean JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeResizeSurface(JNIEnv*, jclass,
                                                                                      jint width,
                                                                                      jint height) {
    return guarded(
        "nativeResizeSurface",
        [&] {
            std::string error;
            if (!offscreen || !offscreen->resize(width, height, &error)) {
                hh::phone::logLine("the drawing surface could not be resized: " + error);
                return static_cast<jboolean>(JNI_FALSE);
            }
            return static_cast<jboolean>(JNI_TRUE);
        },
        static_cast<jboolean>(JNI_FALSE));
}

/// The texture names alive in the context now, counted by asking GL; -1 without a context.
JNIEXPORT jint JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeLiveGlTextures(JNIEnv*, jclass) {
    return guarded(
        "nativeLiveGlTextures",
        [] {
            return offscreen && offscreen->makeCurrent() ? static_cast<jint>(offscreen->countTextures()) : -1;
        },
        static_cast<jint>(-1));
}

/// Draws the running game's frame again without stepping it and reads it back: straight RGBA, top
/// row first, of the context's size. Null when no game runs or there is no context.
JNIEXPORT jbyteArray JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeReadFrame(JNIEnv* env, jclass) {
    return guarded(
        "nativeReadFrame",
        [&]() -> jbyteArray {
            if (!offscreen || !jniHost().redraw()) {
                return nullptr;
            }
            const std::vector<std::uint8_t> rgba = offscreen->readRgba();
            jbyteArray array = env->NewByteArray(static_cast<jsize>(rgba.size()));
            if (!array) {
                env->ExceptionClear();
                return nullptr;
            }
            env->SetByteArrayRegion(array, 0, static_cast<jsize>(rgba.size()),
                                    reinterpret_cast<const jbyte*>(rgba.data()));
            return array;
        },
        static_cast<jbyteArray>(nullptr));
}

/// One frame of exactly `seconds`, then drawn: the deterministic form of nativeRender.
JNIEXPORT jboolean JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeStep(JNIEnv*, jclass,
                                                                             jfloat seconds) {
    return guarded(
        "nativeStep",
        [&] { return static_cast<jboolean>(jniHost().renderFrameFor(seconds) ? JNI_TRUE : JNI_FALSE); },
        static_cast<jboolean>(JNI_TRUE));
}

/// The host's state as "key=value" lines.
JNIEXPORT jstring JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeDebugState(JNIEnv* env, jclass) {
    return guarded(
        "nativeDebugState", [&] { return hh::phone::toJava(env, jniHost().state().text()); },
        static_cast<jstring>(nullptr));
}

/// The running game's recent debug log, one line each; empty before the first game.
JNIEXPORT jstring JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeDebugLog(JNIEnv* env, jclass) {
    return guarded(
        "nativeDebugLog",
        [&] {
            std::string text;
            if (hh::Engine* engine = jniHost().engine()) {
                for (const std::string& line : engine->log().recent()) {
                    text += line;
                    text += '\n';
                }
            }
            return hh::phone::toJava(env, text);
        },
        static_cast<jstring>(nullptr));
}

/// Runs the load hook once more, as a second load of the library would, and returns its answer.
JNIEXPORT jint JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeLoadAgain(JNIEnv* env, jclass) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) {
        return JNI_ERR;
    }
    return JNI_OnLoad(vm, nullptr);
}

/// Calls the open-URL hook with `url`, as a level does when it is built.
JNIEXPORT void JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeOpenUrl(JNIEnv* env, jclass,
                                                                            jstring url) {
    guardedCall("nativeOpenUrl", [&] {
        hh::Engine* engine = jniHost().engine();
        const std::optional<std::string> text = hh::phone::fromJava(env, url);
        if (engine && text && engine->platform().openUrl) {
            engine->platform().openUrl(*text);
        }
    });
}

/// Loads `file` through the running game's texture cache, as a sprite does; true when it decoded.
JNIEXPORT jboolean JNICALL Java_org_hiddenhome_game_GameTestHooks_nativeLoadPicture(JNIEnv* env, jclass,
                                                                                    jstring file) {
    return guarded(
        "nativeLoadPicture",
        [&] {
            hh::Engine* engine = jniHost().engine();
            const std::optional<std::string> name = hh::phone::fromJava(env, file);
            const bool decoded = engine && name && engine->textures().load(*name) != nullptr;
            return static_cast<jboolean>(decoded ? JNI_TRUE : JNI_FALSE);
        },
        static_cast<jboolean>(JNI_FALSE));
}

}  // extern "C"
