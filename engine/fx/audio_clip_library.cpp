/*
 * Keeps one map of clips by name for the whole process, shared by the methods here. Get answers
 * from the map first, so a registered clip wins over a file of the same name; otherwise it checks
 * the name, loads the file and stores the clip for the next call. The map owns only a share of a
 * clip, so holders keep theirs after Clear or a replacing Register.
 */
#include "engine/fx/audio_clip_library.h"

#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/data/content_directory.h"

namespace engine {
namespace {

// The function-local static is built on first use, so static initialisers elsewhere can register
// clips. std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

bool AudioClipLibrary::Register(std::string name, std::shared_ptr<const AudioClip> clip) {
  if (!IsPlainContentName(name) || !clip) {
    Log::Error("AudioClipLibrary: can't register " +
               (clip ? "a clip under '" + name + "': use a plain name" : "no clip under '" + name + "'"));
    return false;
  }
  Clips()[std::move(name)] = std::move(clip);
  return true;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
  auto& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  const std::filesystem::path folder = ContentDirectory() / "audio";
  if (!IsPlainContentName(name)) {
    Log::Error("Audio clip name '" + std::string(name) + "' refused: use a plain file name from " + folder.string());
    return nullptr;
  }
  const std::filesystem::path file = folder / (std::string(name) + ".wav");
  std::error_code ec;
  // The error_code overload does not throw; a failed check counts as no file.
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("No audio clip named '" + std::string(name) + "': it is not registered and " + file.string() +
               " does not exist");
    return nullptr;
  }
  std::shared_ptr<const AudioClip> clip = AudioClip::LoadWav(file.string());  // logs its own faults
  if (clip) clips.emplace(std::string(name), clip);
  return clip;
}

bool AudioClipLibrary::Has(std::string_view name) { return Clips().find(name) != Clips().end(); }

std::vector<std::string> AudioClipLibrary::Names() {
  std::vector<std::string> out;
  for (const auto& entry : Clips()) out.push_back(entry.first);
  return out;
}

void AudioClipLibrary::Clear() { Clips().clear(); }

}  // namespace engine
