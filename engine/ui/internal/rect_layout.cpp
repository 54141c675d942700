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
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void RectLayout::Run() {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                  canvases_.end());
  for (const Ref<Canvas>& c : canvases_) {
    if (c->rootCanvas() != c.get()) continue;  // laid out with its root
    RectTransform* root = c->GetComponent<RectTransform>();
    if (!root) continue;
    const Vector2 was = root->LayoutSize(), now = root->size();
    for (const auto& child : c->gameObject().children()) LayOut(*child, root, was, now);
    root->FollowParent(nullptr, was, now, now);
  }
}

// Children first: each is handed its parent's size from before this pass as the size it was laid out
// for, so the parent records its new size only after all of them have followed it.
void RectLayout::LayOut(GameObject& g, const RectTransform* parent, const Vector2& parentWas,
                        const Vector2& parentNow) {
  RectTransform* rt = g.GetComponent<RectTransform>();
  if (!rt) {
    // Whatever hangs below an object without a rectangle has no parent rectangle to follow.
    for (const auto& child : g.children()) LayOut(*child, nullptr, Vector2(0.0f), Vector2(0.0f));
    return;
  }
  const Vector2 was = rt->laidOut_ ? rt->layoutSize_ : rt->SizeIn(parentWas), now = rt->SizeIn(parentNow);
  for (const auto& child : g.children()) LayOut(*child, rt, was, now);
  rt->FollowParent(parent, parentWas, parentNow, now);
}

}  // namespace engine
