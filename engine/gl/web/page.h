#pragma once
// The page's side of the browser build (page_library.js).
extern "C" {
void frostpick_page_touch(int kind, double x, double y);
void frostpick_page_keep_saves();
char* frostpick_page_query();
void frostpick_page_stats(const char* json);
void frostpick_page_started(const char* failure);
}
