#pragma once
// A sequence: tweens, intervals and callbacks laid on one timeline, played as one tween.
//
//   Append    at the current end of the sequence
//   Join      at the start of the last appended / joined / inserted tween (runs alongside it)
//   Insert    at a time from the sequence's start
//   Prepend   at the start, pushing everything else back
//   ...Interval / ...Callback: the same for pauses and calls
//
// A callback at time t fires in the update whose playhead passes t (t = 0: the first update).
// Loops: with Restart every loop replays the sequence from its start values and fires the
// callbacks again (those at 0 included); with Yoyo every second loop plays backwards and fires
// each callback again as the playhead passes it (a callback exactly at the turning point fires
// once there).
//
// Only a sequence that has not started yet and is not itself nested can be built on; a tween can
// be added once, before it has started, and not with endless loops (it is given one loop).
// Adding a tween hands it over: the sequence plays it, and it no longer runs on its own. Nested
// tweens follow the sequence's clock (its SetUpdate and time scale); their own delay, loops,
// ease and callbacks still apply within the sequence.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback cb);
  Sequence& JoinCallback(TweenCallback cb);
  Sequence& InsertCallback(float atSeconds, TweenCallback cb);
  Sequence& PrependCallback(TweenCallback cb);

  // The Tween settings again, returning the sequence so building can go on after them.
  // A sequence's ease defaults to Linear (it shapes the sequence's own time).
  Sequence& SetEase(Ease e) { return Self(Tween::SetEase(e)); }
  Sequence& SetEase(Ease e, float overshoot) { return Self(Tween::SetEase(e, overshoot)); }
  Sequence& SetDelay(float s) { return Self(Tween::SetDelay(s)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Self(Tween::SetLoops(loops, type));
  }
  Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
  Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
  Sequence& SetTimeScale(float scale) { return Self(Tween::SetTimeScale(scale)); }
  Sequence& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
  Sequence& SetId(std::int64_t id) { return Self(Tween::SetId(id)); }
  Sequence& SetTarget(const detail::HandleBase& t) { return Self(Tween::SetTarget(t)); }
  Sequence& SetLink(const detail::HandleBase& o) { return Self(Tween::SetLink(o)); }
  Sequence& OnStart(TweenCallback cb) { return Self(Tween::OnStart(std::move(cb))); }
  Sequence& OnPlay(TweenCallback cb) { return Self(Tween::OnPlay(std::move(cb))); }
  Sequence& OnPause(TweenCallback cb) { return Self(Tween::OnPause(std::move(cb))); }
  Sequence& OnUpdate(TweenCallback cb) { return Self(Tween::OnUpdate(std::move(cb))); }
  Sequence& OnStepComplete(TweenCallback cb) { return Self(Tween::OnStepComplete(std::move(cb))); }
  Sequence& OnComplete(TweenCallback cb) { return Self(Tween::OnComplete(std::move(cb))); }
  Sequence& OnKill(TweenCallback cb) { return Self(Tween::OnKill(std::move(cb))); }
  Sequence& OnRewind(TweenCallback cb) { return Self(Tween::OnRewind(std::move(cb))); }

 private:
  friend class DOTween;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  Sequence& Self(Tween&) { return *this; }
  Sequence& Add(double at, const Tween& tween, bool prepend);
  Sequence& AddCallback(double at, TweenCallback cb);
};

}  // namespace engine
