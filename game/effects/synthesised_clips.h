#pragma once
#include <memory>
#include <string_view>

#include "engine/fx/audio_clip.h"

namespace frostpick {

// The game's few sounds, made by code rather than shipped as files, and registered with
// engine::AudioClipLibrary under these names so scene files can name them ("clipName": "ice-hit"):
//   "ice-hit"  — a short bright crack with a falling ring (a pickaxe strike on ice), 0.18 s
//   "pickup"   — a quick rising two-note blip, 0.12 s
//   "build"    — a soft low thud, 0.15 s
//   "complete" — a three-note rising chime, 0.6 s
//   "music"    — the quiet music loop, 9.6 s (SynthesiseMusicLoop)
// Mono, 22 050 Hz. Registering again replaces the clips with identical ones; call before the first
// scene that names them loads.
void RegisterSynthesisedClips();

// The named clip made anew (nullptr for an unknown name); the library's copy is shared instead.
std::shared_ptr<engine::AudioClip> SynthesiseClip(std::string_view name);

}  // namespace frostpick
