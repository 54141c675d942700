#pragma once
// Images for the renderer, by content name: <content>/textures/<name>.png (loaded with stb_image, RGBA8)
// and sprite atlases <content>/textures/<atlas>.atlas.json:
//
//   {"texture": "ui", "sprites": {"star": {"x": 0, "y": 0, "width": 64, "height": 64}, ...}}
//
// where a sprite's rectangle is in pixels of the atlas image, from its top-left corner. Each file is read
// once, on first use; one that is missing or broken is remembered as such (and said why once), so a
// steady frame neither touches the disk nor allocates.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/gl/draw_list.h"

namespace engine::gl {

class TextureCatalog {
 public:
  struct Sprite {
    const TextureImage* image = nullptr;
    Vector2 uv0{0.0f}, uv1{1.0f};  // bottom-left, top-right
  };

  // nullptr when the image cannot be had; `why` (if given) then says which file and what is wrong.
  // Transient pointer: valid as long as the catalog.
  const TextureImage* Texture(std::string_view name, std::string* why = nullptr);
  // False when the atlas or the sprite cannot be had; `why` as above.
  bool FindSprite(std::string_view atlas, std::string_view sprite, Sprite& out, std::string* why = nullptr);

  // An image made by code (tests, generated art) under a name; replaces one of that name.
  const TextureImage& Add(std::string name, int width, int height, std::vector<uint8_t> rgbaTopRowFirst);

  size_t loadedCount() const { return textures_.size(); }

 private:
  struct Entry {
    std::unique_ptr<TextureImage> image;  // nullptr: could not be loaded
    std::string problem;
  };
  struct AtlasEntry {
    std::string texture;
    std::map<std::string, Vector4, std::less<>> rects;  // x, y, width, height in pixels from the top-left
    std::string problem;
  };
  Entry& LoadTexture(std::string_view name);
  AtlasEntry& LoadAtlas(std::string_view name);

  std::map<std::string, Entry, std::less<>> textures_;
  std::map<std::string, AtlasEntry, std::less<>> atlases_;
  uint64_t nextId_ = 1;
};

}  // namespace engine::gl
