/*
 * Implements the handle through which user code sets up and controls a tween. The handle holds
 * only a weak reference: each call locks the core first, and if the tween is gone it does nothing
 * or returns a neutral value. Settings are stored in the core for its later moves, while the
 * control methods also change its position and play state. Controls refuse nested tweens, because
 * their sequence decides where they stand.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

using detail::TweenCore;

// Keeps NaN and infinity out of the core, where they would spread into every later time
// calculation.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Free-standing and alive; a nested tween is driven by its sequence.
bool Controllable(const std::shared_ptr<TweenCore>& t, const char* what) {
  if (!t) return false;
  if (t->nested) {
    Log::Warning(std::string("tween: ") + what + " on a tween inside a sequence is ignored");
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<TweenCore> Tween::Lock() const {
  std::shared_ptr<TweenCore> t = core_.lock();
  // A killed core can still be held by someone, so the flag counts as well as the pointer. The
  // returned reference keeps the core alive for the rest of the caller's method, even if a
  // callback kills the tween.
  return t && !t->killed ? t : nullptr;
}

bool Tween::IsActive() const { return Lock() != nullptr; }

bool Tween::IsPlaying() const {
  auto t = Lock();
  if (!t) return false;
  const TweenCore* root = t->Root();
  // A nested tween's own flag is set when it is added, so the root must be asked whether time is
  // really passing.
  return t->playing && !t->complete && root->playing && !root->complete;
}

bool Tween::IsComplete() const {
  auto t = Lock();
  return t && t->complete;
}

bool Tween::IsNested() const {
  auto t = Lock();
  return t && t->nested;
}

float Tween::Duration(bool includeLoops) const {
  auto t = Lock();
  if (!t) return 0.f;
  if (!includeLoops) return static_cast<float>(t->duration);
  // -1 stands for endless. Otherwise a 2 s tween with 3 loops gives 6, or 2 without loops; the
  // delay is not counted.
  if (t->loops < 0) return -1.f;
  return static_cast<float>(t->duration * t->loops);
}

float Tween::Elapsed(bool includeLoops) const {
  auto t = Lock();
  if (!t) return 0.f;
  // position includes the delay, so the result stays 0 until the delay is over.
  double e = std::max(0.0, t->position - t->delay);
  if (!includeLoops && t->duration > 0.0) {
    // Without this a finished tween would report 0, since its end falls exactly on a loop border.
    if (t->complete) return static_cast<float>(t->duration);
    // Time within the current loop: e = 5 with a duration of 2 gives 5 - 2 * 2 = 1. The epsilon
    // counts a time just short of a border as the next loop, which can leave e slightly negative,
    // hence the clamp after it.
    e -= std::floor((e + detail::kTimeEpsilon) / t->duration) * t->duration;
    e = std::max(0.0, e);
  }
  return static_cast<float>(e);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  auto t = Lock();
  if (!t) return 0.f;
  const double d = includeLoops ? (t->loops < 0 ? 0.0 : t->duration * t->loops) : t->duration;
  // Covers tweens without length and endless ones, whose total was set to 0 above, and avoids
  // dividing by zero.
  if (d <= 0.0) return t->complete ? 1.f : 0.f;
  return static_cast<float>(std::clamp(Elapsed(includeLoops) / d, 0.0, 1.0));
}

float Tween::Delay() const {
  auto t = Lock();
  return t ? t->delay : 0.f;
}

int Tween::Loops() const {
  auto t = Lock();
  return t ? t->loops : 0;
}

int Tween::CompletedLoops() const {
  auto t = Lock();
  return t ? t->completedLoops : 0;
}

bool operator==(const Tween& a, const Tween& b) {
  // Compares ownership instead of locked pointers, so two handles to one tween stay equal after it
  // is gone, and handles to different dead tweens stay different.
  return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
}

// --- settings

Tween& Tween::SetEase(Ease ease) {
  if (auto t = Lock()) {
    t->ease = ease;
    // Cleared so that a custom curve set earlier does not stay in force over the named ease.
    t->easeCurve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto t = Lock()) {
    t->ease = ease;
    t->overshoot = Finite(overshoot, kDefaultOvershoot);
    // One number serves both families: the Back curves read it as overshoot, the Elastic ones as
    // amplitude. Only the fallbacks differ.
    t->amplitude = Finite(overshoot, 1.f);
    t->easeCurve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  if (auto t = Lock()) {
    t->ease = ease;
    t->amplitude = Finite(amplitude, 1.f);
    // 0 makes EvaluateEase use the curve's own default period.
    t->period = std::max(0.f, Finite(period, 0.f));
    t->easeCurve = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
  if (auto t = Lock()) t->easeCurve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto t = Lock()) {
    // Elapsed time is position minus delay, so a change in mid-play would make the progress jump.
    if (t->started) {
      Log::Warning("tween: SetDelay after the tween started is ignored");
    } else {
      t->delay = std::max(0.f, Finite(seconds, 0.f));
    }
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto t = Lock()) {
    if (loops < 0 && t->nested) {
      Log::Warning("tween: endless loops inside a sequence; playing one loop");
      loops = 1;
    }
    // Every negative count is stored as -1 and 0 becomes 1, so a tween plays at least one loop.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (auto t = Lock()) t->unscaled = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (auto t = Lock()) {
    if (t->IsSequence() || t->nested || t->started) {
      Log::Warning("tween: SetSpeedBased works only on a free-standing tween before it starts");
    } else {
      t->speedBased = speedBased;
    }
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto t = Lock()) t->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto t = Lock()) {
    if (!t->started) t->relative = relative;
  }
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // Negative scales become 0, which holds the tween still instead of running it backwards.
  if (auto t = Lock()) t->timeScale = std::max(0.f, Finite(scale, 1.f));
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto t = Lock()) t->stringId = std::move(id);
  return *this;
}

Tween& Tween::SetId(std::int64_t id) {
  if (auto t = Lock()) {
    t->intId = id;
    // Needed because every integer, 0 included, is a valid id.
    t->hasIntId = true;
  }
  return *this;
}

Tween& Tween::SetTarget(const detail::HandleBase& target) {
  if (auto t = Lock()) {
    std::int64_t id = 0;
    std::int64_t owner = 0;
    if (!detail::TargetKeys(target, id, owner)) {
      Log::Warning("tween: SetTarget with an object that is gone; the tween stops");
    }
    t->targetId = id;
    t->targetOwnerId = owner;
    // Guards add up: a second SetTarget replaces the ids, but the earlier object stays in the
    // list.
    t->guards.emplace_back(target.GetObject());
  }
  return *this;
}

Tween& Tween::SetLink(const detail::HandleBase& object) {
  if (auto t = Lock()) {
    if (!object.GetObject()) Log::Warning("tween: SetLink with an object that is gone");
    // Adds a guard only; the target ids stay as they are.
    t->guards.emplace_back(object.GetObject());
  }
  return *this;
}

Tween& Tween::From(bool relative) {
  if (auto t = Lock()) {
    if (!t->MakeFrom(relative)) {
      Log::Warning("tween: From needs a value tween that has not started");
    }
  }
  return *this;
}

Tween& Tween::OnStart(TweenCallback cb) {
  // One callback is kept per event, here and in the setters below: a second call replaces the
  // first.
  if (auto t = Lock()) t->onStart = std::move(cb);
  return *this;
}
Tween& Tween::OnPlay(TweenCallback cb) {
  if (auto t = Lock()) t->onPlay = std::move(cb);
  return *this;
}
Tween& Tween::OnPause(TweenCallback cb) {
  if (auto t = Lock()) t->onPause = std::move(cb);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
  if (auto t = Lock()) t->onUpdate = std::move(cb);
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
  if (auto t = Lock()) t->onStepComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
  if (auto t = Lock()) t->onComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
  if (auto t = Lock()) t->onKill = std::move(cb);
  return *this;
}
Tween& Tween::OnRewind(TweenCallback cb) {
  if (auto t = Lock()) t->onRewind = std::move(cb);
  return *this;
}

// --- control

void Tween::Play() {
  auto t = Lock();
  // A completed tween is not replayed by Play; it needs Restart, or Rewind first.
  if (!Controllable(t, "Play") || t->complete || t->playing) return;
  t->playing = true;
  // A tween that has not started yet is only marked as playing, and onPlay does not fire here.
  if (t->started) TweenCore::Fire(t->onPlay);
}

void Tween::Pause() {
  auto t = Lock();
  if (!Controllable(t, "Pause") || !t->playing) return;
  // Cleared before the callback, so a Pause made inside it returns at once instead of recursing.
  t->playing = false;
  TweenCore::Fire(t->onPause);
}

void Tween::TogglePause() {
  auto t = Lock();
  if (!Controllable(t, "TogglePause")) return;
  if (t->playing) {
    Pause();
  } else {
    Play();
  }
}

void Tween::Restart(bool includeDelay) {
  auto t = Lock();
  if (!Controllable(t, "Restart")) return;
  t->ResetToStart();
  // Skips the wait: with a delay of 2 the position becomes 2, which is elapsed time 0.
  if (!includeDelay) t->position = t->delay;
  t->playing = true;
  // Restarted during a frame: moves from the next frame on, like a new tween.
  t->createdFrame = Time::frameCount();
  // Fired last, so a Pause or Kill made in the callback is not overwritten.
  TweenCore::Fire(t->onRewind);
}

void Tween::Rewind(bool includeDelay) {
  auto t = Lock();
  if (!Controllable(t, "Rewind")) return;
  t->ResetToStart();
  if (!includeDelay) t->position = t->delay;
  // Unlike Restart, leaves the tween stopped until Play is called.
  t->playing = false;
  TweenCore::Fire(t->onRewind);
}

void Tween::Complete(bool withCallbacks) {
  auto t = Lock();
  if (!Controllable(t, "Complete")) return;
  if (t->loops < 0) {
    Log::Warning("tween: Complete on endless loops is ignored");
    return;
  }
  if (t->complete) return;
  ++t->generation;  // a move of this tween that is running now stops after its callback
  t->MoveTo(detail::kInfinite, withCallbacks, true);
  // Tested again because a callback during the move may have restarted the tween, which must then
  // live on.
  if (t->complete && t->autoKill) t->MarkKilled(true);
}

void Tween::Kill(bool complete) {
  auto t = Lock();
  if (!Controllable(t, "Kill")) return;
  // This may already kill an autoKill tween. With endless loops it only warns, and the tween is
  // then killed where it stands.
  if (complete) Complete();
  t->MarkKilled(true);
}

void Tween::Goto(float seconds, bool andPlay) {
  auto t = Lock();
  if (!Controllable(t, "Goto")) return;
  ++t->generation;
  // Seconds count from the end of the delay: Goto(2) with a delay of 1 moves to position 3.
  // Negative and non-finite times go to 0.
  t->MoveTo(t->delay + std::max(0.0, static_cast<double>(Finite(seconds, 0.f))), false, false);
  // A jump to the end leaves nothing to play, so `playing` stays off whatever the caller asked.
  t->playing = andPlay && !t->complete;
  if (andPlay) t->createdFrame = Time::frameCount();
  if (t->complete && t->autoKill) t->MarkKilled(true);
}

}  // namespace engine
