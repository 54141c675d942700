#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

// Keeps canvas UI at its anchors when rectangles change size (see RectTransform). One per world: every
// canvas joins it when it wakes. It lays out in the Input step, before the pointer is routed (the
// window's size is set between frames), and again in the Render step, before the scene is drawn, for
// sizes changed during the frame (a canvas scaler or a parent's sizeDelta set in Update).
//
// A pass covers the whole tree of each root canvas, inactive objects too, so a menu that is hidden while
// the window changes size is in place when it shows. The tree is kept as a flat list (each object with
// its parent, its counts of children and components, and its rectangle), checked against the scene
// every pass and taken again only when its shape changed; the pass then compares each rectangle's size
// with the one it was laid out at and writes only where they differ, so a frame in which nothing was
// resized writes nothing and walks no tree. It allocates nothing unless canvases were added or grew.
class RectLayout final : public WorldSubsystem {
 public:
  explicit RectLayout(World& world);
  ~RectLayout() override;
  RectLayout(const RectLayout&) = delete;
  RectLayout& operator=(const RectLayout&) = delete;

  // Installs the layout hooks on first use; call it before adding hooks that must see a laid-out UI.
  static RectLayout& Of(World& world);

  void Add(Canvas& canvas);
  // Lays out every canvas now: elements whose parent's size changed since the last pass keep their
  // anchoredPosition; nothing else moves.
  void Run();

 private:
  // One object of a canvas's tree as it was when the tree was taken.
  struct Node {
    ObjectId id;
    GameObject* object;
    const GameObject* parent;
    size_t children;
    size_t components;
    RectTransform* rect;   // nullptr: an object without one
    int32_t parentRect;    // the node of the parent's rectangle; -1 when the parent has none
  };
  struct Tree {
    Ref<Canvas> canvas;
    std::vector<Node> nodes;  // depth first, the canvas's object first
    std::vector<Vector2> was, now;  // each node's rectangle size at the last pass and now
  };
  static bool Unchanged(const Tree& tree);
  void Take(Tree& tree);
  static void LayOut(Tree& tree);
  World& world_;
  std::vector<Tree> canvases_;
  std::vector<GameObject*> stack_;
  std::vector<int32_t> parentNodes_;
  int inputHook_ = -1, renderHook_ = -1;
};

}  // namespace engine
