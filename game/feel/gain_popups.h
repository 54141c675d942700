#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/mediator_mono_behaviour.h"

namespace engine {
template <class T>
class Fields;
class Behaviour;
class Button;
class Canvas;
class Image;
class TextMeshLabel;
class Transform;
}  // namespace engine

namespace frostpick {

class GameContextMenu;
class RucksackController;
namespace GameMessages {
struct ResourcePickedUp;
}

// Shows what each gain brings, watching the rucksack:
// - gold coming in (a sale): coins fly from the market to the gold counter, which pops and counts up to
//   its new figure, a "+N" rises beside it, the "coins" sound rings;
// - gold going out (an upgrade bought): the "chime", and the building whose menu is open swells once;
// - ice coming in other than from pickups (the fridge handing over its stock): blocks fly from the
//   fridge to the ice counter, which counts up, with a "+N";
// - every button of the play scene clicks ("click") and darkens while held;
// - the ice and gold figures pop (a short scale-up and back) whenever they change, smaller with
//   reduced motion.
// The flying pieces and the numbers come from pools made when the component is created, so a steady
// frame allocates nothing. With reduced motion nothing flies or swells; the numbers and sounds stay.
class GainPopups : public Helpers::MediatorMonoBehaviour {
 public:
  static void Reflect(engine::Fields<GainPopups>& f);

  std::string hudName = "HUD";
  std::string soundsLibrary = "GameEasySounds";
  float flightSeconds = 0.6f;
  float countSeconds = 0.6f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  // What has been shown, for tests.
  int64_t SalesShown() const { return salesShown_; }
  int64_t HandOversShown() const { return handOversShown_; }
  int64_t UpgradesShown() const { return upgradesShown_; }
  int FlyingNow() const;

 private:
  struct Flyer {
    engine::Ref<engine::Image> image;
    engine::Vector2 from{0.0f}, to{0.0f};  // canvas units from the centre
    float delay = 0, age = -1;             // age < 0: parked
    int counter = 0;                       // 0 ice, 1 gold: whose panel pops on arrival
  };
  struct Floater {
    engine::Ref<engine::TextMeshLabel> label;
    engine::Vector2 at{0.0f};
    float age = -1;
  };
  struct Counter {
    engine::Ref<engine::TextMeshLabel> amount;  // the HUD's figure
    engine::Ref<engine::Behaviour> binder;      // what writes it, held off while it counts up
    engine::Ref<engine::Transform> panel;
    int32_t last = 0;       // the rucksack's amount last frame
    float shown = 0;        // what the figure shows while it counts up
    float pop = -1;         // seconds into the panel's pop, < 0 none
    engine::Vector3 scale{1.0f};
    engine::Ref<engine::Transform> number;  // the figure itself, which pops whenever it changes
    engine::Vector3 numberScale{1.0f};
    float numberPop = -1;   // seconds into the figure's pop, < 0 none
    char text[16] = {};
  };
  void Build();
  void FindHud();
  void OnPickedUp(const GameMessages::ResourcePickedUp& message);
  void Gain(int counter, int32_t amount, const engine::Vector3* from);
  void Fly(int counter, engine::Vector2 from, int pieces);
  void Float(int counter, int32_t amount);
  void Play(const char* sound, float volume);
  engine::Vector2 ToCanvas(const engine::Vector3& world) const;
  engine::Vector2 PanelCentre(int counter) const;
  void Swell();
  void PressStates();

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<RucksackController> rucksack_;
  std::array<Flyer, 16> flyers_;
  std::array<Floater, 4> floaters_;
  std::array<Counter, 2> counters_;
  struct Held {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Color colour;
    bool dark = false;
  };
  std::vector<Held> buttons_;
  std::vector<GameContextMenu*> menus_;
  engine::Ref<engine::Transform> swelling_;
  engine::Vector3 swellScale_{1.0f};
  float swellAge_ = -1;
  int32_t pickedThisFrame_ = 0;
  bool watching_ = false;
  bool reducedMotion_ = false;
  uint32_t settingsRevision_ = ~0u;
  int64_t salesShown_ = 0, handOversShown_ = 0, upgradesShown_ = 0;
};

}  // namespace frostpick
