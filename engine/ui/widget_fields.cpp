// The fields of the UI components declared in headers only (widget labels, sprites, images): their
// Reflect needs the data layer, which their headers leave out.
#include "engine/data/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

void UILabel::Reflect(Fields<UILabel>& f) { f.Field("text", &UILabel::text_).Field("fontSize", &UILabel::fontSize).Field("minFontSize", &UILabel::minFontSize); }

void UISprite::Reflect(Fields<UISprite>& f) {
  f.Field("atlas", &UISprite::atlas).Field("spriteName", &UISprite::spriteName);
}

void UITexture::Reflect(Fields<UITexture>& f) { f.Field("texture", &UITexture::texture); }

void Image::Reflect(Fields<Image>& f) { f.Field("sprite", &Image::sprite); }

}  // namespace engine
