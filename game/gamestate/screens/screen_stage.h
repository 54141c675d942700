#pragma once
#include <string>

namespace engine {
class World;
}

namespace frostpick {

// A run brought to one screen a few frames in, the way a player reaches it, so that screen
// can be looked at and taken as a picture at any window size. The in-level screens play level 1 from
// the main menu (or the --scene given); a building's menu finishes that building (and opens up the
// others) and puts the avatar at its door, where the menu shows as it does in play; welcome-back
// finishes the fridge and shows the panel for an hour away. Waits for each step's scene rather than
// counting frames, so a slow load changes nothing.
class ScreenStage {
 public:
  ScreenStage(engine::World& world, std::string screen);
  ~ScreenStage();
  ScreenStage(const ScreenStage&) = delete;
  ScreenStage& operator=(const ScreenStage&) = delete;

  // Whether the screen is up (the rest of the run just shows it).
  bool Done() const { return step_ == Step::Done; }

 private:
  enum class Step { ToLevel, WaitForLevel, Open, Settle, Done };
  void Advance();
  bool OpenScreen();

  engine::World& world_;
  std::string screen_;
  Step step_ = Step::ToLevel;
  int wait_ = 0;  // frames left before the next step
  int hook_ = 0;
};

}  // namespace frostpick
