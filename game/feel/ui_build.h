#pragma once
// Small builders for canvas UI made by code (the pause screen, the hints): each makes a child object
// with a RectTransform placed by anchors, pivot, anchored position and size, in canvas units.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class TextMeshLabel;
}  // namespace engine

namespace frostpick::UiBuild {

struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};  // anchorMin = anchorMax
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position{0.0f};      // anchored position
  engine::Vector2 size{100, 100};
};

// A screen-space canvas in reference units (screen_layout: 720 across the screen's shorter side), drawn
// over canvases of a lower `sortingOrder`.
engine::GameObject& Canvas(const std::string& name, engine::Transform& parent, int sortingOrder);
engine::GameObject& Rect(const std::string& name, engine::Transform& parent, const Place& place);
// Covers the whole parent.
engine::GameObject& Stretched(const std::string& name, engine::Transform& parent);
engine::Image& Image(const std::string& name, engine::Transform& parent, const Place& place, engine::Color color);
// Text aligned by the pivot (pivot x 1: right-aligned at the right edge).
engine::TextMeshLabel& Label(const std::string& name, engine::Transform& parent, const Place& place,
                             const std::string& text, float fontSize, engine::Color color = {1, 1, 1, 1});
// A panel-coloured button with a centred caption (its child "Caption").
engine::Button& Button(const std::string& name, engine::Transform& parent, const Place& place,
                       const std::string& caption, float fontSize = 30);

}  // namespace frostpick::UiBuild
