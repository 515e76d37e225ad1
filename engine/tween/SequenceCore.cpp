/*
 * Plays a timeline of child tweens and callbacks held in order of start time. RenderLoop turns a
 * step within one loop into a playhead move, with yoyo and ease applied, and hands it to Forward
 * or Backward. These walk the items in playing order, fire the callbacks passed and move each
 * child to its own local time. User code run on the way may move or kill the sequence, so both
 * walks note the generation first and stop once they are overtaken.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::detail {

SequenceCore::~SequenceCore() {
  for (const Item& i : items) {
    // A child can outlive the sequence while someone else holds it, and its raw parent pointer
    // would then dangle.
    if (i.tween) i.tween->parent = nullptr;
  }
}

void SequenceCore::Place(Item item, bool front) {
  // With starts 0, 2, 2 and a new item at 2, `front` gives index 1 and the normal case index 3.
  const auto at = front ? std::lower_bound(items.begin(), items.end(), item.start,
                                           [](const Item& i, double s) { return i.start < s; })
                        : std::upper_bound(items.begin(), items.end(), item.start,
                                           [](double s, const Item& i) { return s < i.start; });
  // Must be read before the insert below moves the item's tween away.
  const double end = item.start + (item.tween ? item.tween->TotalDuration() : 0.0);
  joinPoint = item.start;
  items.insert(at, std::move(item));
  duration = std::max(duration, end);
}

void SequenceCore::Shift(double by) {
  for (Item& i : items) i.start += by;
  duration += by;
}

void SequenceCore::Startup() {
  // Nested tweens may have been given other loops or delays after they were added.
  for (const Item& i : items) {
    // The length only grows: a child made shorter after it was added leaves a gap, and later items
    // are not moved.
    if (i.tween) duration = std::max(duration, i.start + i.tween->TotalDuration());
  }
}

void SequenceCore::RenderLoop(int loop, double from, double to, bool loopStart, bool inner) {
  const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
  // In a backward loop of a 3 s sequence, the step 0 to 1 becomes 3 to 2.
  double a = back ? duration - from : from;
  double b = back ? duration - to : to;
  if ((easeCurve || ease != Ease::Linear) && duration > 0.0) {
    a = EaseAt(static_cast<float>(a / duration)) * duration;
    b = EaseAt(static_cast<float>(b / duration)) * duration;
  }
  // Direction is judged after easing, so an ease that swings back moves the children backwards
  // even in a forward loop.
  if (b > a || (b == a && !back)) {
    // Callbacks at 0 fire when a loop starts forwards, except right after a yoyo turn at 0
    // (the backward pass has just fired them).
    Forward(a, b, loopStart && (loop == 0 || loopType != LoopType::Yoyo), inner);
  } else {
    Backward(a, b, inner);
  }
}

void SequenceCore::Forward(double a, double b, bool inclusive, bool inner) {
  const std::uint64_t gen = generation;
  for (size_t i = 0; i < items.size(); ++i) {
    const double start = items[i].start;
    if (!items[i].tween) {
      // The window leaves out a and includes b, so a callback on the border of two steps fires
      // once: one at 1 fires in the step 0 to 1, not in 1 to 2. At a loop start `inclusive` lets a
      // itself in.
      const bool low = inclusive ? start >= a - kTimeEpsilon : start > a + kTimeEpsilon;
      if (inner && low && start <= b + kTimeEpsilon) {
        // A copy, so the function stays alive while it runs even if the call changes the items.
        const TweenCallback cb = items[i].callback;
        Fire(cb);
        if (Overtaken(gen)) return;
      }
      continue;
    }
    const std::shared_ptr<TweenCore> child = items[i].tween;
    if (child->killed || child->complete || b + kTimeEpsilon < start) continue;
    // For a child of 1 s starting at 2, b = 2.5 gives 0.5, and b = 5 is held at 1, so a long step
    // still finishes the children it jumps over.
    const double target = std::clamp(b - start, 0.0, child->TotalDuration());
    // A child still at its start is let through even for target 0, or one without length would
    // never run.
    if (!child->atStart && target <= child->position) continue;
    child->MoveTo(target, inner, inner);
    if (Overtaken(gen)) return;
  }
}

void SequenceCore::Backward(double a, double b, bool inner) {
  const std::uint64_t gen = generation;
  for (size_t i = items.size(); i-- > 0;) {
    const double start = items[i].start;
    if (!items[i].tween) {
      // The mirror of the forward window: a is left out, so a callback at the turning point, fired
      // on the way up, does not fire again.
      if (inner && start < a - kTimeEpsilon && start >= b - kTimeEpsilon) {
        const TweenCallback cb = items[i].callback;
        Fire(cb);
        if (Overtaken(gen)) return;
      }
      continue;
    }
    const std::shared_ptr<TweenCore> child = items[i].tween;
    if (child->killed || !child->started) continue;
    if (child->TotalDuration() <= 0.0) {
      // A step without length is either done or not: undone once the playhead is before it.
      if (b + kTimeEpsilon < start) child->ResetToStart();
      continue;
    }
    const double target = std::clamp(b - start, 0.0, child->TotalDuration());
    if (target >= child->position && !child->complete) continue;
    // A completed child is left alone until the playhead falls below its end.
    if (child->complete && target >= child->TotalDuration()) continue;
    child->MoveTo(target, inner, inner);
    if (Overtaken(gen)) return;
  }
}

void SequenceCore::RestartLoop() {
  // Reverse order, so the earliest tween of a value writes its start value last.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].tween && !items[i].tween->killed) items[i].tween->ResetToStart();
  }
}

void SequenceCore::JumpLoopToEnd() {
  for (const Item& i : items) {
    // Walks in start order, so where children write the same value the latest one has the last
    // word.
    if (i.tween && !i.tween->killed) i.tween->MoveTo(i.tween->TotalDuration(), false, false);
  }
}

void SequenceCore::ResetToStart() {
  RestartLoop();
  TweenCore::ResetToStart();
}

void SequenceCore::MarkKilled(bool notify) {
  // Stops a second kill from notifying again. The children are marked without notification, and
  // handles to them become inactive along with the sequence.
  if (killed) return;
  for (const Item& i : items) {
    if (i.tween) i.tween->MarkKilled(false);
  }
  TweenCore::MarkKilled(notify);
}

}  // namespace engine::detail
