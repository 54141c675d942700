/*
 * Builds canvas UI objects from code, each as a new child of the transform it is given. Rect is
 * the base for placed pieces: Image and Label call it and add their component, and Button combines
 * an Image with a Label. Canvas and Stretched create their objects directly, as neither takes a
 * Place. Nothing is kept here between calls.
 */
#include "game/feel/ui_build.h"

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_mesh_label.h"

namespace frostpick::UiBuild {
namespace {
constexpr engine::Color kButtonColour{0.16f, 0.24f, 0.38f, 0.95f};
}

engine::GameObject& Canvas(const std::string& name, engine::Transform& parent, int sortingOrder) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent);
  auto* canvas = object.AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::ScreenSpace;
  canvas->sortingOrder = sortingOrder;
  auto* scaler = object.AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // With the shorter side matched, 720 units span it in either orientation: a 1920x1080 screen and
  // a 1080x1920 one both give 1080 / 720 = 1.5 pixels per unit.
  scaler->referenceResolution = {1280, 720};
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::ShorterSide;
  return object;
}

engine::GameObject& Rect(const std::string& name, engine::Transform& parent, const Place& place) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent);
  auto* rect = object.AddComponent<engine::RectTransform>();
  // Both anchors sit on one point, so sizeDelta below is the full size and not a margin added to
  // the parent's.
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->pivot = place.pivot;
  rect->sizeDelta = place.size;
  rect->SetAnchoredPosition(place.position);
  return object;
}

engine::GameObject& Stretched(const std::string& name, engine::Transform& parent) {
  engine::GameObject& object = engine::GameObject::Create(name, &parent);
  object.AddComponent<engine::RectTransform>()->Stretch();
  return object;
}

engine::Image& Image(const std::string& name, engine::Transform& parent, const Place& place, engine::Color color) {
  auto* image = Rect(name, parent, place).AddComponent<engine::Image>();
  image->color = color;
  return *image;
}

engine::TextMeshLabel& Label(const std::string& name, engine::Transform& parent, const Place& place,
                             const std::string& text, float fontSize, engine::Color color) {
  auto* label = Rect(name, parent, place).AddComponent<engine::TextMeshLabel>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->color = color;
  return *label;
}

engine::Button& Button(const std::string& name, engine::Transform& parent, const Place& place,
                       const std::string& caption, float fontSize) {
  engine::Image& back = Image(name, parent, place, kButtonColour);
  // The caption takes the button's size but not its position: it is a child of the background, so
  // copying the offset would apply it twice.
  Label("Caption", back.transform(), {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .size = place.size}, caption,
        fontSize);
  return *back.gameObject().AddComponent<engine::Button>();
}

}  // namespace frostpick::UiBuild
