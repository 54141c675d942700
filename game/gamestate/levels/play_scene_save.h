#pragma once

namespace engine {
class Scene;
}
namespace frostpick {

// Saves the game of a play scene now, through every save controller in it that is wired (the autosave
// waits for nothing). The records commit with the frame, together with whatever else it writes: a
// level's end and the play it took are never split by a crash.
void SavePlayScene(engine::Scene& scene);

}  // namespace frostpick
