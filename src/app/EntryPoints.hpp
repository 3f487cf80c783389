// The library's entry points, as plain functions: the phone's native interface and the other
// hosts call these.
#pragma once

namespace hh {

/// The library was loaded: the game's side of the platform's load hook, before any other entry
/// point. (The phone's host keeps the Java VM and reports the JNI version itself.)
void libraryLoaded();

/// The drawing surface was created with this size. The first time, sets the view size, creates the
/// one GameApp and runs it; later times (the graphics context was lost) only restore the graphics
/// state: no game code runs and every screen keeps its state. Needs a current Engine.
void rendererInitialised(int width, int height);

}  // namespace hh
