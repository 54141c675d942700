#pragma once
// GPU copies of TextureImages, one per image id, made on first use and freed when not drawn for a while.
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/gl/draw_list.h"

namespace engine::gl {

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture object for `image` (uploaded now if it is new), or 0 for an empty image.
  GLuint Get(const TextureImage& image, uint64_t frame);
  void Evict(uint64_t frame, uint64_t idleFrames);
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    GLuint texture = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine::gl
