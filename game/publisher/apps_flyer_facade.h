#pragma once
#include <string>

namespace frostpick::Publisher {

// The install-attribution SDK: makes no calls. Key and id are secrets from the settings, not kept.
class AppsFlyerFacade {
 public:
  AppsFlyerFacade(const std::string& userId, const std::string& devkey, const std::string& appId) {
    (void)userId, (void)devkey, (void)appId;
  }
};

}  // namespace frostpick::Publisher
