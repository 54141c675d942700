#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/display_text.h"
#include "game/core/text_compose.h"

namespace frostpick {

// Gives a building without texts of its own a construction-progress text for the label binders:
// index 0 is "BUILD\n" + resourcesAdded + "/" + resourceCost (decimal); any other index throws
// std::out_of_range.
//
// Written over the building type so that tests and benchmarks can drive the text with a stand-in
// that has only what the text reads (`ResourcesAdded()` and `resourceCost`), without blocks or a
// scene around it. The game uses the alias BuildingGenericTextOutput below.
// The building is taken from the same object when the component starts (or, if asked for a text
// before that, at the first ask). Without one, the start logs an error and every text throws
// std::logic_error naming the object.
template <class B>
class BuildingGenericTextOutputFor : public engine::MonoBehaviour, public IHasDisplayTextN {
 public:
  // No designer fields: scene files add it as {"type": "BuildingGenericTextOutput"} next to a Building.
  static void Reflect(engine::Fields<BuildingGenericTextOutputFor>&) {}

  void Start() override {
    building_ = GetComponent<B>();
    if (!building_) engine::Log::Error(MissingBuildingText());
  }

  std::string GetDisplayText(int32_t index) const override {
    return TextCompose::Composed([&](std::string& out) { WriteDisplayTextN(index, out); });
  }
  void WriteDisplayTextN(int32_t index, std::string& out) const override {
    if (index != 0)
      throw std::out_of_range("BuildingGenericTextOutput on '" + gameObject().name() + "' has no text " +
                              std::to_string(index) + " (only 0)");
    const B* building = building_ ? building_.get() : GetComponent<B>();
    if (!building) throw std::logic_error(MissingBuildingText());
    TextCompose::WriteRatio(out, "BUILD\n", building->ResourcesAdded(), building->resourceCost);
  }

 private:
  std::string MissingBuildingText() const {
    return "BuildingGenericTextOutput on '" + gameObject().name() + "' needs a Building on the same object";
  }

  engine::Ref<B> building_;
};

// Declared, not included, so this header stays light: the alias needs only the name. Where the
// component is added or its text read, include game/buildings/building.h too (the template needs the
// whole class there).
class Building;
using BuildingGenericTextOutput = BuildingGenericTextOutputFor<Building>;

}  // namespace frostpick
