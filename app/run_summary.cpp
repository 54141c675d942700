/*
 * Collects a run's results as pairs of a key and ready JSON text, then joins them into one line.
 * Values are encoded when they are set, so ToJsonLine() only has to encode the keys and add the
 * punctuation.
 */
#include "app/run_summary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace frostpick {
namespace {

void Put(std::vector<std::pair<std::string, std::string>>& members, const std::string& key, std::string text) {
  // A key set again keeps its first position: RunLoop::Finish() corrects "saves" after the quit
  // this way without moving it.
  for (auto& [k, v] : members)
    if (k == key) {
      v = std::move(text);
      return;
    }
  members.emplace_back(key, std::move(text));
}

}  // namespace

void RunSummary::Set(const std::string& key, double value) { Put(members_, key, nlohmann::json(value).dump()); }
void RunSummary::Set(const std::string& key, long long value) { Put(members_, key, nlohmann::json(value).dump()); }
void RunSummary::Set(const std::string& key, const std::string& value) { Put(members_, key, nlohmann::json(value).dump()); }

void RunSummary::Set(const std::string& key, const std::vector<double>& values) {
  Put(members_, key, nlohmann::json(values).dump());
}

std::string RunSummary::ToJsonLine() const {
  std::string out = "{";
  for (size_t i = 0; i < members_.size(); ++i) {
    if (i) out += ',';
    out += nlohmann::json(members_[i].first).dump();
    out += ':';
    out += members_[i].second;
  }
  out += '}';
  return out;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Rounds to the nearest index without interpolating: 4 values at p 0.5 give 0.5 * 3 + 0.5 = 2,
  // the third smallest.
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace frostpick
