#pragma once
// A TrueType font baked into one single-channel atlas, and text layout on it. CPU only: the renderer
// uploads pixels() once as a texture.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/gl/default_font.h"
#include "engine/gl/draw_list.h"
#include "engine/ui/text_fit.h"

namespace engine::gl {


// It is also what the UI fits its text by (text_fit::Metrics): the renderer installs the face it draws.
class FontAtlas final : public text_fit::Metrics {
 public:
  // The smallest mip level small text may sample; the glyphs are packed far enough apart for it.
  static constexpr int kMaxMipLevel = 3;

  // One glyph's rectangle, y up: p0 is the bottom-left corner, p1 the top-right; uvs address pixels().
  struct GlyphQuad {
    Vector2 p0, p1;
    Vector2 uv0, uv1;
  };

  // Reads the font at `path` (and, when `displayPath` is given, a second face for FontFace::Display)
  // and bakes printable ASCII and Latin-1 at `bakePixelHeight` into an `atlasSize` square. Returns
  // null with `error` naming the file and what went wrong. Without a display face, Display text uses
  // the text face.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error, float bakePixelHeight = 48.0f,
                                         int atlasSize = 2048, const std::string& displayPath = {});
  ~FontAtlas() override;
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  int width() const { return size_; }
  int height() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // row 0 first, 0..255 coverage
  // A texel that is fully covered, for solid quads drawn with the same texture as the text.
  Vector2 solidUv() const;
  // The round shapes rounded rectangles are cut from, each a square of the atlas: a disc with an
  // anti-aliased rim, and a soft disc that fades from its centre (shadows). `t` runs 0..1 across it.
  enum class Shape : uint8_t { Disc, SoftDisc };
  Vector2 ShapeUv(Shape shape, Vector2 t) const;

  // Distance between the baselines of two lines at `fontSize` (the font's ascent-to-descent height).
  float LineAdvance(float fontSize) const override { return LineAdvance(fontSize, FontFace::Text); }
  float LineAdvance(float fontSize, FontFace face) const;
  // Width of one line of text (up to its first line break) at `fontSize`. The UI fits its text by the
  // text face; the display face's wider text is held to its rectangle where it is drawn (Layout's bound).
  float LineWidth(std::string_view utf8, float fontSize) const override { return LineWidth(utf8, fontSize, FontFace::Text); }
  float LineWidth(std::string_view utf8, float fontSize, FontFace face) const;
  // Lays out UTF-8 text with its line breaks about `anchor` (y up) and appends one quad per visible glyph.
  // Characters the atlas lacks are drawn as '?'. A `maxWidth` above 0 shrinks text whose widest line
  // is longer, down to half of `fontSize`. Returns the size of the whole block.
  Vector2 Layout(std::string_view utf8, Vector2 anchor, float fontSize, TextAlign align,
                 TextVerticalAlign verticalAlign, std::vector<GlyphQuad>& out, FontFace face = FontFace::Text,
                 float maxWidth = 0.0f) const;
  bool hasDisplayFace() const;

 private:
  FontAtlas() = default;
  struct Glyph;
  struct Face;
  const Face& FaceOf(FontFace face) const;
  static const Glyph* Find(const Face& f, uint32_t codepoint);
  static float Kern(const Face& f, uint32_t a, uint32_t b);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<uint8_t> pixels_;
  int size_ = 0;
  float bakeHeight_ = 0;
};

// Decodes one UTF-8 sequence at `text[i]`, advancing i; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine::gl
