/*
 * Moves the avatar by the drag direction and turns the swing clip's strikes into an event. Init
 * gathers the controller, animator and body, and physics steps do nothing before it; FixedUpdate
 * then moves the body and sets the running flag. The swing is a layer weight faded by a tween, and
 * that weight alone decides whether a strike counts, whether it came directly or through the relay
 * on a child.
 */
#include "game/world/avatar/player.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/world/avatar/input_controller.h"

namespace frostpick {

using engine::Animator;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Clip events reach only the behaviours on the animator's own object. When the avatar's animator sits
// on a child (its model), this passes the strike up to the avatar.
class PlayerAnimationEventRelay final : public engine::MonoBehaviour {
 public:
  static void Reflect(engine::Fields<PlayerAnimationEventRelay>& f) { f.Hidden("player", &PlayerAnimationEventRelay::player); }
  // Set by Player::Init; a strike with no live avatar behind it is dropped.
  engine::Ref<Player> player;
  PlayerAnimationEventRelay() {
    RegisterOperation("OnPickaxeHitAnimationEvent", [this] {
      if (player) player->OnPickaxeHitAnimationEvent();
    });
  }
};

}  // namespace

void RegisterPlayerAnimationEventRelay() {
  engine::RegisterComponent<PlayerAnimationEventRelay, engine::MonoBehaviour>("PlayerAnimationEventRelay");
}

void Player::Reflect(engine::Fields<Player>& f) { f.Field("moveSpeed", &Player::moveSpeed); }

// Handles the clip event when the animator sits on the avatar's own object; the relay covers an
// animator on a child.
Player::Player() {
  RegisterOperation("OnPickaxeHitAnimationEvent", [this] { OnPickaxeHitAnimationEvent(); });
}

// Missing parts are logged but don't stop the wiring, so a second call can't supply a controller
// that was null in the first.
void Player::Init(frostpick::InputController* inputController) {
  if (inited_) return;
  inputController_ = inputController;
  if (!inputController)
    engine::Log::Error("Player on \"" + gameObject().name() + "\": Init without an InputController; it will not move");
  animator_ = gameObject().GetComponentInChildren<engine::Animator>();
  if (!animator_) {
    engine::Log::Warning("Player on \"" + gameObject().name() + "\": no Animator on the avatar or its children");
  } else if (&animator_->gameObject() != &gameObject()) {
    auto* relay = animator_->gameObject().GetComponent<PlayerAnimationEventRelay>();
    // A relay already on the model is reused, since two would report each strike twice.
    if (!relay) relay = animator_->gameObject().AddComponent<PlayerAnimationEventRelay>();
    relay->player = this;
  }
  body_ = gameObject().GetComponent<Rigidbody>();
  if (!body_)
    engine::Log::Error("Player on \"" + gameObject().name() + "\": no Rigidbody on the avatar; it will not move");
  // Must come after the animator lookup: without an animator the fade does nothing.
  StopMiningAnimation();
  inited_ = true;
}

bool Player::IsMining() const { return animator_ && animator_->GetLayerWeight(kSwingLayer) > 0; }

void Player::StartMiningAnimation() { FadeSwingLayer(1); }
void Player::StopMiningAnimation() { FadeSwingLayer(0); }

void Player::FadeSwingLayer(float to) {
  // The old fade goes first, or two tweens would write the same weight toward different ends.
  engine::Tweens::Kill(kLayerWeightTweenId);
  engine::Animator* animator = animator_.get();
  if (!animator) return;
  // Tied to the animator: a destroyed animator kills the fade, so the callables may use it.
  engine::Tween::To(
      *animator, [animator] { return animator->GetLayerWeight(kSwingLayer); },
      [animator](float w) { animator->SetLayerWeight(kSwingLayer, w); }, to, kLayerFadeSeconds)
      .SetId(kLayerWeightTweenId);
}

void Player::OnPickaxeHitAnimationEvent() {
  // A strike at weight 0 is dropped, so a swing that isn't visible mines nothing.
  if (IsMining()) OnPickaxeHit.Invoke();
}

void Player::FixedUpdate() {
  if (!inited_) return;
  engine::Vector2 input(0.0f);
  if (inputController_) input = inputController_->Dir();
  const Vector3 move(input.x, 0, input.y);
  const bool moving = move != engine::vec::zero;
  if (Rigidbody* body = body_.get()) {
    const float dt = engine::Time::deltaTime();  // the physics step inside FixedUpdate
    // At full deflection, moveSpeed 3 and a step of 0.02 s, the body moves 0.06 units.
    body->MovePosition(body->position() + move * (moveSpeed * dt));
    if (moving) body->MoveRotation(engine::LookRotation(move, engine::vec::up));
    // Drops spin picked up from collisions, which would otherwise turn the avatar away from its
    // facing.
    body->SetAngularVelocity(engine::vec::zero);
  }
  if (animator_) animator_->SetBool("Running", moving);
}

}  // namespace frostpick
