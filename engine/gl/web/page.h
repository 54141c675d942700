#pragma once
// The page's side of the browser build (page_library.js).
extern "C" {
void frostpick_page_touch(int kind, double x, double y);
// Starts a copy of the saves folder to IndexedDB (one at a time; one asked for meanwhile follows).
void frostpick_page_keep_saves();
// The whole saved game as a document, in the page's synchronous storage; the last one kept, or null
// (a new C string the caller frees); forgetting it.
void frostpick_page_keep_snapshot(const char* document);
char* frostpick_page_kept_snapshot();
void frostpick_page_forget_snapshot();
// Offers `text` to the player as a downloaded file; opens the browser's file chooser for an import.
void frostpick_page_download(const char* fileName, const char* text);
void frostpick_page_choose_import();
char* frostpick_page_query();
void frostpick_page_stats(const char* json);
void frostpick_page_started(const char* failure);
// Whether the page can fill the screen, and whether it does now.
int frostpick_page_fullscreen_available();
int frostpick_page_fullscreen();
void frostpick_page_set_fullscreen(int on);
// The graphics' state for the page's cover: 0 drawing, 1 lost (waiting for the browser), 2 could not be
// restored (`why`). _prepare readies the library's side of a restored context before the renderer.
void frostpick_page_graphics(int state, const char* why);
void frostpick_page_graphics_prepare();
}
