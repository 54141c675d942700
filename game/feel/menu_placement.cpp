#include "game/feel/menu_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "game/buildings/game_context_menu.h"
#include "game/feel/pause_menu.h"

namespace frostpick {
namespace {

constexpr int kGatherEvery = 60;  // frames: buildings that open up bring their menus into view
constexpr float kHudGap = 8;      // reference units kept under the HUD's band
constexpr float kPanelGap = 12;   // reference units between an upright screen's panel and the bottom
constexpr float kBesideGap = 24;  // reference units between a wide screen's panel and its building

// The lowest edge, in pixels, of what a screen-space rect tree under `object` covers.
void LowerBound(const engine::GameObject& object, float& bottom) {
  const auto* rt = object.GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
  if (!rt || !canvas || !object.activeInHierarchy()) return;
  const engine::Canvas* root = canvas->rootCanvas();
  const engine::Matrix4x4 toScreen = root->canvasToScreen() * glm::inverse(root->transform().localToWorldMatrix()) *
                                     object.transform().localToWorldMatrix();
  const engine::Vector4 a = toScreen * engine::Vector4(rt->rectMin(), 0, 1);
  const engine::Vector4 b = toScreen * engine::Vector4(rt->rectMax(), 0, 1);
  bottom = std::min({bottom, a.y, b.y});
}

// How far [lo, hi] must move along one axis to lie inside [min, max] (centred when it is too big).
float Into(float lo, float hi, float min, float max) {
  if (hi - lo > max - min) return (min + max) * 0.5f - (lo + hi) * 0.5f;
  if (lo < min) return min - lo;
  if (hi > max) return max - hi;
  return 0;
}

}  // namespace

void MenuPlacement::Reflect(engine::Fields<MenuPlacement>& f) {
  f.Field("hudName", &MenuPlacement::hudName)
      .Field("avatarName", &MenuPlacement::avatarName)
      .Field("avatarClearance", &MenuPlacement::avatarClearance)
      .Field("followRate", &MenuPlacement::followRate);
}

void MenuPlacement::FreeArea(const std::string& hudName, engine::Vector2& lo, engine::Vector2& hi) {
  const float ppu = engine::screen_layout::PixelsPerUnit();
  const engine::screen_layout::Rect safe = engine::screen_layout::SafeArea();
  lo = safe.lo * ppu;
  hi = safe.hi * ppu;
  float bottom = hi.y;
  if (const engine::GameObject* hud = engine::GameObject::Find(hudName)) {
    const engine::Transform& root = hud->transform();
    for (int i = 0; i < root.childCount(); ++i) LowerBound(root.GetChild(i)->gameObject(), bottom);
  }
  if (const PauseMenu* pause = PauseMenu::Current(); pause && pause->PauseButton())
    LowerBound(*pause->PauseButton(), bottom);
  hi.y = std::max(lo.y + 1, std::min(hi.y, bottom - kHudGap * ppu));
}

void MenuPlacement::SwitchMode(Placed& p, bool asPanel) {
  p.asPanel = asPanel;
  p.placed = false;
  if (engine::UIPanel* panel = p.menu ? p.menu->Panel() : nullptr) {
    panel->space = asPanel ? engine::UISpace::Screen : engine::UISpace::World;
    panel->referenceUnits = asPanel;
  }
  // Back at its building, hidden: the content as designed.
  if (!asPanel)
    for (size_t i = 0; i < p.parts.size(); ++i)
      if (engine::Transform* part = p.parts[i].get()) {
        part->SetLocalPosition(p.rest[i]);
        part->SetLocalRotation(p.restRotation[i]);
        part->SetLocalScale(p.restScale[i]);
      }
}

void MenuPlacement::PutPanelAt(Placed& p) {
  // The content's world frame becomes the screen's: each part, as designed (times `panelScale`),
  // `panelAt` reference units from the screen's centre, whatever the menu's object (placed and tweened
  // in the world) holds.
  const engine::Transform& frame = p.menu->transform();
  const engine::Quaternion unturn = glm::inverse(frame.rotation());
  const engine::Vector3 scale = frame.lossyScale();
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f || std::fabs(scale.z) < 1e-6f) return;
  const engine::Vector3 at = engine::Vector3(p.panelAt, 0) - frame.position();
  for (size_t i = 0; i < p.parts.size(); ++i)
    if (engine::Transform* part = p.parts[i].get()) {
      part->SetLocalPosition((unturn * (at + p.rest[i] * p.panelScale)) / scale);
      part->SetLocalRotation(unturn * p.restRotation[i]);
      part->SetLocalScale(p.restScale[i] * p.panelScale / scale);
    }
}

engine::Vector2 MenuPlacement::Want(const engine::Camera& camera, const Placed& p, engine::Vector2 size,
                                    engine::Vector2 areaLo, engine::Vector2 areaHi) const {
  const float ppu = engine::screen_layout::PixelsPerUnit();
  engine::Vector2 want;
  const engine::Vector3 building = camera.WorldToScreenPoint(p.menu->transform().position());
  if (BottomPanel()) {
    want = {(areaLo.x + areaHi.x - size.x) * 0.5f, areaLo.y + kPanelGap * ppu};
  } else if (building.z <= 0) {
    want = (areaLo + areaHi - size) * 0.5f;
  } else {
    // The side away from the screen's middle where it fits, so the field and the avatar in the middle
    // stay in view (and a drag begun there finds no button); else the other side.
    const float gap = kBesideGap * ppu;
    const bool outerRight = building.x >= engine::Screen::width() * 0.5f;
    const bool right = outerRight ? building.x + gap + size.x <= areaHi.x : building.x - gap - size.x < areaLo.x;
    want = {right ? building.x + gap : building.x - gap - size.x, building.y - size.y * 0.5f};
  }
  want += engine::Vector2(Into(want.x, want.x + size.x, areaLo.x, areaHi.x), Into(want.y, want.y + size.y, areaLo.y, areaHi.y));
  return want;
}

bool MenuPlacement::OffAvatar(engine::Vector3 avatar, engine::Vector2 size, engine::Vector2 areaLo, engine::Vector2 areaHi,
                              engine::Vector2& want) const {
  // To whichever side has the room, else above or below it; with less clearance where none has it all.
  for (const float share : {1.0f, 0.5f, 0.1f}) {
    const float clear = avatarClearance * engine::screen_layout::PixelsPerUnit() * share;
    const engine::Vector2 l = want, h = want + size;
    if (avatar.z <= 0 || avatar.x <= l.x - clear || avatar.x >= h.x + clear || avatar.y <= l.y - clear ||
        avatar.y >= h.y + clear)
      return true;
    const float toRight = avatar.x + clear - l.x, toLeft = avatar.x - clear - h.x;
    const float toAbove = avatar.y + clear - l.y, toBelow = avatar.y - clear - h.y;
    if (!BottomPanel() && h.x + toRight <= areaHi.x) want.x += toRight;
    else if (!BottomPanel() && l.x + toLeft >= areaLo.x) want.x += toLeft;
    else if (h.y + toAbove <= areaHi.y) want.y += toAbove;
    else if (l.y + toBelow >= areaLo.y) want.y += toBelow;
    else continue;
    return true;
  }
  return false;
}

void MenuPlacement::PlaceAsPanel(Placed& p, const engine::Camera& camera, float dt) {
  PutPanelAt(p);
  // Its box as it stands, in pixels, and that box as designed, from the point `panelAt` names.
  widgets_.clear();
  p.menu->gameObject().AppendComponentsInChildren<engine::UIWidget>(widgets_);
  engine::Vector2 lo(1e9f), hi(-1e9f);
  for (const engine::UIWidget* w : widgets_) {
    const engine::Matrix4x4 toScreen = w->ScreenMatrix();
    for (const engine::Vector2 corner : {w->localMin(), w->localMax()}) {
      const engine::Vector4 s = toScreen * engine::Vector4(corner, 0, 1);
      lo = glm::min(lo, engine::Vector2(s));
      hi = glm::max(hi, engine::Vector2(s));
    }
  }
  if (widgets_.empty() || p.panelScale <= 0) return;
  const float ppu = engine::screen_layout::PixelsPerUnit();
  const engine::Vector2 origin = engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f + p.panelAt * ppu;
  const engine::Vector2 designedLo = (lo - origin) / p.panelScale, designedSize = (hi - lo) / p.panelScale;
  engine::Vector2 areaLo, areaHi;
  FreeArea(hudName, areaLo, areaHi);
  const engine::GameObject* avatar = engine::GameObject::Find(avatarName);
  const engine::Vector3 at = avatar ? camera.WorldToScreenPoint(avatar->transform().position() + engine::Vector3(0, 1, 0))
                                    : engine::Vector3(0, 0, -1);
  // A screen too cramped to keep it whole beside the avatar (a squarish one) gets it a little smaller.
  float scale = 1;
  engine::Vector2 want(0.0f);
  for (const float s : {1.0f, 0.9f, 0.8f}) {
    scale = s;
    want = Want(camera, p, designedSize * s, areaLo, areaHi);
    if (OffAvatar(at, designedSize * s, areaLo, areaHi, want)) break;
  }
  // Pixels to reference units from the screen's centre; the first frame shown puts it there at once.
  const engine::Vector2 target = (want - designedLo * scale - engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f) / ppu;
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
  p.panelAt = p.placed && scale == p.panelScale ? p.panelAt + (target - p.panelAt) * std::min(1.0f, dt * followRate) : target;
  p.panelScale = scale;
  p.placed = true;
  PutPanelAt(p);
}

bool MenuPlacement::BottomPanel() { return engine::Screen::height() > engine::Screen::width(); }

void MenuPlacement::Gather() {
  engine::FindObjectsOfType<GameContextMenu>(found_);
  for (GameContextMenu* menu : found_) {
    const bool known = std::any_of(placed_.begin(), placed_.end(), [menu](const Placed& p) { return p.menu.get() == menu; });
    if (known) continue;
    Placed p;
    p.menu.Reset(menu);
    const engine::Transform& root = menu->transform();
    for (int i = 0; i < root.childCount(); ++i) {
      engine::Transform* part = root.GetChild(i);
      p.parts.emplace_back(part);
      p.rest.push_back(part->localPosition());
      p.restRotation.push_back(part->localRotation());
      p.restScale.push_back(part->localScale());
    }
    placed_.push_back(std::move(p));
  }
  std::erase_if(placed_, [](const Placed& p) { return !p.menu; });
}

void MenuPlacement::Update() {
  if (--framesToGather_ <= 0) {
    framesToGather_ = kGatherEvery;
    Gather();
  }
  const float dt = engine::Time::unscaledDeltaTime();
  for (Placed& p : placed_) Place(p, dt);
}

void MenuPlacement::Place(Placed& p, float dt) {
  GameContextMenu* menu = p.menu.get();
  const engine::Camera* camera = engine::Camera::main();
  const engine::UIPanel* panel = menu ? menu->Panel() : nullptr;
  if (!panel || !camera) return;
  // A panel on the screen only while it shows (or fades out): hidden, it goes back to its building,
  // where it cannot stand in the way of a press.
  const bool asPanel = menu->IsShown() || panel->alpha() > 0.001f;
  if (asPanel != p.asPanel) SwitchMode(p, asPanel);
  if (asPanel) PlaceAsPanel(p, *camera, dt);
}

}  // namespace frostpick
