/*
 * Loads PNG textures and JSON sprite atlases on first request and keeps the outcome, good or bad,
 * in two maps keyed by name. A sprite lookup goes through both: the atlas gives a pixel rectangle
 * and a texture name, the texture gives the size that turns the rectangle into UVs. Images made by
 * code share the texture map, so atlases can refer to them as well. Pixels are stored bottom row
 * first, whichever way they arrive.
 */
#include "engine/gl/texture_catalog.h"

#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/data/content_directory.h"

namespace engine::gl {
namespace {

std::string TextureFile(std::string_view name) {
  return (ContentDirectory() / "textures" / (std::string(name) + ".png")).string();
}

std::string AtlasFile(std::string_view name) {
  return (ContentDirectory() / "textures" / (std::string(name) + ".atlas.json")).string();
}

// Swaps rows from the outside in; with height 5 it swaps 0 with 4 and 1 with 3, and the middle row
// stays. Needs width * height * 4 bytes.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

}  // namespace

TextureCatalog::Entry& TextureCatalog::LoadTexture(std::string_view name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  // The entry goes in before anything can fail, so a failed load is found by the next call and not
  // tried again. References to std::map elements survive later insertions.
  Entry& e = textures_[std::string(name)];
  const std::string file = TextureFile(name);
  if (!IsPlainContentName(name)) {
    e.problem = "'" + std::string(name) + "' is not a plain content name (letters, digits, space, _ - .)";
    return e;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image expand every file to RGBA, whatever channels it holds.
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    // Opening the file again tells a missing file from one that cannot be decoded.
    e.problem = file + ": " + (std::ifstream(file).good() ? std::string("not a readable PNG (") + (reason ? reason : "?") + ")"
                                                           : std::string("no such file"));
    return e;
  }
  auto image = std::make_unique<TextureImage>();
  image->id = nextId_++;
  image->width = w;
  image->height = h;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  FlipRows(image->rgba, w, h);
  e.image = std::move(image);
  return e;
}

const TextureImage* TextureCatalog::Texture(std::string_view name, std::string* why) {
  Entry& e = LoadTexture(name);
  if (!e.image && why) *why = e.problem;
  return e.image.get();
}

// Replacing an image gives it a new id, so the two can be told apart even under one name.
const TextureImage& TextureCatalog::Add(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  Entry& e = textures_[std::move(name)];
  e.image = std::make_unique<TextureImage>();
  e.image->id = nextId_++;
  e.image->width = width;
  e.image->height = height;
  e.image->rgba = std::move(rgba);
  // Fits the data to the stated size before the flip relies on it: missing bytes become zero and
  // extra ones are dropped.
  e.image->rgba.resize(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4);
  FlipRows(e.image->rgba, width, height);
  // An earlier failed load under this name may have left a message here.
  e.problem.clear();
  return *e.image;
}

TextureCatalog::AtlasEntry& TextureCatalog::LoadAtlas(std::string_view name) {
  if (auto it = atlases_.find(name); it != atlases_.end()) return it->second;
  AtlasEntry& a = atlases_[std::string(name)];
  const std::string file = AtlasFile(name);
  if (!IsPlainContentName(name)) {
    a.problem = "'" + std::string(name) + "' is not a plain content name";
    return a;
  }
  std::ifstream in(file);
  if (!in) {
    a.problem = file + ": no such file";
    return a;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // check catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    a.problem = file + ": not a JSON object";
    return a;
  }
  auto tex = j.find("texture");
  auto sprites = j.find("sprites");
  if (tex == j.end() || !tex->is_string()) {
    a.problem = file + ": field 'texture': expected the name of a texture";
    return a;
  }
  if (sprites == j.end() || !sprites->is_object()) {
    a.problem = file + ": field 'sprites': expected an object of sprite rectangles";
    return a;
  }
  for (auto it = sprites->begin(); it != sprites->end(); ++it) {
    Vector4 r{};
    const char* keys[] = {"x", "y", "width", "height"};
    for (int k = 0; k < 4; ++k) {
      auto v = it.value().find(keys[k]);
      if (!it.value().is_object() || v == it.value().end() || !v->is_number()) {
        a.problem = file + ": field 'sprites." + it.key() + "." + keys[k] + "': expected a number of pixels";
        // One bad rectangle fails the whole atlas, so the sprites already read are dropped too.
        a.rects.clear();
        return a;
      }
      r[k] = v->get<float>();
    }
    a.rects.emplace(it.key(), r);
  }
  a.texture = tex->get<std::string>();
  return a;
}

bool TextureCatalog::FindSprite(std::string_view atlas, std::string_view sprite, Sprite& out, std::string* why) {
  AtlasEntry& a = LoadAtlas(atlas);
  if (!a.problem.empty()) {
    if (why) *why = a.problem;
    return false;
  }
  auto r = a.rects.find(sprite);
  if (r == a.rects.end()) {
    if (why) *why = AtlasFile(atlas) + ": no sprite '" + std::string(sprite) + "'";
    return false;
  }
  std::string problem;
  // The atlas's image is loaded here, at the first sprite lookup, not when the atlas file is read.
  const TextureImage* image = Texture(a.texture, &problem);
  if (!image) {
    if (why) *why = "atlas " + AtlasFile(atlas) + ": " + problem;
    return false;
  }
  const float w = static_cast<float>(std::max(image->width, 1)), h = static_cast<float>(std::max(image->height, 1));
  const Vector4 px = r->second;
  out.image = image;
  // Rectangles count y down from the top but UVs count up from the bottom, hence the 1 - y. For x
  // 64, y 0, 64x64 in a 256x128 image, uv0 is (0.25, 0.5) and uv1 is (0.5, 1).
  out.uv0 = {px.x / w, 1.0f - (px.y + px.w) / h};
  out.uv1 = {(px.x + px.z) / w, 1.0f - px.y / h};
  return true;
}

}  // namespace engine::gl
