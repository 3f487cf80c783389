// The library's entry points, as plain functions: the phone's native interface and the other
// hosts call these.
#pragma once

namespace hh {

/// JNI version 1.4, as the load hook reports it.
inline constexpr int kJniVersion14 = 0x00010004;

/// The library was loaded; `vm` is the Java VM (kept for the platform side, may be null).
/// Returns the JNI version the library needs.
int libraryLoaded(void* vm);

/// The Java VM handed to libraryLoaded, or null.
void* javaVm();

/// The drawing surface was created with this size. The first time, sets the view size, creates the
/// one GameApp and runs it; later times (the graphics context was lost) only restore the graphics
/// state: no game code runs and every screen keeps its state. Needs a current Engine.
void rendererInitialised(int width, int height);

}  // namespace hh
