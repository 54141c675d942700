/*
 * Shows where the player is pressing, as a tinted image on a canvas of its own. Awake builds the
 * image once and hides it; Update then boils the input controller and the pause menu down to one
 * held-or-not flag, turns that into an opacity and, while held, moves the image to the pointer.
 * The flag's change from held to released starts the fade.
 */
#include "game/feel/drag_ring.h"

#include <algorithm>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/reflection.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/application.h"
#include "game/feel/pause_menu.h"
#include "game/feel/ui_build.h"
#include "game/world/avatar/input_controller.h"

namespace frostpick {
namespace {

constexpr int kSortingOrder = 29;  // over the HUD, under the hints and the pause screen
constexpr float kAlpha = 0.7f;
constexpr engine::Color kInk{0.1f, 0.2f, 0.36f, 0};  // dark: the ground is snow, light almost everywhere

}  // namespace

void DragRing::Reflect(engine::Fields<DragRing>& f) {
  f.Field("fadeSeconds", &DragRing::fadeSeconds).Field("size", &DragRing::size);
}

void DragRing::Awake() {
  engine::GameObject& canvas = UiBuild::Canvas("DragRingCanvas", transform(), kSortingOrder);
  canvas_.Reset(canvas.GetComponent<engine::Canvas>());
  // `size` is read once, here, so changing it later does not resize the ring.
  engine::Image& ring = UiBuild::Image("Ring", canvas.transform(), {.size = {size, size}}, kInk);
  ring.sprite = "icons/ring";
  ring.raycastTarget = false;  // never in the way of the press it follows
  ring_.Reset(&ring);
  ring.gameObject().SetActive(false);
}

float DragRing::Opacity() const {
  const engine::Image* ring = ring_.get();
  return ring && ring->gameObject().activeSelf() ? ring->color.a : 0.0f;
}

void DragRing::Update() {
  engine::Image* ring = ring_.get();
  engine::Canvas* canvas = canvas_.get();
  if (!ring || !canvas) return;
  if (!input_) input_.Reset(engine::FindObjectOfType<InputController>());
  const InputController* input = input_.get();
  const PauseMenu* pause = PauseMenu::Current();
  // An open pause menu or disabled input counts as a release: the ring fades out even if the
  // finger stays down.
  const bool down = input && input->IsDown() && input->Enabled() && !(pause && pause->IsOpen());
  const double now = engine::Time::realtimeSinceStartupAsDouble();
  // Must come before `wasDown_` is overwritten, as this one frame sees the release.
  if (wasDown_ && !down) releasedAt_ = now;
  wasDown_ = down;

  float alpha = 0;
  if (down) {
    alpha = kAlpha;
    releasedAt_ = -1;
  } else if (releasedAt_ >= 0) {
    // With fadeSeconds 0.25, 0.1 s after the release t is 0.4 and the opacity 0.7 × 0.6 = 0.42. A
    // fade time of 0 hides the ring at once.
    const double t = fadeSeconds > 0 ? (now - releasedAt_) / fadeSeconds : 1.0;
    alpha = t < 1 ? kAlpha * static_cast<float>(1 - t) : 0.0f;
    if (t >= 1) releasedAt_ = -1;
  }
  const bool show = alpha > 0;
  if (ring->gameObject().activeSelf() != show) ring->gameObject().SetActive(show);
  if (!show) return;
  ring->color.a = alpha;
  // Follows the finger while held; where it lifted while fading.
  if (down) {
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const engine::Vector3 at = engine::Input::mousePosition();
    // Pixels from the screen centre, then canvas units: on a screen 1000 wide at scale 2, x = 700
    // gives (700 - 500) / 2 = 100.
    const engine::Vector2 half(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    if (auto* rect = ring->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition((engine::Vector2(at.x, at.y) - half) / scale);
  }
}

}  // namespace frostpick
