/*
 * Looks up button captions, works out what a purchase still lacks and puts a price button into one
 * of three states: affordable, too expensive, or no further level.
 */
#include "game/buildings/menu_widgets.h"

#include <algorithm>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"

namespace frostpick::MenuWidgets {
namespace {
constexpr std::string_view kCaptionName = "Text";
constexpr std::string_view kNoPrice = "---";
constexpr std::string_view kTopLevel = "MAX LEVEL";

}  // namespace

engine::UILabel* CaptionOf(engine::UIButton* button) {
  engine::Transform* t = button ? SceneTools::FindRecursive(button->transform(), kCaptionName) : nullptr;
  return t ? t->gameObject().GetComponent<engine::UILabel>() : nullptr;
}

// A price of 300 with 120 held gives 180; with 500 held, the min caps the holding at 300 and the
// result is 0.
int32_t Shortfall(const RucksackController* rucksack, const Resource& cost) {
  const int32_t held = rucksack ? rucksack->GetResourceAmount(cost.Type()) : 0;
  return std::max(0, cost.Amount() - std::min(held, cost.Amount()));
}

void PriceButton::FindCaption() {
  caption_ = CaptionOf(button_.get());
  // Saves the designed text before Show first overwrites it; looked up again later, it could pick
  // up a "NEED" message instead.
  if (engine::UILabel* caption = caption_.get()) action_ = caption->text();
}

void PriceButton::Show(const Resource* cost, const RucksackController* rucksack) {
  const bool available = cost != nullptr;
  // cost is dereferenced only when it is non-null; the price and button below follow the same
  // flag.
  const int32_t missing = available ? Shortfall(rucksack, *cost) : 0;
  if (engine::UILabel* price = price_.get()) price->SetText(available ? std::to_string(cost->Amount()) : std::string(kNoPrice));
  if (engine::UIButton* button = button_.get()) button->SetIsEnabled(available && missing == 0);
  if (engine::UILabel* caption = caption_.get()) {
    if (!available) caption->SetText(kTopLevel);
    else if (missing > 0) caption->SetText("NEED " + std::to_string(missing) + " MORE");
    else caption->SetText(action_);
  }
}

}  // namespace frostpick::MenuWidgets
