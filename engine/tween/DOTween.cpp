/*
 * Creates tweens and applies bulk commands to those the TweenManager holds. The creating calls
 * wrap getters and setters in a Tweener, or build a SequenceCore, hand it to the manager and
 * return a handle. The bulk calls go the other way: they walk the manager's live list, pick tweens
 * by target, text id or integer id, and run one operation on each match through a fresh handle.
 * Time moves on only through Update or ManualUpdate, which pass the deltas to the manager.
 */
#include "engine/tween/DOTween.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Clear assigns these same two starting values again, so a changed default has to be changed there
// as well.
Ease DOTween::defaultEaseType = Ease::OutQuad;
float DOTween::timeScale = 1.f;

namespace {

using detail::TweenCore;
using detail::TweenManager;

// Shared end of the To overloads, ToAlpha and Float. Callers name T explicitly because it cannot
// be deduced from a lambda that still has to convert to std::function. Without both functions it
// logs and returns an empty handle.
template <class T>
Tween MakeTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  if (!getter || !setter) {
    Log::Warning("tween: DOTween::To needs a getter and a setter");
    return {};
  }
  return detail::Register(
      std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), end, duration));
}

// A tween matches through its target or its target's owner. The zero test keeps an id of 0 from
// matching tweens whose own keys are 0.
bool Matches(const TweenCore& t, std::int64_t id) {
  return id != 0 && (t.targetId == id || t.targetOwnerId == id);
}

// Runs `op` on every free-standing tween that `match` accepts; returns how many.
template <class Match, class Op>
int ForEach(Match match, Op op) {
  int n = 0;
  for (const auto& t : TweenManager::Live()) {
    // Killed tweens can still be in the list and are passed over. The count covers tweens the
    // operation was run on, whether or not it changed them: pausing an already paused tween still
    // adds 1.
    if (t->killed || !match(*t)) continue;
    op(TweenAccess::Make(t));
    ++n;
  }
  return n;
}

template <class Op>
int ForTarget(const detail::HandleBase& target, Op op) {
  std::int64_t id = 0;
  std::int64_t owner = 0;
  if (!detail::TargetKeys(target, id, owner)) return 0;
  return ForEach([id](const TweenCore& t) { return Matches(t, id); }, op);
}

// An empty id selects nothing; otherwise it would match each tween whose stringId is empty.
template <class Op>
int ForId(std::string_view id, Op op) {
  if (id.empty()) return 0;
  return ForEach([id](const TweenCore& t) { return t.stringId == id; }, op);
}

}  // namespace

namespace detail {
// With "Fade" as what, the log reads "tween: Fade on an object that is gone".
void WarnNoTweenTarget(const char* what) {
  Log::Warning(std::string("tween: ") + what + " on an object that is gone");
}
}  // namespace detail

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
  return MakeTweener<float>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                  float duration) {
  return MakeTweener<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                  float duration) {
  return MakeTweener<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                  float duration) {
  return MakeTweener<Color>(std::move(getter), std::move(setter), end, duration);
}
Tween DOTween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                  Quaternion end, float duration) {
  return MakeTweener<Quaternion>(std::move(getter), std::move(setter), end, duration);
}

Tween DOTween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                       float endAlpha, float duration) {
  // Tested here because the lambdas below are never empty themselves: MakeTweener would accept
  // them, and the missing function would throw only when called.
  if (!getter || !setter) {
    Log::Warning("tween: DOTween::ToAlpha needs a getter and a setter");
    return {};
  }
  // Both lambdas need the getter, so it is held in shared storage instead of being copied into
  // each.
  auto g = std::make_shared<std::function<Color()>>(std::move(getter));
  auto s = std::make_shared<std::function<void(Color)>>(std::move(setter));
  return MakeTweener<float>([g] { return (*g)().a; },
                            [g, s](float a) {
                              // The colour is read anew at each step and only its alpha replaced,
                              // so red, green and blue changed elsewhere during the fade are kept.
                              Color c = (*g)();
                              c.a = a;
                              (*s)(c);
                            },
                            endAlpha, duration);
}

Tween DOTween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  if (!onValue) {
    Log::Warning("tween: DOTween::Float needs a value callback");
    return {};
  }
  // The getter returns the captured start value, so nothing outside has to hold the animated
  // number.
  return MakeTweener<float>([from] { return from; }, std::move(onValue), to, duration);
}

// A sequence holding nothing but an interval, with the callback run on its completion.
Tween DOTween::DelayedCall(float delay, TweenCallback cb, bool ignoreTimeScale) {
  engine::Sequence s = Sequence();
  s.AppendInterval(delay).OnComplete(std::move(cb)).SetUpdate(ignoreTimeScale);
  return s;
}

// The core is added to the manager at once, before the caller appends anything. The return type is
// written engine::Sequence because inside the class the plain name means this method.
engine::Sequence DOTween::Sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  detail::TweenManager::Add(core);
  return engine::Sequence(core);
}

int DOTween::Kill(const detail::HandleBase& target, bool complete) {
  return ForTarget(target, [complete](Tween t) { t.Kill(complete); });
}
int DOTween::Kill(std::string_view id, bool complete) {
  return ForId(id, [complete](Tween t) { t.Kill(complete); });
}
// hasIntId separates a tween given the id 0 from one given none, so 0 is a usable id here, unlike
// an empty text id.
int DOTween::Kill(std::int64_t id, bool complete) {
  return ForEach([id](const TweenCore& t) { return t.hasIntId && t.intId == id; },
                 [complete](Tween t) { t.Kill(complete); });
}
int DOTween::KillAll(bool complete) {
  return ForEach([](const TweenCore&) { return true; }, [complete](Tween t) { t.Kill(complete); });
}
int DOTween::Complete(const detail::HandleBase& target, bool withCallbacks) {
  return ForTarget(target, [withCallbacks](Tween t) { t.Complete(withCallbacks); });
}
int DOTween::Complete(std::string_view id, bool withCallbacks) {
  return ForId(id, [withCallbacks](Tween t) { t.Complete(withCallbacks); });
}
int DOTween::CompleteAll(bool withCallbacks) {
  return ForEach([](const TweenCore&) { return true; },
                 [withCallbacks](Tween t) { t.Complete(withCallbacks); });
}
int DOTween::Pause(const detail::HandleBase& target) {
  return ForTarget(target, [](Tween t) { t.Pause(); });
}
int DOTween::Pause(std::string_view id) {
  return ForId(id, [](Tween t) { t.Pause(); });
}
int DOTween::PauseAll() {
  return ForEach([](const TweenCore&) { return true; }, [](Tween t) { t.Pause(); });
}
int DOTween::Play(const detail::HandleBase& target) {
  return ForTarget(target, [](Tween t) { t.Play(); });
}
int DOTween::Play(std::string_view id) {
  return ForId(id, [](Tween t) { t.Play(); });
}
int DOTween::PlayAll() {
  return ForEach([](const TweenCore&) { return true; }, [](Tween t) { t.Play(); });
}
int DOTween::Restart(const detail::HandleBase& target, bool includeDelay) {
  return ForTarget(target, [includeDelay](Tween t) { t.Restart(includeDelay); });
}
int DOTween::Restart(std::string_view id, bool includeDelay) {
  return ForId(id, [includeDelay](Tween t) { t.Restart(includeDelay); });
}

// Stops at the first hit. A paused tween on the target gives false by itself and true with
// alsoPaused, which accepts a match in whatever state it is.
bool DOTween::IsTweening(const detail::HandleBase& target, bool alsoPaused) {
  std::int64_t id = 0;
  std::int64_t owner = 0;
  if (!detail::TargetKeys(target, id, owner)) return false;
  for (const auto& t : TweenManager::Live()) {
    if (Matches(*t, id) && (alsoPaused || (t->playing && !t->complete))) return true;
  }
  return false;
}

bool DOTween::IsTweening(std::string_view id, bool alsoPaused) {
  if (id.empty()) return false;
  for (const auto& t : TweenManager::Live()) {
    if (t->stringId == id && (alsoPaused || (t->playing && !t->complete))) return true;
  }
  return false;
}

// Counts the whole live list, so paused entries are included; TotalPlayingTweens leaves them out.
int DOTween::TotalActiveTweens() { return static_cast<int>(TweenManager::Live().size()); }

int DOTween::TotalPlayingTweens() {
  int n = 0;
  for (const auto& t : TweenManager::Live()) {
    if (t->playing && !t->complete) ++n;
  }
  return n;
}

// Passes scaled and unscaled time side by side, both taken from Time. ManualUpdate takes them from
// its caller instead and passes false as the last argument.
void DOTween::Update() { TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime(), true); }

void DOTween::ManualUpdate(float scaledDelta, float unscaledDelta) {
  TweenManager::Update(scaledDelta, unscaledDelta, false);
}

// Resets the static settings along with the tweens, so values set earlier do not carry over to
// tweens made afterwards.
void DOTween::Clear() {
  TweenManager::Clear();
  defaultEaseType = Ease::OutQuad;
  timeScale = 1.f;
}

}  // namespace engine
