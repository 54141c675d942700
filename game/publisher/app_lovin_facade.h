#pragma once
#include <string>

namespace frostpick::Publisher {

// The ad-mediation SDK: only its readiness, which stays false (no ads are shown).
class AppLovinFacade {
 public:
  // `sdkKey` is a secret from the settings and is not kept.
  AppLovinFacade(std::string userId, const std::string& sdkKey);
  bool Ready() const { return ready_; }

 private:
  std::string userId_;
  bool ready_ = false;
};

}  // namespace frostpick::Publisher
