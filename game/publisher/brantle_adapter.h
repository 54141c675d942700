#pragma once
#include <cstdint>
#include <string>

#include "engine/data/reflection.h"
#include "game/core/mediator_mono_behaviour.h"
#include "game/publisher/brantle_messages.h"

namespace frostpick::Publisher::Brantle {

// Turns the first publisher's bus messages into analytics events for PubSDK::Firebase(). Subscribes
// when it starts (messages posted before that are missed), never unsubscribes, keeps nothing.
// An event while the hub has not woken throws Helpers::InvalidOperationError to the poster.
class BrantleAdapter : public Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<BrantleAdapter>&) {}
  void Start() override;

  void LogTutorial(float time, const std::string& step);
  void LogLevelStart(const std::string& levelId);
  void LogLevelFinished(const std::string& levelId, const std::string& result, int32_t time, int32_t softC,
                        int32_t fpsAvg, int32_t fpsPerc1, int32_t fpsPerc5);
  void LogUnlock(const std::string& contentId, const std::string& condition, int32_t softC);
  void LogConsumable(const std::string& consumableId, int32_t softC);
  void LogAdShown(const std::string& adType, const std::string& placement, const std::string& condition,
                  const std::string& reward);
  void LogAdWatched(const std::string& adType, const std::string& placement, const std::string& condition,
                    const std::string& reward, int32_t softC);

 private:
  void OnAdShown(const Messages::AdShown& m);
  void OnAdWatched(const Messages::AdWatched& m);
  void OnConsumable(const Messages::Consumable& m);
  void OnLevelFinished(const Messages::LevelFinished& m);
  void OnLevelStart(const Messages::LevelStart& m);
  void OnUnlock(const Messages::Unlock& m);
};

}  // namespace frostpick::Publisher::Brantle
