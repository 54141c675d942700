// Registration of the UI components declared in headers only (widget labels, sprites, images): the data
// layer needs one translation unit per registered type, and these have no other.
#include "engine/data/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

void UILabel::Reflect(Fields<UILabel>& f) { f.Field("text", &UILabel::text_).Field("fontSize", &UILabel::fontSize).Field("minFontSize", &UILabel::minFontSize); }
ENGINE_COMPONENT(UILabel, UIWidget)

void UISprite::Reflect(Fields<UISprite>& f) {
  f.Field("atlas", &UISprite::atlas).Field("spriteName", &UISprite::spriteName);
}
ENGINE_COMPONENT(UISprite, UIWidget)

void UITexture::Reflect(Fields<UITexture>& f) { f.Field("texture", &UITexture::texture); }
ENGINE_COMPONENT(UITexture, UIWidget)

void Image::Reflect(Fields<Image>& f) { f.Field("sprite", &Image::sprite); }
ENGINE_COMPONENT(Image, Graphic)


}  // namespace engine
