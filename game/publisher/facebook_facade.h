#pragma once
#include <string>

namespace frostpick::Publisher {

// The social-network SDK: initialised once (unless it already is), then told the app was activated.
class FacebookFacade {
 public:
  // Logs "Facebook Facade Enabled".
  explicit FacebookFacade(std::string userId);
  const std::string& UserId() const { return userId_; }

 private:
  std::string userId_;
};

}  // namespace frostpick::Publisher
