#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/audio_clip.h"

namespace engine {

// Clips by name, so content files can give an AudioSource its sound ("clipName": "Pick"). A clip
// made by code is registered under its name at start-up; any other name is read once from
// <content>/audio/<name>.wav (see SetContentDirectory) and kept. Names are plain file names (letters,
// digits, space, '_', '-', '.'; no path): anything else is refused, so content cannot point the
// loader outside the audio folder. Process-wide; clips live until Clear or their last holder.
class AudioClipLibrary {
 public:
  // Adds or replaces the clip under `name`. Refused (logged, false) for a name that is not plain or no clip.
  static bool Register(std::string name, std::shared_ptr<const AudioClip> clip);
  // The registered or loaded clip. A refused name or a missing or bad file is logged as an error and
  // gives nullptr; failures are not kept, so a fixed file is picked up by the next request.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  static bool Has(std::string_view name);  // registered or loaded already (no file access)
  static std::vector<std::string> Names();  // registered and loaded so far
  // Forgets every clip (tests, tools).
  static void Clear();
};

}  // namespace engine
