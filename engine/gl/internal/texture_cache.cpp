/*
 * Uploads an image to GL on the first request for its id and returns that same texture on later
 * requests without looking at the pixels again. Each accepted request stamps the entry with the
 * frame number, and eviction compares that stamp with the current frame.
 */
#include "engine/gl/internal/texture_cache.h"

namespace engine::gl {

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.texture);
}

GLuint TextureCache::Get(const TextureImage& image, uint64_t frame) {
  // Rejected before the map lookup, so a bad image leaves no entry behind.
  if (image.id == 0 || image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return 0;
  Entry& e = entries_[image.id];
  e.lastUsed = frame;
  if (e.texture) return e.texture;
  glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  ++uploads_;
  return e.texture;
}

void TextureCache::Evict(uint64_t frame, uint64_t idleFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The difference is unsigned, so `frame` must not be behind the stamp. With idleFrames 300, an
    // entry last used in frame 10 survives frame 310 and goes in frame 311.
    if (frame - it->second.lastUsed > idleFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
