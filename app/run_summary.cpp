#include "app/run_summary.h"

#include <nlohmann/json.hpp>

namespace frostpick {
namespace {

void Put(std::vector<std::pair<std::string, std::string>>& members, const std::string& key, std::string text) {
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

}  // namespace frostpick
