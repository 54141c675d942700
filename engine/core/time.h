#pragma once

namespace engine {

// The world's clocks. Game time is scaled by timeScale; real time is not.
struct TimeState {
  float deltaTime = 0;          // scaled, clamped to maximumDeltaTime; fixedDeltaTime inside FixedUpdate
  float unscaledDeltaTime = 0;  // real seconds since the last frame
  double time = 0;              // game seconds since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double timeSinceLevelLoad = 0;
  double fixedTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.3333333f;
  float timeScale = 1;
  int frameCount = 0;
  bool inFixedStep = false;
};

// Static view of the current world's clocks.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeSinceLevelLoad();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int frameCount();
};

}  // namespace engine
