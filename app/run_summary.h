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
  void Set(const std::string& key, const std::string& value);
  // A JSON array of numbers.
  void Set(const std::string& key, const std::vector<double>& values);
  std::string ToJsonLine() const;

 private:
  std::vector<std::pair<std::string, std::string>> members_;  // key, JSON text of the value
};

// The value at fraction p (0..1) of the sorted values; 0 for none.
double Percentile(std::vector<double> values, double p);

}  // namespace frostpick
