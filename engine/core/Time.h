#pragma once
// Game clock. Deterministic: it only moves when the player loop steps a frame.
//   scaled   : deltaTime = unscaledDeltaTime * timeScale; time sums it (0 while paused)
//   unscaled : unscaledDeltaTime, unscaledTime, realtimeSinceStartup (the step's real dt)
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  // Same clocks as doubles, for code that compares long runs.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static std::int64_t frameCount();

  static float timeScale();
  // Negative or non-finite values are refused (logged) and keep the current scale.
  static void SetTimeScale(float scale);

  // Frames per second the windowed player aims at; -1 means "as fast as possible".
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Player loop only: starts a frame of `realDelta` seconds (negative or non-finite is taken
  // as 0) and increments frameCount.
  static void Advance(float realDelta);
  // Back to frame 0, time 0, scale 1, target frame rate -1.
  static void Reset();
};

}  // namespace engine
