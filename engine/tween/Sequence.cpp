/*
 * Builds a sequence's timeline by working out a start time for each tween or callback and placing
 * it in the SequenceCore. Appending starts at the core's duration and joining at its joinPoint,
 * and each addition updates these for the next call, so the order of the calls shapes the result.
 * A call that is refused changes nothing and still returns the sequence, so chains can go on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {

using detail::SequenceCore;

// The sequence, when it can still be built on.
SequenceCore* Buildable(const std::shared_ptr<detail::TweenCore>& t, const char* what) {
  if (!t || !t->IsSequence()) return nullptr;
  // A parent has already placed a nested sequence by the length it had then, and a started one has
  // a playhead that new items could fall behind.
  if (t->started || t->nested) {
    Log::Warning(std::string("tween: ") + what +
                 " on a sequence that has started or is nested is ignored");
    return nullptr;
  }
  return static_cast<SequenceCore*>(t.get());
}

// Negative, NaN and infinite times count as 0, which keeps item starts finite and never before the
// sequence's own start.
double Seconds(float s) { return std::isfinite(s) && s > 0.f ? s : 0.0; }

}  // namespace

// All checks come before the first change to the child, so a refused tween stays free-standing.
Sequence& Sequence::Add(double at, const Tween& tween, bool prepend) {
  const auto self = Lock();
  SequenceCore* seq = Buildable(self, "adding a tween");
  if (!seq) return *this;
  const auto child = TweenAccess::Core(tween);
  if (!child) {
    Log::Warning("tween: adding a tween that is gone to a sequence is ignored");
    return *this;
  }
  if (child == self || child->nested || child->started || !child->atStart) {
    Log::Warning("tween: a sequence takes only a tween that has not started and is not nested");
    return *this;
  }
  // Refuse to take a sequence that (through its children) holds this one.
  for (detail::TweenCore* p = seq; p; p = p->parent) {
    if (p == child.get()) return *this;
  }
  // An endless child would give the timeline no finite end to append after.
  if (child->loops < 0) {
    Log::Warning("tween: endless loops inside a sequence; playing one loop");
    child->loops = 1;
  }
  if (child->speedBased) {
    Log::Warning("tween: speed-based tweens cannot be nested; the speed is taken as a duration");
    child->speedBased = false;
  }
  // From here on the Tween controls refuse the child. Setting `playing` undoes an earlier Pause,
  // as the child could no longer be resumed by its own Play.
  child->nested = true;
  child->parent = seq;
  child->playing = true;
  if (prepend) {
    // Room is made before placing: a 2 s tween prepended to a 3 s sequence moves the item at 0 to
    // 2, and the duration becomes 5.
    seq->Shift(child->TotalDuration());
    at = 0.0;
  }
  seq->Place({at, child, nullptr}, prepend);
  return *this;
}

Sequence& Sequence::AddCallback(double at, TweenCallback cb) {
  SequenceCore* seq = Buildable(Lock(), "adding a callback");
  // An item without a tween is played as a callback, so an empty function must not get in.
  if (!seq || !cb) return *this;
  seq->Place({at, nullptr, std::move(cb)});
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  const auto self = Lock();
  const double at = self ? self->duration : 0.0;
  return Add(at, tween, false);
}

Sequence& Sequence::Join(const Tween& tween) {
  const auto self = Lock();
  if (!self || !self->IsSequence()) return *this;
  return Add(static_cast<SequenceCore*>(self.get())->joinPoint, tween, false);
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  return Add(Seconds(atSeconds), tween, false);
}

Sequence& Sequence::Prepend(const Tween& tween) { return Add(0.0, tween, true); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* seq = Buildable(Lock(), "AppendInterval")) {
    // Taken before the duration grows, so a following Join runs alongside the pause: with 2 s so
    // far and an interval of 1, it starts at 2 and the sequence ends at 3.
    seq->joinPoint = seq->duration;
    seq->duration += Seconds(seconds);
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceCore* seq = Buildable(Lock(), "PrependInterval")) {
    seq->Shift(Seconds(seconds));
    // Shift leaves joinPoint alone; at 0 the next Join starts together with the new pause.
    seq->joinPoint = 0.0;
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
  const auto self = Lock();
  return AddCallback(self ? self->duration : 0.0, std::move(cb));
}

Sequence& Sequence::JoinCallback(TweenCallback cb) {
  const auto self = Lock();
  if (!self || !self->IsSequence()) return *this;
  return AddCallback(static_cast<SequenceCore*>(self.get())->joinPoint, std::move(cb));
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback cb) {
  return AddCallback(Seconds(atSeconds), std::move(cb));
}

Sequence& Sequence::PrependCallback(TweenCallback cb) {
  if (SequenceCore* seq = Buildable(Lock(), "PrependCallback")) {
    // Goes in front of whatever already starts at 0; having no length, it needs no Shift.
    if (cb) seq->Place({0.0, nullptr, std::move(cb)}, true);
  }
  return *this;
}

}  // namespace engine
