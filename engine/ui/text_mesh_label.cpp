/*
 * Binds the label's designer fields and fits its text to its rectangle, redoing the fit only when
 * an input changed.
 */
#include "engine/ui/text_mesh_label.h"

#include "engine/data/reflection.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void TextMeshLabel::Reflect(Fields<TextMeshLabel>& f) {
  f.Field("text", &TextMeshLabel::text_)
      .Field("fontSize", &TextMeshLabel::fontSize)
      .Field("minFontSize", &TextMeshLabel::minFontSize);
}

float TextMeshLabel::DrawnFontSize() const {
  const auto* rect = GetComponent<RectTransform>();
  // A zero box has no area, so Fit does not shrink.
  return fit_.Get(text_, fontSize, rect ? rect->size() : Vector2(0.0f), text_fit::FloorOf(fontSize, minFontSize));
}

}  // namespace engine
