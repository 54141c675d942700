/*
 * Forwards to DataDirectory, so game files and save share one folder.
 */
#include "engine/prefs/data_folder.h"

#include "engine/prefs/internal/data_directory.h"

namespace engine {

std::string PlayerDataFolder(std::string_view chosen) { return DataDirectory(chosen); }

}  // namespace engine
