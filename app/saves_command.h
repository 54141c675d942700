#pragma once
#include <cstdio>

#include "app/command_line.h"

namespace frostpick {

// `frostpick saves ...` on the data directory of `options` (see SavesCommand). Takes the directory's
// lock like a game does, and refuses (exit 3) while a game holds it. Output on `out`, errors on `err`.
// Returns the exit code: 0, 1 (the file or the document is unusable; nothing was written), 3 (in use).
int RunSavesCommand(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace frostpick
