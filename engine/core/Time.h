#pragma once
// Game clock. Deterministic: it only moves when the player loop steps a frame.
//   scaled   : deltaTime = unscaledDeltaTime * timeScale; time sums it (0 while paused)
//   unscaled : unscaledDeltaTime, unscaledTime, realtimeSinceStartup (the step's real dt)
//   fixed    : physics steps of fixedDeltaTime seconds of scaled time, as many in a frame as the
//              scaled time passed allows (at most maximumDeltaTime of it); none while the time
//              scale is 0. Inside a step, deltaTime() is fixedDeltaTime.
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

  // Seconds of scaled time per physics step (default 0.02); values not above 0 are refused.
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Scaled time one frame may hand to physics steps (default 1/3 s).
  static float maximumDeltaTime();
  // Scaled time at the start of the current physics step.
  static float fixedTime();
  static bool inFixedTimeStep();

  static float timeScale();
  // Negative or non-finite values are refused (logged) and keep the current scale.
  static void SetTimeScale(float scale);

  // Frames per second the windowed player aims at; -1 means "as fast as possible".
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Player loop only: starts a frame of `realDelta` seconds (negative or non-finite is taken
  // as 0) and increments frameCount.
  static void Advance(float realDelta);
  // Player loop only: starts the next physics step that the frame owes (true), or ends the
  // frame's steps (false). EndFixedStep closes a step that began.
  static bool BeginFixedStep();
  static void EndFixedStep();
  // Back to frame 0, time 0, scale 1, target frame rate -1.
  static void Reset();
};

}  // namespace engine
