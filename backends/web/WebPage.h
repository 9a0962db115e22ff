// The page's services, written in JavaScript (lollylab_web.js) and called from C++: Web Audio,
// the persistent storage, the photo download, the message dialog, the canvas size and the status
// object (window.lollyLab) that the page and its tests read.
#pragma once

extern "C" {
// --- Web Audio: files are paths in the page's file system -------------------------------------
// Decodes every .mp3 and .wav file of a folder ahead of use.
void lolly_audio_warm(const char* folder);
void lolly_audio_play_music(const char* path, int loop);
void lolly_audio_stop_music();
int lolly_audio_music_playing();
void lolly_audio_play_effect(unsigned id, const char* path, int loop, float pitch, float pan,
                             float gain);
void lolly_audio_stop_effect(unsigned id);
void lolly_audio_stop_all_effects();
int lolly_audio_playing_effects();
// Holds every sound while the page is hidden.
void lolly_audio_set_suspended(int suspended);

// Writes the writable folder through to IndexedDB (in the background).
void lolly_web_flush_storage();
// Offers a file of the page's file system as a download named `name`.
void lolly_web_offer_download(const char* path, const char* name);
// Shows a dialog over the game with one button to close it.
void lolly_web_show_message(const char* title, const char* text);
// The running screen's class name, and one drawn frame with its CPU time and draw calls.
void lolly_web_report_scene(const char* name);
void lolly_web_report_frame(double cpuMs, unsigned drawCalls);
// Tells the player the game cannot run here, in place of the loading bar.
void lolly_web_fail(const char* text);
// Whether each frame's time is to include the GPU side's drawing (window.lollyLab.waitForGpu).
int lolly_web_timing_waits_for_gpu();
// One log line: 0 debug, 1 info, 2 error.
void lolly_web_log(int level, const char* text);
// Fits the canvas to the window at the design shape; its pixel size follows.
void lolly_web_fit_canvas(int designWidth, int designHeight);
// Whether the whole asset pack has arrived: the game starts with the title screen's part.
int lolly_web_pack_complete();
// The canvas's place in the window, CSS pixels: left, top, width, height.
void lolly_web_canvas_rect(double* rect);
}
