#pragma once
// Frame stepping of a sprite frame animation (FrameAnimation without its image).
#include <optional>

namespace game {

struct FrameStepper {
  int mCurFrame = 0;
  float mDelta = 0.f;
  float FPS = 15.f;
  bool IsPlaying = false;
  bool Foward = true;
  bool Loop = false;

  // One frame over `frameCount` frames: the frame to show now, if any.
  std::optional<int> Tick(float frameTime, int frameCount);

  void Play() { IsPlaying = Foward = true; }
  void PlayReverse() {
    IsPlaying = true;
    Foward = false;
  }
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  // Frame 0, stopped (the caller shows frame 0).
  void Stop() {
    mCurFrame = 0;
    IsPlaying = false;
  }
  // Frame 0, playing forward (the caller shows frame 0).
  void Rewind() {
    mCurFrame = 0;
    Play();
  }
};

}  // namespace game
