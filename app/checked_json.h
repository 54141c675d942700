#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace frostpick {

// JSON from outside, parsed with two checks the JSON library leaves out: no object names a member twice
// (the library would keep the last one without a word), and nothing nests deeper than `maxDepth`
// containers (refused where it starts, before anything below it is built, so a document of a million
// '[' costs no memory). False with `error` saying what and where: "records[2]: member \"value\" comes
// twice", "the top level: member \"records\" comes twice", "records[0].value: nested deeper than 3
// levels", "not JSON: ...".
bool ParseCheckedJson(std::string_view text, std::size_t maxDepth, nlohmann::json& out, std::string& error);

}  // namespace frostpick
