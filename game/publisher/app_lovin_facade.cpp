/*
 * Stores the user id; the unnamed second argument is not read.
 */
#include "game/publisher/app_lovin_facade.h"

namespace frostpick::Publisher {

AppLovinFacade::AppLovinFacade(std::string userId, const std::string&) : userId_(std::move(userId)) {}

}  // namespace frostpick::Publisher
