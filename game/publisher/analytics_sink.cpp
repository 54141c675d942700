/*
 * Holds the process's one sink pointer and the callbacks told when it changes. This state has no
 * lock, so calls must not run at the same time on different threads.
 */
#include "game/publisher/analytics_sink.h"

#include <utility>
#include <vector>

namespace frostpick::Publisher {

namespace {

struct SinkState {
  IAnalyticsSink* current = nullptr;
  int nextToken = 1;
  std::vector<std::pair<int, std::function<void(bool)>>> listeners;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
SinkState& State() {
  static SinkState state;
  return state;
}

}  // namespace

void AnalyticsSink::Install(IAnalyticsSink* sink) {
  SinkState& s = State();
  s.current = sink;
  // A snapshot: a listener may add or remove listeners.
  const auto listeners = s.listeners;
  // `current` is already set, so a listener that asks Current() sees the new sink. One removed
  // during this round may still be called.
  for (const auto& [token, fn] : listeners) fn(sink != nullptr);
}

IAnalyticsSink* AnalyticsSink::Current() { return State().current; }

int AnalyticsSink::AddListener(std::function<void(bool)> listener) {
  SinkState& s = State();
  s.listeners.emplace_back(s.nextToken, std::move(listener));
  return s.nextToken++;
}

void AnalyticsSink::RemoveListener(int token) {
  auto& l = State().listeners;
  std::erase_if(l, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace frostpick::Publisher
