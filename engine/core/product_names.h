#pragma once
// The names the engine gives what it makes for the program it runs: the player's data folder, the
// log's name, the environment variables it reads and a window's title. They belong to the program,
// which sets them first thing at start-up, before it logs, opens a data folder or a window; the
// engine's own defaults name no product.
#include <string>
#include <string_view>

namespace engine {

struct ProductNames {
  std::string title = "Engine";       // a window's title when the program opens it without one
  std::string dataFolder = "engine";  // $XDG_DATA_HOME/<dataFolder>, else ~/.local/share/<dataFolder>
  std::string logName = "engine";     // the log's name
  // Starts every environment variable the engine reads: <envPrefix>LOG, <envPrefix>CONTENT_DIR.
  std::string envPrefix = "ENGINE_";
};

// Takes effect for what is made afterwards: the log reads its names when it first writes.
void SetProductNames(ProductNames names);
const ProductNames& CurrentProductNames();

// The environment variable <envPrefix><name>, or null when it is not set.
const char* ProductEnvironment(std::string_view name);

}  // namespace engine
