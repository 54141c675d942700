/*
 * Works out how large a canvas is and how its units map to screen pixels. The outermost canvas
 * decides the render mode and supplies the scaler; size and the screen matrix both build on the
 * resulting factor. No result is stored, so each query walks the parents again and follows screen
 * or hierarchy changes at once.
 */
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/internal/rect_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::Reflect(Fields<Canvas>& f) {
  f.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::Awake() {
  // Comes before joining the layout, so the canvas already has its rectangle when it is
  // registered.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  RectLayout::Of(World::Current()).Add(*this);
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk continues past each canvas it finds, so the topmost one wins, whether enabled or not.
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != RenderMode::ScreenSpace) return 1;
  auto* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->isActiveAndEnabled()) return 1;
  return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                    Screen::dpi());
}

Vector2 Canvas::size() const {
  // At factor 2, a 1920 x 1080 screen measures 960 x 540 units. Nested canvases use their own
  // rectangle instead.
  if (rootCanvas() == this && renderMode == RenderMode::ScreenSpace)
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->size() : Vector2(0.0f);
}

Vector2 Canvas::referenceSize() const {
  if (rootCanvas() == this && renderMode == RenderMode::ScreenSpace) {
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->isActiveAndEnabled() && scaler->uiScaleMode == CanvasScaler::ScaleMode::ScaleWithScreenSize &&
        scaler->referenceResolution.x > 0 && scaler->referenceResolution.y > 0)
      return scaler->referenceResolution;
  }
  return size();
}

Matrix4x4 Canvas::canvasToScreen() const {
  const Vector3 centre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0);
  const float s = scaleFactor();
  // Points are scaled first, then moved: on an 800 x 600 screen at factor 2, (10, 0) lands on
  // (420, 300).
  return glm::scale(glm::translate(Matrix4x4(1.0f), centre), Vector3(s, s, 1));
}

}  // namespace engine
