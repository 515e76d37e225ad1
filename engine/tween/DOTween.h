#pragma once
// Entry points and global controls of the tween library.
//
// The first tween made registers DOTween::Update() on the player loop's Phase::Tweens and
// DOTween::Clear() as a reset handler, so PlayerLoop::Step drives every tween and
// PlayerLoop::Reset drops them. Tools without a player loop can drive the library with
// DOTween::ManualUpdate(scaledDelta, unscaledDelta).
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class DOTween {
 public:
  // Ease of tweens that set none (sequences use Linear). OutQuad unless changed.
  static Ease defaultEaseType;
  // Multiplies every tween's delta (scaled and unscaled). Negative counts as 0.
  static float timeScale;

  // Generic value tweens: `getter` is read once when the tween starts, `setter` gets every new
  // value. Tie them to an object with SetTarget/SetLink when the functions reach into one.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration);
  // Shortest-way rotation between quaternions.
  static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                  Quaternion end, float duration);
  // Only the alpha of a colour.
  static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                       float endAlpha, float duration);
  // A float from `from` to `to` handed to `onValue`, with nothing to read.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  // `cb` after `delay` seconds; unscaled time unless ignoreTimeScale is false.
  static Tween DelayedCall(float delay, TweenCallback cb, bool ignoreTimeScale = true);
  static engine::Sequence Sequence();

  // Controls by target (a component target also matches its game object) or by id.
  // Each returns how many free-standing tweens it reached.
  static int Kill(const detail::HandleBase& target, bool complete = false);
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(std::int64_t id, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const detail::HandleBase& target, bool withCallbacks = false);
  static int Complete(std::string_view id, bool withCallbacks = false);
  static int CompleteAll(bool withCallbacks = false);
  static int Pause(const detail::HandleBase& target);
  static int Pause(std::string_view id);
  static int PauseAll();
  static int Play(const detail::HandleBase& target);
  static int Play(std::string_view id);
  static int PlayAll();
  static int Restart(const detail::HandleBase& target, bool includeDelay = true);
  static int Restart(std::string_view id, bool includeDelay = true);
  // A live free-standing tween has this target / id (playing ones only when alsoPaused is false).
  static bool IsTweening(const detail::HandleBase& target, bool alsoPaused = false);
  static bool IsTweening(std::string_view id, bool alsoPaused = false);
  static int TotalActiveTweens();
  static int TotalPlayingTweens();

  // The player's tween phase: advances every tween by this frame's Time deltas. Tweens made
  // during the current frame wait for the next one.
  static void Update();
  // Advances every tween by the given deltas (tweens made before the call all move).
  static void ManualUpdate(float scaledDelta, float unscaledDelta);
  // Drops every tween without callbacks and restores the defaults (tests, scene resets).
  static void Clear();
};

}  // namespace engine
