#pragma once
// Internals of the tween library (include only from engine/tween sources): the timeline that
// value tweens and sequences share, and the list of running tweens.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// Tolerance of every time comparison (summed float steps land on the times they add up to).
inline constexpr double kTimeEpsilon = 1e-5;
inline constexpr double kInfinite = std::numeric_limits<double>::infinity();

class TweenCore {
 public:
  TweenCore();
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  virtual bool IsSequence() const { return false; }
  // Value tweens only: see Tween::From.
  virtual bool MakeFrom(bool relative) {
    (void)relative;
    return false;
  }

  // --- settings
  float delay = 0.f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  float period = 0.f;
  float amplitude = 1.f;
  EaseCurve easeCurve;
  bool unscaled = false;
  bool speedBased = false;
  bool autoKill = true;
  bool relative = false;
  float timeScale = 1.f;
  std::string stringId;
  bool hasIntId = false;
  std::int64_t intId = 0;
  // Kill-by-target keys (instance ids; 0 = none).
  std::int64_t targetId = 0;
  std::int64_t targetOwnerId = 0;
  // The tween lives only as long as every one of these objects.
  std::vector<Handle<Object>> guards;

  TweenCallback onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill, onRewind;

  // --- state
  bool killed = false;
  bool playing = true;
  bool started = false;  // start values read and OnStart run
  bool complete = false;
  bool nested = false;
  bool atStart = true;  // nothing rendered since the start (callbacks at 0 still due)
  std::int64_t createdFrame = 0;
  std::uint64_t generation = 0;  // bumped by every jump, so a running move sees it was overtaken
  double position = 0.0;         // on the tween's own timeline, delay included
  int completedLoops = 0;
  double duration = 0.0;        // one loop (a speed until start, for speed-based tweens)
  TweenCore* parent = nullptr;  // owning sequence while nested

  bool GuardsAlive() const;
  double TotalDuration() const;  // delay + all loops; infinite for endless loops
  TweenCore* Root();
  // Moves the playhead to `to` (either way). `inner`: callbacks of nested tweens and of the
  // sequence's timeline run; `own`: this tween's OnStart/OnStepComplete/OnComplete/OnUpdate.
  void MoveTo(double to, bool inner, bool own);
  // Back to the start values, playhead at 0, callbacks at 0 due again.
  virtual void ResetToStart();
  // Marks this (and nested) killed; runs OnKill of this one when `notify`.
  virtual void MarkKilled(bool notify);
  float EaseAt(float t) const;
  // Runs a callback; one that throws is logged and the tween goes on.
  static void Fire(const TweenCallback& cb);

  // Each loop's progress for a value tween; a sequence renders its timeline.
  virtual void RenderLoop(int loop, double from, double to, bool loopStart, bool inner) = 0;
  // Between two Restart loops: back to the loop's start values.
  virtual void RestartLoop() {}
  // Going backwards over a Restart loop boundary: to the loop's end values.
  virtual void JumpLoopToEnd() {}

 protected:
  // Reads the start values (once, when the delay is over).
  virtual void Startup() {}
  // Killed, or jumped elsewhere, since `gen` was read.
  bool Overtaken(std::uint64_t gen) const;

 private:
  struct LoopPos {
    int loop;
    double local;
    bool done;
  };
  LoopPos Map(double p) const;
  void MoveForward(double to, bool inner, bool own);
  void MoveBackward(double to, bool inner);
};

// The list of free-standing tweens.
class TweenManager {
 public:
  static void Add(const std::shared_ptr<TweenCore>& core);
  static void Update(float scaledDelta, float unscaledDelta, bool skipMadeThisFrame);
  static void Clear();
  // Every free-standing live tween, in the order they were made.
  static std::vector<std::shared_ptr<TweenCore>> Live();
  static bool Updating();
};

// Makes a free-standing tween of `core` and returns its handle.
Tween Register(const std::shared_ptr<TweenCore>& core);
// Kill-by-target key of a handle's object; false when the object is gone.
bool TargetKeys(const HandleBase& target, std::int64_t& id, std::int64_t& ownerId);

}  // namespace engine::detail
