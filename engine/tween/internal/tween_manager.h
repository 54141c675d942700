#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class Transform;

namespace tween_detail {
enum class State : uint8_t { Free, Active, Dead };
struct IdInfo {
  const std::string* text = nullptr;
  int refs = 0;
};
}  // namespace tween_detail

// The tweens of one world: a recycled pool advanced once per frame in FramePhase::Tweens.
// Game code goes through Tween, Sequence and Tweens (tween.h); this class is the engine side.
class TweenManager final : public WorldSubsystem {
 public:
  TweenManager();
  ~TweenManager() override;

  // The manager of `world`, created and hooked into its frame on first use.
  static TweenManager& Of(World& world);
  // The manager of the current world if it has one (nullptr otherwise); never creates one.
  static TweenManager* Current();

  // One frame: every root tween advances by the delta of its clock. Called by the frame hook.
  void Update(float gameDelta, float realDelta);

  int Kill(std::string_view id, bool complete);
  int Kill(const Object& target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(std::string_view id) const;
  // Tweens and sequences alive (waiting for their delay or running), nested ones included.
  int ActiveCount() const { return live_; }
  // Slots ever made: stays flat once the game is warmed up.
  size_t PoolSize() const { return poolSize_; }
  uint32_t serial() const { return serial_; }

 private:
  friend class TweenRef;
  friend class Tween;
  friend class Sequence;
  static constexpr uint32_t kNone = 0xffffffffu;
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  // What the per-frame loop touches, in two cache lines.
  struct alignas(64) Slot {
    uint32_t generation = 1;
    tween_detail::State state = tween_detail::State::Free;
    tween_detail::Kind kind = tween_detail::Kind::Value;
    Ease ease = kDefaultEase;
    TweenClock clock = TweenClock::Game;
    bool started = false;     // start value taken (the delay is over)
    bool listed = false;      // in active_
    bool nested = false;      // owned by a sequence, advanced by it
    bool completing = false;  // its completion is running
    bool hasOnUpdate = false;
    bool hasLink = false;     // Cold::link is set
    bool snapping = false;
    bool fadeOut = false;
    ObjectId target;  // the animated object (helpers, To with a target)
    double elapsed = 0;  // seconds on its clock since it was started, delay included
    float delay = 0;
    float duration = 0;
    float param1 = kDefaultAmplitude;
    float param2 = kDefaultPeriod;
    Vector4 from{0.0f};
    Vector4 to{0.0f};
    tween_detail::Setter setter;
  };
  static_assert(sizeof(Slot) == 128, "the per-frame state of a tween fills two cache lines");
  struct Entry {
    double at = 0;
    uint32_t child = kNone;
    uint32_t childGeneration = 0;
    bool fired = false;
    TweenCallback callback;
  };
  struct Shake {
    Transform* transform = nullptr;  // only used while `target` is alive
    Vector3 strength{0.0f};
    // Where the object stands without this shake, what the shake added, and what it last wrote: when
    // nothing else moved the object in between, the base is kept exactly, so the shake ends precisely
    // where it began; otherwise the base follows the other motion.
    // (`offset` of a rotation shake: its Euler angles in degrees.)
    Vector3 base{0.0f}, offset{0.0f}, written{0.0f};
    Quaternion baseRotation{1, 0, 0, 0}, offsetRotation{1, 0, 0, 0}, writtenRotation{1, 0, 0, 0};
    Vector3 waypointFrom{0.0f}, waypointTo{0.0f}, direction{0.0f};
    uint64_t random = 0;
    int segments = 2;
    int segment = 0;
    float randomness = 90;
  };
  // What only starts, ends and sequences touch.
  struct Cold {
    tween_detail::Getter getter;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    tween_detail::IdInfo* id = nullptr;
    ObjectId link;  // SetTarget: another object the tween depends on
    uint32_t parent = kNone;
    std::vector<Entry> entries;
    double lastAppendAt = 0;
    Shake shake;
  };

  Slot& hot(uint32_t i) { return hot_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  Cold& cold(uint32_t i) { return cold_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const Slot& hot(uint32_t i) const { return hot_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  // The slot behind a handle, or nullptr if the handle is stale.
  Slot* Find(uint32_t index, uint32_t generation);

  uint32_t Allocate(tween_detail::Kind kind);
  void Release(uint32_t i);  // kill without completion
  void Free(uint32_t i);     // back to the pool; only where no callback of the slot can be running
  void KillSlot(uint32_t i, bool complete);
  bool StepRunningValue(uint32_t i, Slot& s);
  void Render(uint32_t i);
  void RenderValue(uint32_t i, Slot& s, double local);
  void RenderShake(uint32_t i, Slot& s, double local);
  void RenderSequence(uint32_t i, Slot& s, double local);
  void ApplyShake(const Slot& s, Shake& k, const Vector3& offset, bool final);
  void PurgeIds();
  void TakeOverRotation(uint32_t i, const Slot& s, Shake& k);
  Vector3 NextWaypoint(Shake& k, int index, bool fadeOut);
  void Finish(uint32_t i);
  bool JumpToEnd(uint32_t i);
  template <class Match>
  void KillMatching(uint32_t i, const Match& match, bool complete, int& count);
  template <class Match>
  int KillWhere(const Match& match, bool complete);
  bool TargetGone(uint32_t i, const Slot& s);

  void SetId(uint32_t i, std::string_view id);
  void DropId(Cold& c);
  bool Adopt(uint32_t sequence, uint32_t child, uint32_t childGeneration, double at, const char* what);
  void InsertEntry(Cold& c, Entry&& e);
  float Span(uint32_t i) { return hot(i).delay + hot(i).duration; }

  std::vector<std::unique_ptr<Slot[]>> hot_;
  std::vector<std::unique_ptr<Cold[]>> cold_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;
  std::vector<uint32_t> active_;  // root tweens in start order (and nested ones until the next pass)
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, tween_detail::IdInfo, StringHash, std::equal_to<>> ids_;
  int unusedIds_ = 0;
  size_t poolSize_ = 0;
  int live_ = 0;
  uint32_t serial_;
  bool hooked_ = false;
};

}  // namespace engine
