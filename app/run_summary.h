#pragma once
#include <string>
#include <utility>
#include <vector>

namespace frostpick {

// The one JSON line a headless run prints at exit. Members keep the order they were added in.
class RunSummary {
 public:
  void Set(const std::string& key, double value);
  void Set(const std::string& key, long long value);
  std::string ToJsonLine() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;  // key, JSON text of the value
};

}  // namespace frostpick
