/*
 * Applies one opacity to the texture and sprite widgets below its object, once at start, so
 * widgets added later or later changes to `target` are not picked up.
 */
#include "game/effects/ngui_set_sprites_alpha.h"

#include "engine/core/game_object.h"
#include "engine/data/reflection.h"
#include "engine/ui/ui_sprite.h"

namespace frostpick {

void NGUISetSpritesAlpha::Reflect(engine::Fields<NGUISetSpritesAlpha>& f) {
  f.Field("target", &NGUISetSpritesAlpha::target);
}

void NGUISetSpritesAlpha::Start() {
  for (auto* t : gameObject().GetComponentsInChildren<engine::UITexture>()) t->SetAlpha(target);
  for (auto* s : gameObject().GetComponentsInChildren<engine::UISprite>()) s->SetAlpha(target);
}

}  // namespace frostpick
