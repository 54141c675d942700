/*
 * Starts the social-network SDK unless it already reports itself initialised, and activates the
 * app only from the completion callback of that start.
 */
#include "game/publisher/facebook_facade.h"

#include "engine/core/log.h"
#include "game/publisher/sdk_stand_ins.h"

namespace frostpick::Publisher {

FacebookFacade::FacebookFacade(std::string userId) : userId_(std::move(userId)) {
  engine::Log::Info("Facebook Facade Enabled");
  if (Sdk::SocialNetwork::IsInitialized()) return;
  Sdk::SocialNetwork::Init([] { Sdk::SocialNetwork::ActivateApp(); });
}

}  // namespace frostpick::Publisher
