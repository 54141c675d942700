#pragma once
#include <string>

namespace engine {

// The name to give SQLite for a database file: an absolute path, which SQLite never takes for a URI
// ("file:x?mode=memory" would be a database in memory, "file:/elsewhere" another file), so every name
// is just a file. ":memory:" stays as it is.
std::string PlainDatabasePath(const std::string& path);

// Where a file that is not ours is moved aside: beside it, named with the UTC time, never over an
// earlier one.
std::string AsideName(const std::string& path);

}  // namespace engine
