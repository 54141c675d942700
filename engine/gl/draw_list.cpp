/*
 * Gathers one frame's items in flat vectors. The screen and world helpers build a UiItem and hand
 * it to AddUi, which appends the text to one shared byte buffer and records where it lies. Items
 * stay in call order here; nothing is sorted by depth.
 */
#include "engine/gl/draw_list.h"

namespace engine::gl {

// Camera, light and the quad room keep their values, so a caller reusing the list must set them
// again when they change.
void DrawList::clear() {
  meshes_.clear();
  particles_.clear();
  ui_.clear();
  textBytes_.clear();
}

void DrawList::Reserve(size_t meshes, size_t particles, size_t uiItems, size_t textBytes) {
  meshes_.reserve(meshes);
  particles_.reserve(particles);
  ui_.reserve(uiItems);
  textBytes_.reserve(textBytes);
}

void DrawList::AddUi(UiItem item, std::string_view text) {
  // An offset stays right when the buffer grows and moves, where a pointer would not. Adding
  // "Score" and then "HP" to an empty list gives offset 0, length 5 and offset 5, length 2.
  item.textOffset = static_cast<uint32_t>(textBytes_.size());
  item.textLength = static_cast<uint32_t>(text.size());
  textBytes_.insert(textBytes_.end(), text.begin(), text.end());
  ui_.push_back(item);
}

namespace {

UiItem QuadItem(UiSpace space, Vector2 position, Vector2 size, Color color, int depth) {
  UiItem item;
  item.kind = UiItem::Kind::Quad;
  item.space = space;
  item.position = position;
  item.size = size;
  item.color = color;
  item.depth = depth;
  return item;
}

// `size` stays zero, since text is placed by its anchor, alignments and font size.
UiItem TextItem(UiSpace space, Vector2 position, float fontSize, Color color, int depth, TextAlign align,
                TextVerticalAlign verticalAlign) {
  UiItem item;
  item.kind = UiItem::Kind::Text;
  item.space = space;
  item.position = position;
  item.fontSize = fontSize;
  item.color = color;
  item.depth = depth;
  item.align = align;
  item.verticalAlign = verticalAlign;
  return item;
}

}  // namespace

void DrawList::AddScreenQuad(Vector2 position, Vector2 size, Color color, int depth) {
  AddUi(QuadItem(UiSpace::Screen, position, size, color, depth));
}

void DrawList::AddScreenText(std::string_view text, Vector2 position, float fontSize, Color color, int depth,
                             TextAlign align, TextVerticalAlign verticalAlign) {
  AddUi(TextItem(UiSpace::Screen, position, fontSize, color, depth, align, verticalAlign), text);
}

void DrawList::AddWorldQuad(const Matrix4x4& model, Vector2 position, Vector2 size, Color color, int depth) {
  UiItem item = QuadItem(UiSpace::World, position, size, color, depth);
  // Screen items skip this step and keep the identity matrix.
  item.model = model;
  AddUi(item);
}

void DrawList::AddWorldText(const Matrix4x4& model, std::string_view text, Vector2 position, float fontSize,
                            Color color, int depth, TextAlign align, TextVerticalAlign verticalAlign) {
  UiItem item = TextItem(UiSpace::World, position, fontSize, color, depth, align, verticalAlign);
  item.model = model;
  AddUi(item, text);
}

}  // namespace engine::gl
