#include "game/publisher/analytics_sink.h"

#include <utility>
#include <vector>

#include "game/core/world_state.h"

namespace frostpick::Publisher {

namespace {

struct SinkState {
  IAnalyticsSink* current = nullptr;
  int nextToken = 1;
  std::vector<std::pair<int, std::function<void(bool)>>> listeners;
};

// One world's sink: the app's queue serves the world it was made for.
SinkState& State() { return Helpers::WorldState<SinkState>::Current(); }

}  // namespace

void AnalyticsSink::Install(IAnalyticsSink* sink) {
  // Taking the sink away from a world going down must not make its state anew.
  SinkState* found = Helpers::WorldState<SinkState>::Find();
  if (!sink && !found) return;
  SinkState& s = found ? *found : State();
  s.current = sink;
  // A snapshot: a listener may add or remove listeners.
  const auto listeners = s.listeners;
  for (const auto& [token, fn] : listeners) fn(sink != nullptr);
}

IAnalyticsSink* AnalyticsSink::Current() {
  const SinkState* s = Helpers::WorldState<SinkState>::Find();
  return s ? s->current : nullptr;
}

int AnalyticsSink::AddListener(std::function<void(bool)> listener) {
  SinkState& s = State();
  s.listeners.emplace_back(s.nextToken, std::move(listener));
  return s.nextToken++;
}

void AnalyticsSink::RemoveListener(int token) {
  if (SinkState* s = Helpers::WorldState<SinkState>::Find())
    std::erase_if(s->listeners, [token](const auto& entry) { return entry.first == token; });
}

}  // namespace frostpick::Publisher
