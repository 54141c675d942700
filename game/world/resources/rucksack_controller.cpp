#include "game/world/resources/rucksack_controller.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/errors.h"
#include "game/core/rounding.h"

namespace frostpick {

using Helpers::MediatorCallback;

void RucksackController::Reflect(engine::Fields<RucksackController>& f) {
  f.Field("cheatResources", &RucksackController::cheatResources)
      .Progress("resourceKeys", &RucksackController::resourceKeys)
      .Progress("resourceValues", &RucksackController::resourceValues);
}

void RucksackController::Start() {
  OnResourceAmountUpdate.Add(this, &RucksackController::RelayContentUpdate);
  // Without a bus the creation step has already logged why; the rucksack still works from code.
  if (mediator)
    mediator->Subscribe(MediatorCallback<GameMessages::ResourcePickedUp>(this, &RucksackController::OnResourcePickedUp));
}

int32_t RucksackController::GetResourceAmount(ResourceType type) const {
  for (const auto& [t, amount] : resources_)
    if (t == type) return amount;
  return 0;
}

void RucksackController::AddResource(const Resource& resource) {
  const int32_t amount = Helpers::SaturatingAdd(GetResourceAmount(resource.Type()), resource.Amount());
  SetAmount(resource.Type(), amount);
  OnResourceAmountUpdate.Invoke(resource.Type(), amount);
}

Resource RucksackController::WithdrawResource(ResourceType type, int32_t amount) {
  // A negative withdrawal would add to the rucksack and then fail; refuse it before anything changes.
  if (amount < 0) throw std::invalid_argument("Resource amount cannot be <= 0");
  const int32_t current = GetResourceAmount(type);
  if (current < amount) throw std::out_of_range("Trying to withdraw from rucksack when theres not enough resources");
  const int32_t left = current - amount;
  SetAmount(type, left);
  OnResourceAmountUpdate.Invoke(type, left);
  return Resource(type, amount);
}

std::string RucksackController::SerializedStateId() const { return gameObject().name(); }

void RucksackController::OnBeforeSerialize() {
  resourceKeys.clear();
  resourceValues.clear();
  for (const auto& [type, amount] : resources_) {
    resourceKeys.push_back(type);
    resourceValues.push_back(amount);
  }
}

void RucksackController::OnAfterDeserialize() {
  resources_.clear();
  if (resourceKeys.size() != resourceValues.size()) {
    // Logged, not thrown: a throw would end the whole load and leave the records after this one unread.
    engine::Log::Error("Wrongly serialized rucksack");
    engine::Log::Error("Record '" + SerializedStateId() + "': resourceKeys has " + std::to_string(resourceKeys.size()) +
                       " entries but resourceValues has " + std::to_string(resourceValues.size()) +
                       "; the rucksack starts empty");
    return;
  }
  bool seen[2] = {false, false};  // by ResourceType value
  for (size_t i = 0; i < resourceKeys.size(); ++i) {
    const ResourceType type = resourceKeys[i];
    if (type != ResourceType::ICEBLOCK && type != ResourceType::GOLD) {
      engine::Log::Warning("Record '" + SerializedStateId() + "': resourceKeys[" + std::to_string(i) +
                           "] is the unknown resource type " + std::to_string(static_cast<int32_t>(type)) +
                           "; its amount is ignored");
      continue;
    }
    if (seen[static_cast<size_t>(type)])
      engine::Log::Warning("Record '" + SerializedStateId() + "': resourceKeys[" + std::to_string(i) + "] repeats " +
                           "the resource type " + std::to_string(static_cast<int32_t>(type)) +
                           "; the later amount counts");
    seen[static_cast<size_t>(type)] = true;
    int32_t amount = resourceValues[i];
    if (amount < 0) {
      // Negative stock would let a withdrawal check pass wrongly and the view count down from nothing.
      engine::Log::Warning("Record '" + SerializedStateId() + "': resourceValues[" + std::to_string(i) + "] is " +
                           std::to_string(amount) + ", below 0; loaded as 0");
      amount = 0;
    }
    SetAmount(type, amount);
  }
  // Views show what was loaded, zeros included. Iterates a copy: a listener may change amounts.
  const auto loaded = resources_;
  for (const auto& [type, amount] : loaded) OnResourceAmountUpdate.Invoke(type, amount);
}

std::string RucksackController::DisplayText1() const { return std::to_string(GetResourceAmount(ResourceType::ICEBLOCK)); }
std::string RucksackController::DisplayText2() const { return std::to_string(GetResourceAmount(ResourceType::GOLD)); }
std::string RucksackController::DisplayText3() const {
  throw Helpers::NotImplementedError("The rucksack has no third display text");
}

void RucksackController::OnResourcePickedUp(const GameMessages::ResourcePickedUp& message) {
  // The message's amount is taken as it comes (a negative one takes away), saturating at the limits.
  const int32_t amount = Helpers::SaturatingAdd(GetResourceAmount(message.type), message.amount);
  SetAmount(message.type, amount);
  OnResourceAmountUpdate.Invoke(message.type, amount);
}

void RucksackController::RelayContentUpdate(ResourceType, int32_t) { OnContentUpdate.Invoke(); }

void RucksackController::SetAmount(ResourceType type, int32_t amount) {
  for (auto& [t, held] : resources_)
    if (t == type) {
      held = amount;
      return;
    }
  resources_.emplace_back(type, amount);
}

}  // namespace frostpick
