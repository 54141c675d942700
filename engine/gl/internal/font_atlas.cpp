#include "engine/gl/internal/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace engine::gl {
namespace {

struct Range {
  uint32_t first;
  uint32_t count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}};  // printable ASCII, Latin-1 supplement
// Rows kept above the packed glyphs: a solid corner at the left, then the UI's two round shapes.
constexpr int kSolidRows = 70;
// Small text samples the atlas's smaller mip levels, where one texel averages 2^level atlas pixels: with
// the glyphs a pixel apart, a letter picked up a sliver of its neighbour in the atlas (a bar after the
// "L" of "SELL" at phone size). This gap keeps the levels the texture is allowed to use clean.
constexpr int kGlyphPadding = 2 << FontAtlas::kMaxMipLevel;
constexpr int kShapeSize = 64;
constexpr int kShapeTop = 3;
constexpr int kShapeLeft[2] = {8, 80};  // the disc, the soft disc

}  // namespace

struct FontAtlas::Glyph {
  float u0, v0, u1, v1;          // atlas pixels
  float xoff, yoff, xoff2, yoff2;  // bake pixels from the pen, y down
  float advance;
};

struct FontAtlas::Face {
  // stb_truetype keeps a pointer to these bytes in info, so they must stay in place for as long as
  // info is used.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float bakeScale = 1;  // font units to bake pixels
  float lineAdvance = 1;  // bake pixels per line, per bake pixel height
  float ascent = 0.8f;    // of the bake height
  std::vector<Glyph> glyphs[std::size(kRanges)];
  // Kerning between every two baked glyphs, in bake pixels, looked up by Slot(): the font's own tables
  // are far too slow to search for every pair of every label of every frame.
  std::vector<float> kerning;
  size_t glyphCount = 0;
};

struct FontAtlas::Impl {
  Face faces[2];
  bool display = false;
};

namespace {

// Index of a codepoint among the baked glyphs, or -1.
long Slot(uint32_t cp) {
  long base = 0;
  for (const Range& r : kRanges) {
    // Ranges are numbered one after the other: 'A' (65) gives 33, and U+00E9 (233) gives 95 + 73 =
    // 168.
    if (cp >= r.first && cp < r.first + r.count) return base + static_cast<long>(cp - r.first);
    base += r.count;
  }
  return -1;
}

}  // namespace

// Needs i < s.size(). At least one byte is consumed per call, so loops over a string end even on
// malformed input.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
  // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed; the next call reads it as a new start.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontAtlas::~FontAtlas() = default;

namespace {

bool ReadFace(const std::string& path, std::vector<unsigned char>& ttf, stbtt_fontinfo& info, int& offset,
              std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "font '" + path + "': cannot be opened";
    return false;
  }
  ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    error = "font '" + path + "': not a TrueType font";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error, float bakePixelHeight,
                                           int atlasSize, const std::string& displayPath) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->impl_ = std::make_unique<Impl>();
  Impl& impl = *atlas->impl_;
  impl.display = !displayPath.empty();
  const std::string paths[2] = {path, displayPath};
  int offsets[2] = {0, 0};
  for (int f = 0; f < (impl.display ? 2 : 1); ++f) {
    Face& face = impl.faces[f];
    if (!ReadFace(paths[f], face.ttf, face.info, offsets[f], error)) return nullptr;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    float height = static_cast<float>(std::max(ascent - descent, 1));
    face.bakeScale = stbtt_ScaleForPixelHeight(&face.info, bakePixelHeight);
    face.lineAdvance = static_cast<float>(ascent - descent + gap) / height;
    face.ascent = static_cast<float>(ascent) / height;
  }

  atlas->size_ = atlasSize;
  atlas->bakeHeight_ = bakePixelHeight;
  atlas->pixels_.assign(static_cast<size_t>(atlasSize) * static_cast<size_t>(atlasSize), 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) atlas->pixels_[static_cast<size_t>(y * atlasSize + x)] = 255;
  // The disc's edge is anti-aliased over one pixel; the soft disc fades from its centre to its rim, so a
  // rounded rectangle's shadow drawn with it is solid inside and soft at its rim.
  for (int shape = 0; shape < 2; ++shape)
    for (int y = 0; y < kShapeSize; ++y)
      for (int x = 0; x < kShapeSize; ++x) {
        const float half = kShapeSize * 0.5f;
        const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
        float a = shape == 0 ? std::clamp((1.0f - d) * half + 0.5f, 0.0f, 1.0f) : std::clamp(1.0f - d, 0.0f, 1.0f);
        if (shape == 1) a = a * a * (3.0f - 2.0f * a);
        atlas->pixels_[static_cast<size_t>((kShapeTop + y) * atlasSize + kShapeLeft[shape] + x)] =
            static_cast<uint8_t>(a * 255.0f + 0.5f);
      }

  stbtt_pack_context pack;
  unsigned char* below = atlas->pixels_.data() + static_cast<size_t>(kSolidRows) * static_cast<size_t>(atlasSize);
  if (!stbtt_PackBegin(&pack, below, atlasSize, atlasSize - kSolidRows, atlasSize, kGlyphPadding, nullptr)) {
    error = "font '" + path + "': the glyph packer could not start";
    return nullptr;
  }
  stbtt_PackSetOversampling(&pack, 2, 2);
  bool packed = true;
  for (int f = 0; f < (impl.display ? 2 : 1); ++f) {
    Face& face = impl.faces[f];
    for (size_t r = 0; r < std::size(kRanges); ++r) {
      std::vector<stbtt_packedchar> chars(kRanges[r].count);
      packed = stbtt_PackFontRange(&pack, face.ttf.data(), offsets[f], bakePixelHeight,
                                   static_cast<int>(kRanges[r].first), static_cast<int>(kRanges[r].count),
                                   chars.data()) != 0 &&
               packed;
      for (const stbtt_packedchar& pc : chars) {
        face.glyphs[r].push_back({static_cast<float>(pc.x0), static_cast<float>(pc.y0 + kSolidRows),
                                  static_cast<float>(pc.x1), static_cast<float>(pc.y1 + kSolidRows), pc.xoff, pc.yoff,
                                  pc.xoff2, pc.yoff2, pc.xadvance});
      }
    }
    for (const Range& r : kRanges) face.glyphCount += r.count;
    face.kerning.assign(face.glyphCount * face.glyphCount, 0.0f);
    std::vector<int> glyphIndex;
    for (const Range& r : kRanges)
      for (uint32_t k = 0; k < r.count; ++k)
        glyphIndex.push_back(stbtt_FindGlyphIndex(&face.info, static_cast<int>(r.first + k)));
    if (stbtt_GetKerningTableLength(&face.info) > 0 || face.info.gpos) {
      for (size_t a = 0; a < face.glyphCount; ++a)
        for (size_t b = 0; b < face.glyphCount; ++b)
          face.kerning[a * face.glyphCount + b] =
              static_cast<float>(stbtt_GetGlyphKernAdvance(&face.info, glyphIndex[a], glyphIndex[b])) * face.bakeScale;
    }
  }
  stbtt_PackEnd(&pack);
  if (!packed) {
    error = "font '" + path + "': the glyphs do not fit a " + std::to_string(atlasSize) + " pixel atlas";
    return nullptr;
  }
  return atlas;
}

bool FontAtlas::hasDisplayFace() const { return impl_->display; }

const FontAtlas::Face& FontAtlas::FaceOf(FontFace face) const {
  return impl_->faces[face == FontFace::Display && impl_->display ? 1 : 0];
}

Vector2 FontAtlas::solidUv() const {
  float c = 2.0f / static_cast<float>(size_);
  return {c, c};
}

Vector2 FontAtlas::ShapeUv(Shape shape, Vector2 t) const {
  const float inv = 1.0f / static_cast<float>(size_);
  // Half a texel in from the square's sides, so a stretched edge samples the shape, not its margin.
  const float span = static_cast<float>(kShapeSize) - 1.0f;
  return {(static_cast<float>(kShapeLeft[shape == Shape::Disc ? 0 : 1]) + 0.5f + t.x * span) * inv,
          (static_cast<float>(kShapeTop) + 0.5f + t.y * span) * inv};
}

const FontAtlas::Glyph* FontAtlas::Find(const Face& f, uint32_t cp) {
  for (size_t r = 0; r < std::size(kRanges); ++r)
    if (cp >= kRanges[r].first && cp < kRanges[r].first + kRanges[r].count) return &f.glyphs[r][cp - kRanges[r].first];
  return nullptr;
}

float FontAtlas::Kern(const Face& f, uint32_t a, uint32_t b) {
  long sa = Slot(a), sb = Slot(b);
  if (sa < 0 || sb < 0) return 0;
  return f.kerning[static_cast<size_t>(sa) * f.glyphCount + static_cast<size_t>(sb)];
}

float FontAtlas::LineAdvance(float fontSize, FontFace face) const { return fontSize * FaceOf(face).lineAdvance; }

namespace {
uint32_t Printable(uint32_t cp) { return cp == '\t' ? ' ' : cp; }
}  // namespace

float FontAtlas::LineWidth(std::string_view text, float fontSize, FontFace face) const {
  const Face& f = FaceOf(face);
  float scale = fontSize / bakeHeight_;
  float pen = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = Printable(NextCodepoint(text, i));
    if (cp == '\n') break;
    if (cp == '\r') continue;
    const Glyph* g = Find(f, cp);
    if (!g) g = Find(f, cp = '?');
    if (previous) pen += Kern(f, previous, cp) * scale;
    pen += g->advance * scale;
    previous = cp;
  }
  return pen;
}

Vector2 FontAtlas::Layout(std::string_view text, Vector2 anchor, float fontSize, TextAlign align,
                          TextVerticalAlign verticalAlign, std::vector<GlyphQuad>& out, FontFace face,
                          float maxWidth) const {
  const Face& f = FaceOf(face);
  size_t lines = 1;
  float widest = 0;
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    widest = std::max(widest, LineWidth(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start), fontSize, face));
    if (end == std::string_view::npos) break;
    ++lines;
    start = end + 1;
  }
  // Widths grow with the size, so one factor brings the widest line to the bound.
  if (maxWidth > 0 && widest > maxWidth) {
    const float k = std::max(maxWidth / widest, 0.5f);
    fontSize *= k;
    widest *= k;
  }
  const float scale = fontSize / bakeHeight_;
  const float inv = 1.0f / static_cast<float>(size_);
  const float advance = LineAdvance(fontSize, face);
  const float blockHeight = advance * static_cast<float>(lines - 1) + fontSize;
  float top = anchor.y;
  if (verticalAlign == TextVerticalAlign::Middle) top += blockHeight * 0.5f;
  if (verticalAlign == TextVerticalAlign::Bottom) top += blockHeight;

  float baseline = top - fontSize * f.ascent;
  size_t i = 0;
  while (true) {
    size_t end = text.find('\n', i);
    std::string_view line = text.substr(i, end == std::string_view::npos ? text.size() - i : end - i);
    float width = LineWidth(line, fontSize, face);
    float pen = anchor.x;
    if (align == TextAlign::Center) pen -= width * 0.5f;
    if (align == TextAlign::Right) pen -= width;
    uint32_t previous = 0;
    for (size_t k = 0; k < line.size();) {
      uint32_t cp = Printable(NextCodepoint(line, k));
      if (cp == '\r') continue;
      const Glyph* g = Find(f, cp);
      if (!g) g = Find(f, cp = '?');
      if (previous) pen += Kern(f, previous, cp) * scale;
      if (g->u1 > g->u0 && g->v1 > g->v0) {
        GlyphQuad q;
        q.p0 = {pen + g->xoff * scale, baseline - g->yoff2 * scale};
        q.p1 = {pen + g->xoff2 * scale, baseline - g->yoff * scale};
        q.uv0 = {g->u0 * inv, g->v1 * inv};
        q.uv1 = {g->u1 * inv, g->v0 * inv};
        out.push_back(q);
      }
      pen += g->advance * scale;
      previous = cp;
    }
    if (end == std::string_view::npos) break;
    i = end + 1;
    baseline -= advance;
  }
  return {widest, blockHeight};
}

}  // namespace engine::gl
