// The platform's way into the game: the desktop main and the Android library-load hook both call
// it once before the engine's loop starts.
#pragma once

class AppDelegate;

// Makes a new application object, replacing (and destroying) any earlier one.
void lollyLabMain(void* nativeEnvironment);
// The application object made by lollyLabMain, or null.
AppDelegate* applicationHolder();
// Destroys the application object (process end, or between runs in tests).
void releaseApplication();
