/*
 * Shows ice and gold gains as floating numbers, pieces flying to the HUD, popping counters and
 * figures that count up. It works by comparison: Update reads the rucksack's amounts, sets them
 * against those of the last frame and starts the matching animation, then advances every running
 * one. Pickup messages are summed between Updates so that collected ice can be told from ice
 * handed over. LateUpdate then writes the counting figures into the labels, holding back their
 * binders meanwhile. In most of the animations an age below 0 means idle and setting it to 0
 * starts it.
 */
#include "game/feel/gain_popups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"
#include "game/buildings/fridge_building.h"
#include "game/buildings/game_context_menu.h"
#include "game/buildings/shop_building.h"
#include "game/core/mediator.h"
#include "game/core/mediator_callback.h"
#include "game/core/tm_label_display_text.h"
#include "game/effects/easy_sounds.h"
#include "game/feel/game_settings.h"
#include "game/feel/ui_build.h"
#include "game/world/resources/resource_picked_up.h"
#include "game/world/resources/rucksack_controller.h"

namespace frostpick {
namespace {

constexpr int kSortingOrder = 35;  // over the HUD and the hints, under the pause screen
constexpr engine::Color kIce{0.55f, 0.86f, 1.0f, 1};
constexpr engine::Color kGold{1.0f, 0.82f, 0.2f, 1};
// The order fixes the counter indices used throughout: 0 is ice, 1 is gold.
constexpr const char* kCounterNames[] = {"Ice", "Gold"};
constexpr float kPopSeconds = 0.3f;
constexpr float kFloatSeconds = 1.1f;
constexpr float kSwellSeconds = 0.45f;
// A figure that changes pops: up by this much and back, over kNumberPopSeconds; reduced motion keeps a
// small pop, enough to catch the eye without anything moving about.
constexpr float kNumberPopSeconds = 0.22f;
constexpr float kNumberPop = 0.28f;
constexpr float kNumberPopReduced = 0.08f;

// Fast first, then slowing: halfway through the time, 0.75 of the way is done.
float Ease(float t) { return 1 - (1 - t) * (1 - t); }

engine::RectTransform* RectOf(engine::Component* c) { return c ? c->GetComponent<engine::RectTransform>() : nullptr; }

}  // namespace

void GainPopups::Reflect(engine::Fields<GainPopups>& f) {
  f.Field("hudName", &GainPopups::hudName)
      .Field("soundsLibrary", &GainPopups::soundsLibrary)
      .Field("flightSeconds", &GainPopups::flightSeconds)
      .Field("countSeconds", &GainPopups::countSeconds);
}

void GainPopups::Awake() {
  MediatorMonoBehaviour::Awake();
  if (Helpers::Mediator* bus = mediator.get())
    bus->Subscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &GainPopups::OnPickedUp));
  Build();
}

void GainPopups::OnDestroy() {
  if (Helpers::Mediator* bus = mediator.get())
    bus->Unsubscribe(Helpers::MediatorCallback<GameMessages::ResourcePickedUp>(this, &GainPopups::OnPickedUp));
  // The swelling object is not part of this one and may outlive it, so it gets its own size back.
  if (engine::Transform* t = swelling_.get()) t->SetLocalScale(swellScale_);
}

// Makes all pieces and labels up front, hidden; Fly and Float reuse them instead of creating
// objects during play.
void GainPopups::Build() {
  engine::GameObject& canvas = UiBuild::Canvas("GainCanvas", transform(), kSortingOrder);
  canvas_.Reset(canvas.GetComponent<engine::Canvas>());
  for (Flyer& f : flyers_) {
    engine::Image& image = UiBuild::Image("Piece", canvas.transform(), {.size = {26, 26}}, kIce);
    image.raycastTarget = false;
    image.gameObject().SetActive(false);
    f.image.Reset(&image);
  }
  for (Floater& f : floaters_) {
    engine::TextMeshLabel& label = UiBuild::Label("Gain", canvas.transform(), {.size = {200, 50}}, "", 36, kGold);
    label.gameObject().SetActive(false);
    f.label.Reset(&label);
  }
}

// Runs once, so it covers the buttons that exist at this point.
void GainPopups::Start() {
  // Every button of the scene clicks and shows that it is held.
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
    Held h;
    h.button.Reset(b);
    h.image.Reset(b->GetComponent<engine::Image>());
    h.colour = h.image ? h.image->color : engine::Color{1, 1, 1, 1};
    buttons_.push_back(h);
    b->onClick.Add([this] { Play("click", 0.5f); }, this);
  }
}

// Records each panel's and number's resting scale, which the pops multiply and return to. It must
// therefore run before the first pop, as it does on Update's first look. A panel that is not found
// leaves its counter without animation.
void GainPopups::FindHud() {
  const engine::GameObject* hud = engine::GameObject::Find(hudName);
  if (!hud) return;
  for (size_t i = 0; i < counters_.size(); ++i) {
    Counter& c = counters_[i];
    const engine::Transform* panel = hud->transform().Find(kCounterNames[i]);
    if (!panel) continue;
    c.panel.Reset(const_cast<engine::Transform*>(panel));
    c.scale = panel->localScale();
    if (const engine::Transform* amount = panel->Find("Amount")) {
      c.amount.Reset(amount->gameObject().GetComponent<engine::TextMeshLabel>());
      c.number.Reset(const_cast<engine::Transform*>(amount));
      c.numberScale = amount->localScale();
      c.binder.Reset(amount->gameObject().GetComponent<TMLabelDisplayText3>());
    }
  }
}

void GainPopups::OnPickedUp(const GameMessages::ResourcePickedUp& message) {
  // Summed rather than handled here: Update needs the total to split the change in ice into
  // pickups and hand-overs.
  if (message.type == ResourceType::ICEBLOCK && message.amount > 0) pickedThisFrame_ += message.amount;
}

// Includes pieces still waiting out their delay, since their age is already 0 or more.
int GainPopups::FlyingNow() const {
  return static_cast<int>(std::count_if(flyers_.begin(), flyers_.end(), [](const Flyer& f) { return f.age >= 0; }));
}

void GainPopups::Play(const char* sound, float volume) {
  engine::GameObject* object = engine::GameObject::Find(soundsLibrary);
  EasySounds* sounds = object ? object->GetComponent<EasySounds>() : nullptr;
  if (!sounds) return;
  try {
    sounds->Play(sound, volume);
  } catch (const std::exception&) {
    // a scene without that sound stays silent
  }
}

// World point to screen pixels, then to this canvas's units from the screen centre. On a 1280 ×
// 720 screen at scale 2, pixel (960, 360) gives (320, 0) / 2 = (160, 0). Without a camera or
// canvas the result is the centre.
engine::Vector2 GainPopups::ToCanvas(const engine::Vector3& world) const {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Canvas* canvas = canvas_.get();
  if (!camera || !canvas) return engine::Vector2(0.0f);
  const engine::Vector3 s = camera->WorldToScreenPoint(world);
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  return (engine::Vector2(s.x, s.y) - engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f) / scale;
}

// The panel belongs to the HUD's canvas, which may be scaled differently from this one, so its
// centre goes through screen pixels: panel to world, world to the HUD's root canvas, root canvas
// to screen, and from there to this canvas's units as in ToCanvas.
engine::Vector2 GainPopups::PanelCentre(int counter) const {
  const engine::Transform* panel = counters_[counter].panel.get();
  const engine::Canvas* canvas = canvas_.get();
  if (!panel || !canvas) return engine::Vector2(0.0f);
  const engine::Canvas* hud = panel->gameObject().GetComponentInParent<engine::Canvas>();
  const auto* rt = panel->gameObject().GetComponent<engine::RectTransform>();
  if (!hud || !rt) return engine::Vector2(0.0f);
  const engine::Canvas* root = hud->rootCanvas();
  const engine::Matrix4x4 toScreen = root->canvasToScreen() * glm::inverse(root->transform().localToWorldMatrix()) *
                                     panel->localToWorldMatrix();
  const engine::Vector4 c = toScreen * engine::Vector4((rt->rectMin() + rt->rectMax()) * 0.5f, 0, 1);
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  return (engine::Vector2(c.x, c.y) - engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f) / scale;
}

void GainPopups::Fly(int counter, engine::Vector2 from, int pieces) {
  for (Flyer& f : flyers_) {
    if (pieces <= 0) break;
    // Pieces in flight are not taken over, so with few free ones fewer start than were asked for.
    if (f.age >= 0 || !f.image) continue;
    f.from = from;
    // The target is fixed at launch; a panel that moves afterwards is not followed.
    f.to = PanelCentre(counter);
    f.counter = counter;
    // `pieces` counts down, so the first one waits longest: three pieces get delays of 0.21, 0.14
    // and 0.07 s. Each is visible at its start point while it waits.
    f.delay = 0.07f * static_cast<float>(pieces);
    f.age = 0;
    f.image->color = counter == 1 ? kGold : kIce;
    f.image->gameObject().SetActive(true);
    if (auto* rt = RectOf(f.image.get())) rt->SetAnchoredPosition(from);
    --pieces;
  }
}

void GainPopups::Float(int counter, int32_t amount) {
  Floater* slot = &floaters_[0];
  for (Floater& f : floaters_)
    if (f.age < 0 || f.age > slot->age) slot = &f;  // a free one, else the oldest
  if (!slot->label) return;
  // Large enough for a sign and any 32-bit number.
  char text[16];
  std::snprintf(text, sizeof text, "+%d", static_cast<int>(amount));
  slot->label->SetText(text);
  slot->label->color = counter == 1 ? kGold : kIce;
  slot->at = PanelCentre(counter) + engine::Vector2(150, -10);
  slot->age = 0;
  slot->label->gameObject().SetActive(true);
}

void GainPopups::Gain(int counter, int32_t amount, const engine::Vector3* from) {
  Float(counter, amount);
  if (counter == 1) Play("coins", 0.7f);
  // One piece per 10 units, between 3 and 8: 25 gives 3, 60 gives 6, 200 gives 8. With flying
  // pieces the panel pops as each one lands; under reduced motion or without a source position it
  // pops at once.
  if (!reducedMotion_ && from) Fly(counter, ToCanvas(*from), std::clamp(amount / 10, 3, 8));
  else counters_[counter].pop = 0;
}

void GainPopups::Swell() {
  // The building whose menu is open is the one just upgraded (the smithy for the pickaxe).
  engine::FindObjectsOfType<GameContextMenu>(menus_);
  for (GameContextMenu* menu : menus_) {
    if (!menu->IsShown() || !menu->transform().parent()) continue;
    // Must precede reading the new scale. If the same object is still swelling, its enlarged size
    // would otherwise be recorded as its normal one, and it would grow with each upgrade.
    if (engine::Transform* t = swelling_.get()) t->SetLocalScale(swellScale_);
    swelling_.Reset(menu->transform().parent());
    swellScale_ = swelling_->localScale();
    swellAge_ = 0;
    return;
  }
}

void GainPopups::Update() {
  // Settings are loaded again only when their revision has changed, not every frame.
  if (settingsRevision_ != GameSettings::Revision()) {
    settingsRevision_ = GameSettings::Revision();
    reducedMotion_ = GameSettings::Load().reducedMotion;
  }
  // Looked up until one is found; up to then no gains are tracked.
  if (!rucksack_) rucksack_.Reset(engine::FindObjectOfType<RucksackController>());
  RucksackController* rucksack = rucksack_.get();
  if (!rucksack) return;
  const int32_t ice = rucksack->GetResourceAmount(ResourceType::ICEBLOCK);
  const int32_t gold = rucksack->GetResourceAmount(ResourceType::GOLD);
  if (!watching_) {
    // The first look sees the loaded game: only what changes after it is a gain.
    watching_ = true;
    FindHud();
    counters_[0].last = ice;
    counters_[1].last = gold;
    counters_[0].shown = static_cast<float>(ice);
    counters_[1].shown = static_cast<float>(gold);
    // Pickups from before this first look are already part of `ice`, so they must not be
    // subtracted again in the next frame.
    pickedThisFrame_ = 0;
    return;
  }
  // Ice that came in without a pickup message. With 40 last frame, 5 picked up and 65 now, 65 - 40
  // - 5 = 20 were handed over. This relies on a pickup's message and its ice both arriving between
  // the same two Updates.
  const int32_t handedOver = ice - counters_[0].last - pickedThisFrame_;
  if (handedOver > 0) {
    const FridgeBuilding* fridge = engine::FindObjectOfType<FridgeBuilding>();
    const engine::Vector3 at = fridge ? fridge->transform().position() + engine::Vector3(0, 1.5f, 0) : engine::Vector3(0.0f);
    // Without a fridge there is no start point, so Gain pops the panel instead of sending pieces.
    Gain(0, handedOver, fridge ? &at : nullptr);
    ++handOversShown_;
  } else if (ice > counters_[0].last) {
    counters_[0].shown = static_cast<float>(ice);  // pickups count at once, as they always have
  }
  // More gold is treated as a sale and less as an upgrade paid for. The shown figure drops at once
  // on spending, while a gain leaves it behind for LateUpdate to count up.
  if (gold > counters_[1].last) {
    const ShopBuilding* shop = engine::FindObjectOfType<ShopBuilding>();
    const engine::Vector3 at = shop ? shop->transform().position() + engine::Vector3(0, 2, 0) : engine::Vector3(0.0f);
    Gain(1, gold - counters_[1].last, shop ? &at : nullptr);
    ++salesShown_;
  } else if (gold < counters_[1].last) {
    Play("chime", 0.8f);
    if (!reducedMotion_) Swell();
    counters_[1].shown = static_cast<float>(gold);
    ++upgradesShown_;
  }
  // Ends a count-up still under way: with 30 shown on the way to 60, a drop to 50 shows 50
  // immediately.
  if (ice < counters_[0].last) counters_[0].shown = static_cast<float>(ice);
  // A run of pickups keeps the figure popping in time rather than holding it large.
  for (Counter& c : counters_)
    if (c.last != (&c == &counters_[0] ? ice : gold) && (c.numberPop < 0 || c.numberPop > kNumberPopSeconds * 0.5f))
      c.numberPop = 0;
  // The remembered amounts move on only after every comparison above, including the one that
  // starts the number pops; earlier, no change would be seen.
  counters_[0].last = ice;
  counters_[1].last = gold;
  pickedThisFrame_ = 0;

  // Unscaled time keeps these animations at their own speed whatever the game's time scale is.
  const float dt = engine::Time::unscaledDeltaTime();
  for (Flyer& f : flyers_) {
    if (f.age < 0) continue;
    f.age += dt;
    // During the delay the difference is negative and clamps to 0, which holds the piece at its
    // start. The 0.05 s minimum prevents a division by zero.
    const float t = std::clamp((f.age - f.delay) / std::max(flightSeconds, 0.05f), 0.0f, 1.0f);
    // An arc: out and up from the building, then into the counter.
    const engine::Vector2 at = f.from + (f.to - f.from) * Ease(t) + engine::Vector2(0, 120 * std::sin(t * 3.14159f));
    if (auto* rt = RectOf(f.image.get())) rt->SetAnchoredPosition(at);
    if (t >= 1) {
      // Frees the piece for Fly. Each landing restarts the panel's pop.
      f.age = -1;
      if (f.image) f.image->gameObject().SetActive(false);
      counters_[f.counter].pop = 0;
    }
  }
  for (Floater& f : floaters_) {
    if (f.age < 0 || !f.label) continue;
    f.age += dt;
    const float t = f.age / kFloatSeconds;
    if (t >= 1) {
      f.age = -1;
      f.label->gameObject().SetActive(false);
      continue;
    }
    // Stays readable for long and fades late: halfway through, the opacity is still 0.75.
    f.label->color.a = 1 - t * t;
    if (auto* rt = RectOf(f.label.get())) rt->SetAnchoredPosition(f.at + engine::Vector2(0, 60 * Ease(t)));
  }
  for (Counter& c : counters_) {
    engine::Transform* panel = c.panel.get();
    if (c.pop < 0 || !panel) continue;
    c.pop += dt;
    // The sine rises from 0 to 1 and back, so the panel is largest, at 1.16 times its size, after
    // 0.15 s.
    const float t = std::min(c.pop / kPopSeconds, 1.0f);
    // Ends on its own size exactly: a pop that left a trace would let the panel creep with every gain.
    panel->SetLocalScale(t >= 1 ? c.scale : c.scale * (1 + 0.16f * std::sin(t * 3.14159f)));
    if (t >= 1) c.pop = -1;
  }
  for (Counter& c : counters_) {
    engine::Transform* number = c.number.get();
    if (c.numberPop < 0 || !number) continue;
    c.numberPop += dt;
    const float t = std::min(c.numberPop / kNumberPopSeconds, 1.0f);
    // At its peak, 0.11 s in, the figure is 1.28 times its size, or 1.08 times with reduced
    // motion.
    const float size = reducedMotion_ ? kNumberPopReduced : kNumberPop;
    number->SetLocalScale(t >= 1 ? c.numberScale : c.numberScale * (1 + size * std::sin(t * 3.14159f)));
    if (t >= 1) c.numberPop = -1;
  }
  // `swelling_` stays set after the swell has ended; the age below 0 is what stops it.
  if (engine::Transform* t = swelling_.get(); t && swellAge_ >= 0) {
    swellAge_ += dt;
    const float k = std::min(swellAge_ / kSwellSeconds, 1.0f);
    t->SetLocalScale(k >= 1 ? swellScale_ : swellScale_ * (1 + 0.12f * std::sin(k * 3.14159f)));
    if (k >= 1) swellAge_ = -1;
  }
  PressStates();
}

void GainPopups::PressStates() {
  for (Held& h : buttons_) {
    engine::Image* image = h.image.get();
    const engine::Button* button = h.button.get();
    if (!image || !button) continue;
    const bool dark = button->pressed();
    if (dark == h.dark) continue;
    h.dark = dark;
    // Takes the colour at the moment of the press, so one changed since Start is what the release
    // brings back. Doing this on the change alone keeps the darkened colour from being stored and
    // darkened again.
    if (dark) h.colour = image->color;
    image->color = dark ? engine::Color{h.colour.r * 0.7f, h.colour.g * 0.7f, h.colour.b * 0.7f, h.colour.a} : h.colour;
  }
}

void GainPopups::LateUpdate() {
  // The counters count up to a gain instead of jumping to it: their binders hold off meanwhile.
  const float dt = engine::Time::unscaledDeltaTime();
  for (Counter& c : counters_) {
    engine::TextMeshLabel* amount = c.amount.get();
    engine::Behaviour* binder = c.binder.get();
    const float target = static_cast<float>(c.last);
    // Finished, or the target fell below the shown figure: the binder takes the label over again.
    if (!amount || c.shown >= target) {
      c.shown = target;
      if (binder && !binder->enabled()) binder->SetEnabled(true);
      continue;
    }
    // Otherwise the binder could overwrite the partial figure with the full amount.
    if (binder && binder->enabled()) binder->SetEnabled(false);
    // The step follows what is left, so the count slows towards the end. With countSeconds 1 and
    // frames of 0.02 s, 100 left gives 100 × 0.02 × 3 = 6, then 94 left gives 5.64. The minimum of
    // 1 per frame makes sure it arrives, and the min keeps it from overshooting. `countSeconds`
    // thus sets the pace, not an exact length.
    const float rate = std::max(target - c.shown, 1.0f) / std::max(countSeconds, 0.05f);
    c.shown = std::min(target, c.shown + std::max(rate * dt * 3, 1.0f));
    std::snprintf(c.text, sizeof c.text, "%d", static_cast<int>(c.shown));
    amount->SetText(c.text);
  }
}

}  // namespace frostpick
