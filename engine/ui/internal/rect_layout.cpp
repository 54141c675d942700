#include "engine/ui/internal/rect_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectLayout::RectLayout(World& world) : world_(world) {
  inputHook_ = world_.AddHook(FramePhase::Input, [this] { Run(); });
  renderHook_ = world_.AddHook(FramePhase::Render, [this] { Run(); });
}

RectLayout::~RectLayout() {
  world_.RemoveHook(inputHook_);
  world_.RemoveHook(renderHook_);
}

RectLayout& RectLayout::Of(World& world) { return world.Subsystem<RectLayout>(); }

void RectLayout::Add(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  if (std::find_if(canvases_.begin(), canvases_.end(), [&](const Tree& t) { return t.canvas == ref; }) ==
      canvases_.end())
    canvases_.push_back({ref, {}, {}, {}});
}

void RectLayout::Run() {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Tree& t) { return !t.canvas; }),
                  canvases_.end());
  for (Tree& tree : canvases_) {
    if (tree.canvas->rootCanvas() != tree.canvas.get()) continue;  // laid out with its root
    if (!tree.canvas->GetComponent<RectTransform>()) continue;
    if (!Unchanged(tree)) Take(tree);
    LayOut(tree);
  }
}

// Whether the tree still has the shape it was taken with. An object that joined hangs under one whose
// count of children grew, unless another left it in the same frame, which the leaver shows: gone, or
// under another parent.
bool RectLayout::Unchanged(const Tree& tree) {
  if (tree.nodes.empty()) return false;
  for (const Node& n : tree.nodes)
    if (!ObjectTable::IsAlive(n.id) || n.object->parent() != n.parent || n.object->children().size() != n.children ||
        n.object->components().size() != n.components)
      return false;
  return true;
}

void RectLayout::Take(Tree& tree) {
  tree.nodes.clear();
  GameObject& top = tree.canvas->gameObject();
  // Depth first, with each object's parent node found on the way down: pushed as (object, its parent's
  // node) pairs, the parent's node index kept in the stack beside it.
  stack_.clear();
  stack_.push_back(&top);
  std::vector<int32_t>& parents = parentNodes_;
  parents.clear();
  parents.push_back(-1);
  while (!stack_.empty()) {
    GameObject* g = stack_.back();
    stack_.pop_back();
    const int32_t parentNode = parents.back();
    parents.pop_back();
    RectTransform* rt = g->GetComponent<RectTransform>();
    const int32_t parentRect =
        parentNode >= 0 && tree.nodes[static_cast<size_t>(parentNode)].rect ? parentNode : -1;
    tree.nodes.push_back({g->id(), g, g->parent(), g->children().size(), g->components().size(), rt, parentRect});
    const auto self = static_cast<int32_t>(tree.nodes.size() - 1);
    for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) {
      stack_.push_back(it->get());
      parents.push_back(self);
    }
  }
  tree.was.resize(tree.nodes.size());
  tree.now.resize(tree.nodes.size());
}

// Every size is worked out first, parents before children, from the sizes laid out at the last pass;
// only then do elements whose parent's size changed follow it, so each reads its parent's old size.
void RectLayout::LayOut(Tree& tree) {
  RectTransform* root = tree.nodes.front().rect;
  tree.was[0] = root->LayoutSize();
  tree.now[0] = root->size();
  bool changed = tree.was[0] != tree.now[0] || !root->laidOut_;
  for (size_t i = 1; i < tree.nodes.size(); ++i) {
    const Node& n = tree.nodes[i];
    if (!n.rect) continue;
    const Vector2 parentWas = n.parentRect >= 0 ? tree.was[static_cast<size_t>(n.parentRect)] : Vector2(0.0f);
    const Vector2 parentNow = n.parentRect >= 0 ? tree.now[static_cast<size_t>(n.parentRect)] : Vector2(0.0f);
    tree.was[i] = n.rect->laidOut_ ? n.rect->layoutSize_ : n.rect->SizeIn(parentWas);
    tree.now[i] = n.rect->SizeIn(parentNow);
    changed = changed || tree.was[i] != tree.now[i] || !n.rect->laidOut_;
  }
  if (!changed) return;
  for (size_t i = 1; i < tree.nodes.size(); ++i) {
    const Node& n = tree.nodes[i];
    if (!n.rect) continue;
    const bool hasParent = n.parentRect >= 0;
    const Vector2 parentWas = hasParent ? tree.was[static_cast<size_t>(n.parentRect)] : Vector2(0.0f);
    const Vector2 parentNow = hasParent ? tree.now[static_cast<size_t>(n.parentRect)] : Vector2(0.0f);
    if (parentWas == parentNow && tree.was[i] == tree.now[i] && n.rect->laidOut_) continue;
    n.rect->FollowParent(hasParent ? tree.nodes[static_cast<size_t>(n.parentRect)].rect : nullptr, parentWas,
                         parentNow, tree.now[i]);
  }
  root->FollowParent(nullptr, tree.was[0], tree.now[0], tree.now[0]);
}

}  // namespace engine
