/*
 * Gates a button's press state and its click event on one interactability test, made afresh for
 * each event.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::Reflect(Fields<Button>& f) { f.Field("interactable", &Button::interactable); }

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableFor(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  // Tested again because the button or a group above it may have been switched off since the
  // press.
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
