#pragma once
#include <string>

namespace engine {

// Why a content file was refused. One file, one error: the first problem found, in file order.
struct ContentError {
  std::string file;        // the file's path
  std::string objectPath;  // names from a root of the file, "Player/Rucksack"; empty for the whole file
  std::string field;       // "RucksackController.capacity", "layer", "transform.position.x"; may be empty
  std::string message;     // what is wrong: "expected a 32-bit integer, got a string"

  // "<file>: object 'Player/Rucksack', field 'RucksackController.capacity': expected ..."
  std::string Text() const {
    std::string out = file + ":";
    if (!objectPath.empty()) out += " object '" + objectPath + "'";
    if (!field.empty()) out += std::string(objectPath.empty() ? "" : ",") + " field '" + field + "'";
    return out + (objectPath.empty() && field.empty() ? " " : ": ") + message;
  }
};

}  // namespace engine
