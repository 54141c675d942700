#include "engine/ui/rect_layout.h"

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
  for (const Ref<Canvas>& c : canvases_)
    if (c->rootCanvas() == c.get()) LayOut(c->gameObject());
}

// Children first: each reads its parent's size from before this pass as the size it was laid out for,
// so the parent may record its new size only after all of them have followed it.
void RectLayout::LayOut(GameObject& g) {
  for (const auto& child : g.children()) LayOut(*child);
  if (auto* rt = g.GetComponent<RectTransform>()) rt->FollowParent();
}

}  // namespace engine
