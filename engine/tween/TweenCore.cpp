/*
 * Advances tweens by moving a playhead along one timeline made of the delay followed by all loops.
 * TweenManager::Update turns the frame's delta into a step per tween and calls MoveTo, which goes
 * forward or backward, cuts the way at loop borders and passes each piece to the virtual
 * RenderLoop. Map translates a playhead position into a loop and a time within it. Callbacks may
 * kill or reset the very tween that is moving, so each move remembers `generation` and gives up
 * once it has changed. Tweens made during an update wait in a second list until that update ends.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/tween/DOTween.h"

namespace engine::detail {
namespace {

// A move never runs more loop turns than this; beyond it the playhead jumps to the last one.
constexpr int kMaxLoopsPerMove = 1000;

// While `updating` is set nothing is added to or erased from `active`, so the index loop in Update
// stays valid whatever the callbacks do.
struct ManagerState {
  std::vector<std::shared_ptr<TweenCore>> active;
  std::vector<std::shared_ptr<TweenCore>> pending;  // made during an update
  bool updating = false;
  bool hooked = false;
};

ManagerState& State() {
  static ManagerState s;
  return s;
}

// A nested tween is moved by its sequence; left in the list it would be advanced twice per frame.
bool Dropped(const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; }

}  // namespace

TweenCore::TweenCore() : createdFrame(Time::frameCount()) {}

bool TweenCore::GuardsAlive() const {
  for (const Handle<Object>& g : guards) {
    if (!g) return false;
  }
  return true;
}

// Delay 0.5 with 3 loops of 2 s gives 6.5. Endless loops of zero length would never use up any
// time, so they end with the delay.
double TweenCore::TotalDuration() const {
  if (loops < 0) return duration > 0.0 ? kInfinite : delay;
  return delay + loops * std::max(0.0, duration);
}

TweenCore* TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return t;
}

float TweenCore::EaseAt(float t) const {
  if (easeCurve) {
    // Only the input is clamped: a curve may return values outside 0..1 to overshoot. NaN or
    // infinity becomes 0 so it can't reach the target.
    const float v = easeCurve(std::clamp(t, 0.f, 1.f));
    return std::isfinite(v) ? v : 0.f;
  }
  // An Unset ease is looked up on each call, so changing the default also affects tweens already
  // running.
  const Ease e = ease == Ease::Unset ? DOTween::defaultEaseType : ease;
  return EvaluateEase(e, t, overshoot, period, amplitude);
}

void TweenCore::Fire(const TweenCallback& cb) {
  if (!cb) return;
  TweenCallback call = cb;  // the callback may replace itself
  // An exception escaping from here would skip the reset of `updating` in TweenManager::Update,
  // and each later update would then be refused.
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string("tween callback threw: ") + e.what());
  } catch (...) {
    Log::Error("tween callback threw");
  }
}

bool TweenCore::Overtaken(std::uint64_t gen) const { return killed || generation != gen; }

// With delay 0.5, duration 2 and 3 loops, p = 5 gives q = 4.5, so loop 2 at 0.5. An inner border
// belongs to the next loop (p = 2.5 is loop 1 at 0), but the final end stays in the last loop with
// `done` set (p = 6.5 is loop 2 at 2).
TweenCore::LoopPos TweenCore::Map(double p) const {
  double q = std::max(0.0, p - delay);
  const int last = loops > 0 ? loops - 1 : 0;
  if (duration <= 0.0) return {last, 0.0, true};
  double c = std::floor((q + kTimeEpsilon) / duration);
  if (loops > 0 && c >= loops) return {last, duration, true};
  // Keeps the cast to int defined for endless loops and leaves room for the `loop + 1` in
  // MoveForward.
  c = std::min(c, static_cast<double>(INT_MAX - 1));
  const double local = std::clamp(q - c * duration, 0.0, duration);
  return {static_cast<int>(c), local, false};
}

void TweenCore::MoveTo(double to, bool inner, bool own) {
  if (killed) return;
  if (!(to >= 0.0)) to = 0.0;  // also NaN
  // `atStart` forces the forward path even for a step of zero, because the first render at time 0
  // is still due.
  if (atStart || to >= position) {
    MoveForward(to, inner, own);
  } else {
    MoveBackward(to, inner);
  }
}

// With duration 1 and 3 loops, going from 0.5 to 2.25 renders loop 0 from 0.5 to 1, loop 1 from 0
// to 1 and loop 2 from 0 to 0.25, with OnStepComplete after the first two.
void TweenCore::MoveForward(double to, bool inner, bool own) {
  const double from = position;
  position = to;
  if (to + kTimeEpsilon < delay) return;  // still waiting out the delay
  const std::uint64_t gen = generation;
  if (!started) {
    started = true;
    Startup();
    if (own) {
      Fire(onPlay);
      if (Overtaken(gen)) return;
      Fire(onStart);
      if (Overtaken(gen)) return;
    }
  }
  // The clamp has to follow Startup: a speed-based tween holds a speed in `duration` until then.
  position = std::min(to, TotalDuration());
  bool loopStart = atStart;
  // Map would report a zero-length tween as done at once, so the first move starts from an
  // explicit loop 0 and still renders.
  const LoopPos a = loopStart ? LoopPos{0, 0.0, false} : Map(from);
  const LoopPos b = Map(to);
  atStart = false;
  if (a.done && !loopStart) return;
  int loop = a.loop;
  double local = a.local;
  int turns = 0;
  while (true) {
    const bool last = loop >= b.loop;
    RenderLoop(loop, local, last ? b.local : duration, loopStart, inner);
    if (Overtaken(gen)) return;
    if (!last || b.done) {
      completedLoops = loop + 1;
      if (own) {
        Fire(onStepComplete);
        if (Overtaken(gen)) return;
      }
    }
    if (last) break;
    ++loop;
    local = 0.0;
    loopStart = true;
    // Loops jumped over here are neither rendered nor reported through OnStepComplete.
    if (++turns > kMaxLoopsPerMove) loop = b.loop;
    // A Yoyo loop begins at the value where the last one ended, so it needs no reset.
    if (loopType != LoopType::Yoyo) {
      RestartLoop();
      if (Overtaken(gen)) return;
    }
  }
  if (own) {
    Fire(onUpdate);
    if (Overtaken(gen)) return;
  }
  if (b.done) {
    // Set before OnComplete runs, so that a ResetToStart from that callback clears it again and
    // the auto-kill check in Update leaves the tween alive.
    complete = true;
    if (own) Fire(onComplete);
  }
}

// The mirror of MoveForward, but none of this tween's own callbacks run. With duration 1, going
// from 2.25 to 0.5 renders loop 2 from 0.25 to 0, loop 1 from 1 to 0 and loop 0 from 1 to 0.5.
void TweenCore::MoveBackward(double to, bool inner) {
  const double from = position;
  position = to;
  if (!started || from + kTimeEpsilon < delay) {
    if (to <= kTimeEpsilon) atStart = true;
    return;
  }
  complete = false;
  const std::uint64_t gen = generation;
  const LoopPos a = Map(from);
  const LoopPos b = to + kTimeEpsilon < delay ? LoopPos{0, 0.0, false} : Map(to);
  int turns = 0;
  for (int loop = a.loop;; --loop) {
    const double lf = loop == a.loop ? a.local : duration;
    const double lt = loop <= b.loop ? b.local : 0.0;
    RenderLoop(loop, lf, lt, false, inner);
    if (Overtaken(gen)) return;
    if (loop <= b.loop) break;
    // One above the goal, because the loop header's decrement still follows.
    if (++turns > kMaxLoopsPerMove) loop = b.loop + 1;
    if (loopType != LoopType::Yoyo) {
      JumpLoopToEnd();
      if (Overtaken(gen)) return;
    }
  }
  completedLoops = b.loop;
  if (b.loop == 0 && b.local <= kTimeEpsilon) atStart = true;
}

// `started` stays set, so the next run neither reads the start values again nor repeats OnStart.
// The new generation stops a move that is still on the stack.
void TweenCore::ResetToStart() {
  ++generation;
  position = 0.0;
  completedLoops = 0;
  complete = false;
  atStart = true;
}

// `killed` is set before OnKill runs, so a kill from inside that callback returns at once and
// OnKill runs only once.
void TweenCore::MarkKilled(bool notify) {
  if (killed) return;
  killed = true;
  ++generation;
  if (notify) Fire(onKill);
}

// --- manager

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
  ManagerState& s = State();
  if (!s.hooked) {
    // Registered with the first tween: the player advances tweens in its tween phase and a
    // fresh engine starts without any.
    s.hooked = true;
    // Clear leaves `hooked` set, so a reset doesn't register a second hook that would advance
    // tweens twice a frame.
    PlayerLoop::AddSystemHook(Phase::Tweens, [](float) { DOTween::Update(); });
    PlayerLoop::AddResetHandler([] { DOTween::Clear(); });
  }
  (s.updating ? s.pending : s.active).push_back(core);
}

bool TweenManager::Updating() { return State().updating; }

void TweenManager::Update(float scaledDelta, float unscaledDelta, bool skipMadeThisFrame) {
  ManagerState& s = State();
  if (s.updating) {
    Log::Warning("tween update called from inside a tween update; ignored");
    return;
  }
  s.updating = true;
  double global = DOTween::timeScale;
  if (!(global >= 0.0) || !std::isfinite(global)) global = 0.0;
  const std::int64_t frame = Time::frameCount();
  for (size_t i = 0; i < s.active.size(); ++i) {
    std::shared_ptr<TweenCore> t = s.active[i];  // keeps it alive through its callbacks
    if (Dropped(t)) continue;
    // Checked before the paused and complete tests, so those tweens are also killed when a guard
    // object goes.
    if (!t->GuardsAlive()) {
      t->MarkKilled(true);
      continue;
    }
    if (!t->playing || t->complete) continue;
    if (skipMadeThisFrame && t->createdFrame == frame) continue;
    double dt = static_cast<double>(t->unscaled ? unscaledDelta : scaledDelta) * global *
                static_cast<double>(t->timeScale);
    // A negative or NaN step counts as 0, so an update never plays a tween backwards.
    if (!(dt >= 0.0) || !std::isfinite(dt)) dt = 0.0;
    t->MoveTo(t->position + dt, true, true);
    if (t->complete && t->autoKill && !t->killed) t->MarkKilled(true);
  }
  s.updating = false;
  std::erase_if(s.active, Dropped);
  // Appended after the sweep, which keeps creation order and gives these tweens their first step
  // in the next update. Some may have been killed or nested meanwhile.
  for (auto& t : s.pending) {
    if (!Dropped(t)) s.active.push_back(std::move(t));
  }
  s.pending.clear();
}

// Runs no OnKill. During an update the lists must stay, as Update is walking them; the killed
// entries are dropped when it finishes.
void TweenManager::Clear() {
  ManagerState& s = State();
  for (auto& t : s.active) t->MarkKilled(false);
  for (auto& t : s.pending) t->MarkKilled(false);
  if (!s.updating) {
    s.active.clear();
    s.pending.clear();
  }
}

// Returns a copy that shares ownership, so a caller can kill or add tweens while walking it.
std::vector<std::shared_ptr<TweenCore>> TweenManager::Live() {
  ManagerState& s = State();
  std::vector<std::shared_ptr<TweenCore>> out;
  out.reserve(s.active.size() + s.pending.size());
  for (const auto& t : s.active) {
    if (!Dropped(t)) out.push_back(t);
  }
  for (const auto& t : s.pending) {
    if (!Dropped(t)) out.push_back(t);
  }
  return out;
}

// The handle holds only a weak reference; the manager's list is what keeps the tween alive.
Tween Register(const std::shared_ptr<TweenCore>& core) {
  TweenManager::Add(core);
  return TweenAccess::Make(core);
}

// On false both outputs are left untouched. `ownerId` is 0 unless the object is a component with a
// game object.
bool TargetKeys(const HandleBase& target, std::int64_t& id, std::int64_t& ownerId) {
  Object* o = target.GetObject();
  if (!o) return false;
  id = o->GetInstanceID();
  ownerId = 0;
  if (auto* c = dynamic_cast<Component*>(o)) {
    if (GameObject* go = c->gameObject()) ownerId = go->GetInstanceID();
  }
  return true;
}

}  // namespace engine::detail
