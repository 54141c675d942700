#pragma once
#include <string>
#include <string_view>

namespace frostpick {

// Makes the file at `path` hold `text`, or leaves it as it was: the text goes to a new file beside it,
// which is flushed to the disk and then renamed over `path`. A target that exists keeps its mode. False
// with `error` (naming the file and what failed; the new file is removed) when any step fails, a full
// disk or a file size limit included. A device or a pipe is not replaced but written to.
bool ReplaceFile(const std::string& path, std::string_view text, std::string& error);

}  // namespace frostpick
