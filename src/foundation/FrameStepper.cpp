/*
 * Turns elapsed time into steps of a frame index, at most one step a tick.
 */
#include "foundation/FrameStepper.h"

namespace game {

std::optional<int> FrameStepper::Tick(float frameTime, int frameCount) {
  if (!IsPlaying || frameCount <= 0) return std::nullopt;
  mDelta += frameTime;
  if (!(FPS > 0.f) || mDelta <= 1.f / FPS) return std::nullopt;
  // The remainder is dropped: at 15 FPS a tick of 0.2 s moves on one frame, not three.
  mDelta = 0.f;
  mCurFrame += Foward ? 1 : -1;
  if (mCurFrame >= frameCount) {
    if (!Loop) {
      // Stays on the last frame.
      mCurFrame = frameCount - 1;
      IsPlaying = false;
      return std::nullopt;
    }
    mCurFrame = 0;
  } else if (mCurFrame < 0) {
    if (!Loop) {
      mCurFrame = 0;
      IsPlaying = false;
      return std::nullopt;
    }
    mCurFrame = frameCount - 1;
  }
  return mCurFrame;
}

}  // namespace game
