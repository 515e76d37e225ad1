#pragma once
// Tweens: values driven over time by the tween phase of the player loop.
//
//   engine::DOMove(transform, {0, 3, 0}, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([] {...});
//   engine::Sequence s = engine::DOTween::Sequence();
//   s.Append(engine::DOScale(icon, 1.2f, 0.1f)).Join(engine::DOFade(image, 1.f, 0.1f))
//    .AppendInterval(0.5f).AppendCallback([] {...}).SetLoops(-1, engine::LoopType::Yoyo);
//
// A Tween is a small handle to a tween owned by the library. It tests false once the tween is
// killed (killed by hand, by its target's destruction, or completed with auto-kill on, the
// default); every call on such a handle does nothing and the queries return 0 / false.
//
// Timing (deterministic under the fixed step):
//   - A tween starts at the moment it is made. It is first advanced in the next frame's tween
//     phase: a tween made during frame N (or between frames N and N+1) moves by frame N+1's
//     delta first. So a callback at time t fires in the first frame whose clock has passed
//     (creation time + t), and never earlier.
//   - Scaled tweens follow Time::deltaTime() (0 while the time scale is 0, double at 2);
//     SetUpdate(true) makes a tween follow Time::unscaledDeltaTime() instead.
//   - DOTween::timeScale and the tween's own SetTimeScale multiply either delta.
//   - Times are compared with a tolerance of 10 microseconds, so summed float frame steps land on
//     the times they add up to.
// Values are read when the tween starts (after its delay), not when it is made.
//
// Targets: every shortcut (DOMove, DOFade, ...) ties its tween to the target's handle. Once the
// target is destroyed a free-standing tween is killed before it touches it (OnKill runs, no
// OnComplete); a tween inside a sequence just stops writing and the sequence goes on.
// DOTween::To tweens can be tied the same way with SetTarget (also makes DOKill find them) or
// SetLink (lifetime only).
//
// Tweens inside a sequence are controlled through the sequence: Play/Pause/Kill/... on a nested
// tween's own handle log a warning and do nothing. Callbacks may make, kill or control any tween,
// the running one included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

enum class LoopType {
  Restart,      // each loop starts again from the start values
  Yoyo,         // every second loop plays backwards
  Incremental,  // each loop goes on from where the previous one ended (value tweens only)
};

enum class RotateMode {
  Fast,           // shortest way to the end rotation (never more than 180 degrees)
  FastBeyond360,  // interpolates the Euler angles: (0, 0, 720) turns twice
  WorldAxisAdd,   // adds the given Euler rotation about the world axes
  LocalAxisAdd,   // adds the given Euler rotation about the object's own axes
};

using TweenCallback = std::function<void()>;
using EaseCurve = std::function<float(float)>;

class Tween {
 public:
  Tween() = default;

  explicit operator bool() const { return IsActive(); }
  // Not killed.
  bool IsActive() const;
  // Active, not paused, not complete (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Part of a sequence.
  bool IsNested() const;
  // One loop's length in seconds without the delay; with includeLoops all loops
  // (-1 for endless loops).
  float Duration(bool includeLoops = true) const;
  // Time played since the start, delay not included; with includeLoops false, within the
  // current loop.
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;
  friend bool operator==(const Tween& a, const Tween& b);

  // --- settings (chainable). Timing settings are read when the tween starts: change them
  // before its first update.
  Tween& SetEase(Ease ease);
  // `overshoot`: how far the Back curves swing past the ends (default 1.70158); for the
  // Elastic curves it is taken as the amplitude (default 1).
  Tween& SetEase(Ease ease, float overshoot);
  Tween& SetEase(Ease ease, float amplitude, float period);
  // A curve of your own: progress 0..1 -> eased progress (0 -> 0 and 1 -> 1 expected).
  Tween& SetEase(EaseCurve curve);
  Tween& SetDelay(float seconds);
  // loops: -1 for endless (not inside a sequence), 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: unscaled time (goes on while the time scale is 0).
  Tween& SetUpdate(bool ignoreTimeScale);
  // The duration given is a speed in units per second (degrees for rotations); the real duration
  // is worked out from the distance when the tween starts. Free-standing tweens only.
  Tween& SetSpeedBased(bool speedBased = true);
  // true (default): killed once complete.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetTimeScale(float scale);
  Tween& SetId(std::string id);
  Tween& SetId(std::int64_t id);
  // Ties the tween to a scene object: DOKill(target) and DOTween::Kill(target) find it, and it
  // stops once the object is destroyed. A component target also matches its game object.
  Tween& SetTarget(const detail::HandleBase& target);
  // Stops the tween once `object` is destroyed, without making it the target.
  Tween& SetLink(const detail::HandleBase& object);
  // Value tweens: the given end value becomes the start. The target jumps there now and the
  // tween runs to the value it had (relative: from current + given).
  Tween& From(bool relative = false);

  Tween& OnStart(TweenCallback cb);         // once, when the delay is over
  Tween& OnPlay(TweenCallback cb);          // on start and on every resume after a pause
  Tween& OnPause(TweenCallback cb);         // when paused by hand
  Tween& OnUpdate(TweenCallback cb);        // every update that moved it
  Tween& OnStepComplete(TweenCallback cb);  // at the end of every loop
  Tween& OnComplete(TweenCallback cb);      // at the end of the last loop
  Tween& OnKill(TweenCallback cb);          // when killed, for whatever reason
  Tween& OnRewind(TweenCallback cb);        // on Rewind and Restart

  // --- control (free-standing tweens)
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start values and playing again (OnStart does not run again).
  void Restart(bool includeDelay = true);
  // Back to the start values and paused.
  void Rewind(bool includeDelay = true);
  // Jumps to the end (endless loops: does nothing). OnComplete runs; with withCallbacks a
  // sequence also runs the callbacks and nested callbacks it jumps over.
  void Complete(bool withCallbacks = false);
  // Kills the tween; with complete, completes it first.
  void Kill(bool complete = false);
  // Jumps to `seconds` from the start (delay excluded, loops included) without callbacks.
  void Goto(float seconds, bool andPlay = false);

 protected:
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> Lock() const;

  std::weak_ptr<detail::TweenCore> core_;

  friend class Sequence;
  friend class DOTween;
  friend struct TweenAccess;
};

// Library-internal access to a handle's tween.
struct TweenAccess {
  static std::shared_ptr<detail::TweenCore> Core(const Tween& t) { return t.Lock(); }
  static Tween Make(const std::shared_ptr<detail::TweenCore>& core) { return Tween(core); }
};

}  // namespace engine
