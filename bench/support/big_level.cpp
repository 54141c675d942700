/*
 * Grows a loaded scene by cloning its ground and the children of two root objects at growing x
 * offsets, then keeps the clones busy. Each round gathers the resource sources under its own
 * clones into one component, whose Update mines them in turn and circles a kinematic trigger body
 * around the last one mined. The originals are listed once, before the first round, because clones
 * go under the same parents and a later listing would clone them again.
 */
#include "bench/support/big_level.h"

#include <cmath>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/mono_behaviour.h"
#include "engine/data/instantiate.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/world/resources/resource_source.h"

namespace bench {
namespace {

using frostpick::ResourceSource;

constexpr float kSpacing = 30;  // metres between the copies' centres, along +x

// One copy's miner and collector.
class StandIns : public engine::MonoBehaviour {
 public:
  std::vector<ResourceSource*> sources;
  engine::Rigidbody* collector = nullptr;
  int period = 150;  // frames between hits: the built-in player's pace (about 0.4 hits a second)
  int phase = 0;
  void Update() override {
    ++frame_;
    // With phase 17, as the first added copy has, hits fall on frames 133, 283 and so on. The
    // differing phases keep neighbouring copies from hitting in the same frame.
    if ((frame_ + phase) % period == 0 && !sources.empty()) {
      // One round at most, so the search ends even when every source is empty; next_ carries on
      // from the last try, which spreads the hits.
      for (size_t tries = 0; tries < sources.size(); ++tries) {
        ResourceSource* s = sources[next_++ % sources.size()];
        if (s->Empty()) continue;
        s->Mine(1.0f);
        target_ = s->transform().position();
        break;
      }
    }
    if (collector) {
      const float a = static_cast<float>(frame_) * 0.08f;
      // At 0.08 radians a frame, one turn of this 1.5 m circle takes about 79 frames.
      collector->MovePosition(target_ + engine::Vector3(std::cos(a) * 1.5f, 0.5f, std::sin(a) * 1.5f));
    }
  }

 private:
  int frame_ = 0;
  size_t next_ = 0;
  engine::Vector3 target_{0.0f};
};

// The first-level children of the scene's root object `rootName`, as the scene file made them.
std::vector<const engine::GameObject*> Originals(const char* rootName) {
  std::vector<const engine::GameObject*> out;
  // A missing root gives an empty list, and that part is then left out of the copies.
  if (engine::GameObject* root = engine::GameObject::Find(rootName))
    for (const auto& child : root->children()) out.push_back(child.get());
  return out;
}

void Copy(const std::vector<const engine::GameObject*>& originals, const engine::Vector3& offset,
          std::vector<engine::GameObject*>& out) {
  for (const engine::GameObject* original : originals) {
    engine::GameObject& copy = engine::Instantiate(*original, original->transform().parent());
    copy.transform().SetPosition(original->transform().position() + offset);
    out.push_back(&copy);
  }
}

}  // namespace

void BuildBigLevel(int copies) {
  const int playerLayer = engine::Layers::NameToLayer("Player");
  const std::vector<const engine::GameObject*> sources = Originals("IceSources");
  const std::vector<const engine::GameObject*> sites = Originals("Buildings");
  // Starts at 1 because the loaded scene itself counts as the first copy.
  for (int k = 1; k < copies; ++k) {
    const engine::Vector3 offset(kSpacing * static_cast<float>(k), 0, 0);
    std::vector<engine::GameObject*> made;
    if (engine::GameObject* ground = engine::GameObject::Find("Ground")) {
      engine::GameObject& copy = engine::Instantiate(*ground, ground->transform().parent());
      copy.transform().SetPosition(ground->transform().position() + offset);
    }
    Copy(sources, offset, made);
    Copy(sites, offset, made);
    auto& hands = engine::GameObject::Create("Stand-ins");
    auto* standIns = hands.AddComponent<StandIns>();
    standIns->phase = k * 17;
    for (engine::GameObject* g : made)
      for (ResourceSource* s : g->GetComponentsInChildren<ResourceSource>()) standIns->sources.push_back(s);
    auto& collector = engine::GameObject::Create("Collector");
    collector.SetLayer(playerLayer);
    collector.transform().SetPosition(offset + engine::Vector3(0, 0.5f, 0));
    auto* reach = collector.AddComponent<engine::SphereCollider>();
    reach->SetRadius(2.5f);
    reach->SetIsTrigger(true);
    standIns->collector = collector.AddComponent<engine::Rigidbody>();
    standIns->collector->SetIsKinematic(true);
  }
}


}  // namespace bench
