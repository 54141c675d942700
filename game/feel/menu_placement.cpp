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
  const float ppu = engine::ScreenLayout::PixelsPerUnit();
  const engine::ScreenLayout::Rect safe = engine::ScreenLayout::SafeArea();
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
  if (!menu || !camera) return;
  const engine::UIPanel* panel = menu->Panel();
  const bool showing = panel && panel->alpha() > 0.001f;
  engine::Vector2 target(0.0f);
  const engine::Transform& frame = menu->transform();
  if (showing && menu->IsShown()) {
    // The content's box on the screen, as it stands now.
    widgets_.clear();
    menu->gameObject().AppendComponentsInChildren<engine::UIWidget>(widgets_);
    engine::Vector2 lo(1e9f), hi(-1e9f);
    bool behind = false;
    for (const engine::UIWidget* w : widgets_) {
      const engine::Matrix4x4 world = w->transform().localToWorldMatrix();
      const engine::Vector2 a = w->localMin(), b = w->localMax();
      for (const engine::Vector2 corner : {a, b, engine::Vector2(a.x, b.y), engine::Vector2(b.x, a.y)}) {
        const engine::Vector3 s = camera->WorldToScreenPoint(engine::Vector3(world * engine::Vector4(corner, 0, 1)));
        behind = behind || s.z <= 0;
        lo = glm::min(lo, engine::Vector2(s));
        hi = glm::max(hi, engine::Vector2(s));
      }
    }
    if (!widgets_.empty() && !behind) {
      engine::Vector2 areaLo, areaHi;
      FreeArea(hudName, areaLo, areaHi);
      engine::Vector2 shift{Into(lo.x, hi.x, areaLo.x, areaHi.x), Into(lo.y, hi.y, areaLo.y, areaHi.y)};
      // Off the avatar: to whichever side has the room, else above it.
      if (const engine::GameObject* avatar = engine::GameObject::Find(avatarName)) {
        const engine::Vector3 at = camera->WorldToScreenPoint(avatar->transform().position() + engine::Vector3(0, 1, 0));
        const float clear = avatarClearance * engine::ScreenLayout::PixelsPerUnit();
        const engine::Vector2 l = lo + shift, h = hi + shift;
        if (at.z > 0 && at.x > l.x - clear && at.x < h.x + clear && at.y > l.y - clear && at.y < h.y + clear) {
          const float toRight = at.x + clear - l.x, toLeft = at.x - clear - h.x;
          if (h.x + toRight <= areaHi.x) shift.x += toRight;
          else if (l.x + toLeft >= areaLo.x) shift.x += toLeft;
          else shift.y += std::min(at.y + clear - l.y, areaHi.y - h.y);
        }
      }
      // Pixels to the menu's own units: how its x and y axes run across the screen where it stands.
      const engine::Vector3 centre = frame.TransformPoint(engine::Vector3(p.offset, 0));
      const engine::Vector3 c = camera->WorldToScreenPoint(centre);
      const engine::Vector3 ex = camera->WorldToScreenPoint(frame.TransformPoint(engine::Vector3(p.offset + engine::Vector2(1, 0), 0)));
      const engine::Vector3 ey = camera->WorldToScreenPoint(frame.TransformPoint(engine::Vector3(p.offset + engine::Vector2(0, 1), 0)));
      const glm::mat2 jacobian(engine::Vector2(ex - c), engine::Vector2(ey - c));
      if (std::fabs(glm::determinant(jacobian)) > 1e-6f) target = p.offset + glm::inverse(jacobian) * shift;
      else target = p.offset;
    } else {
      target = p.offset;
    }
  }
  const float step = std::min(1.0f, dt * followRate);
  p.offset += (target - p.offset) * (showing ? step : 1.0f);
  if (glm::length(target - p.offset) < 0.05f) p.offset = target;  // settled: no more writes
  if (!std::isfinite(p.offset.x) || !std::isfinite(p.offset.y)) p.offset = engine::Vector2(0.0f);
  if (p.offset == p.applied) return;
  p.applied = p.offset;
  for (size_t i = 0; i < p.parts.size(); ++i)
    if (engine::Transform* part = p.parts[i].get()) part->SetLocalPosition(p.rest[i] + engine::Vector3(p.offset, 0));
}

}  // namespace frostpick
