/*
 * Plays named animations on numbered tracks, using only their names and durations. The component
 * passes its scaled frame time to its AnimationState, which advances the current entry of each
 * track, raises completions and then moves on to the queue. Skeleton data must be set before an
 * animation is requested, because entries are built by looking the name up there. Completion
 * handlers may change tracks in the middle of an update; generation_ grows whenever a current
 * entry is set or cleared, which is how Update notices.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
constexpr int kMaxTracks = 64;
// Bounds the handler calls one entry can cause in a single update, when a long step covers a very
// short loop.
constexpr int kMaxCompletesPerUpdate = 256;

std::vector<SkeletonAnimation*>& Registry() {
  static std::vector<SkeletonAnimation*> r;
  return r;
}

void TickAll(float) {
  ForEachActive(Registry(), [](SkeletonAnimation& s) {
    if (s.IsPendingDestroy()) return;
    s.Update(s.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

void EnsureHook() {
  static bool added = false;
  if (added) return;
  added = true;
  PlayerLoop::AddSystemHook(Phase::Animation, TickAll, 1);
}
}  // namespace

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// ---- AnimationState ----

AnimationState::Track* AnimationState::TrackAt(int index, bool create) {
  if (index < 0 || index >= kMaxTracks) {
    Log::Error("skeleton '" + owner_ + "': track " + std::to_string(index) + " is out of range");
    return nullptr;
  }
  if (index >= static_cast<int>(tracks_.size())) {
    if (!create) return nullptr;
    // Growing fills skipped indices with empty tracks and may move the existing ones, so a Track
    // pointer must not be held across a call that can grow the vector.
    tracks_.resize(index + 1);
  }
  return &tracks_[index];
}

// Returns null after logging when there is no data or no such name. Callers then return before
// touching the track's current entry or queue.
TrackEntryPtr AnimationState::MakeEntry(int trackIndex, std::string_view name, bool loop) {
  const SkeletonAnimationInfo* info = data_ ? data_->FindAnimation(name) : nullptr;
  if (!info) {
    Log::Error("skeleton '" + owner_ + "': no animation '" + std::string(name) + "'");
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = trackIndex;
  e->animationName = info->name;
  e->animationEnd = info->duration;
  e->loop = loop;
  return e;
}

TrackEntryPtr AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
  Track* t = TrackAt(trackIndex, true);
  if (!t) return nullptr;
  auto e = MakeEntry(trackIndex, name, loop);
  if (!e) return nullptr;
  t->current = e;
  t->queue.clear();
  ++generation_;
  return e;
}

TrackEntryPtr AnimationState::AddAnimation(int trackIndex, std::string_view name, bool loop,
                                           float delay) {
  Track* t = TrackAt(trackIndex, true);
  if (!t) return nullptr;
  auto e = MakeEntry(trackIndex, name, loop);
  if (!e) return nullptr;
  // On an empty track the entry starts at once and the delay is ignored.
  if (!t->current) {
    t->current = e;
    ++generation_;
    return e;
  }
  const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
  // The delay is compared with the track time of the entry before it. A positive value is used as
  // it is; otherwise it counts from that entry's end. After a 2 second animation, 0 gives 2, -0.5
  // gives 1.5 and -3 is raised to 0.
  e->delay = delay > 0.f ? delay : std::max(0.f, last.animationEnd + delay);
  t->queue.push_back(e);
  return e;
}

TrackEntryPtr AnimationState::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[trackIndex].current;
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
  tracks_[trackIndex] = Track{};
  ++generation_;
}

// Listeners added through AddComplete survive this; ClearListeners removes them.
void AnimationState::ClearTracks() {
  tracks_.clear();
  ++generation_;
}

AnimationState::ListenerId AnimationState::AddComplete(Listener listener) {
  // An empty listener is refused with id 0, since calling it later would throw.
  if (!listener) return 0;
  ListenerId id = nextId_++;
  complete_.emplace_back(id, std::move(listener));
  return id;
}

bool AnimationState::RemoveComplete(ListenerId id) {
  auto it = std::find_if(complete_.begin(), complete_.end(),
                         [&](const auto& p) { return p.first == id; });
  if (it == complete_.end()) return false;
  complete_.erase(it);
  return true;
}

void AnimationState::ClearListeners() { complete_.clear(); }

void AnimationState::RaiseComplete(const TrackEntryPtr& entry) {
  // Exceptions are logged and end here, so a failing handler stops neither the remaining handlers
  // nor the track update.
  auto call = [&](const Listener& fn) {
    try {
      fn(*entry);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("skeleton complete handler: ") + ex.what());
    } catch (...) {
      Log::Exception("skeleton complete handler: unknown exception");
    }
  };
  if (entry->Complete) {
    // Calls a copy, because the handler may reassign Complete and would otherwise destroy the
    // function while it runs. The listeners below are copied for the same reason.
    auto fn = entry->Complete;
    call(fn);
  }
  // Listeners added during the call wait for the next completion; removed ones are skipped.
  std::vector<ListenerId> ids;
  // Walking a list of ids rather than complete_ itself keeps the loop valid when a handler adds or
  // removes listeners.
  for (const auto& p : complete_) ids.push_back(p.first);
  for (ListenerId id : ids) {
    auto it = std::find_if(complete_.begin(), complete_.end(),
                           [&](const auto& p) { return p.first == id; });
    if (it == complete_.end()) continue;
    auto fn = it->second;
    call(fn);
  }
}

void AnimationState::Update(float deltaTime) {
  if (!std::isfinite(deltaTime) || deltaTime <= 0.f) return;
  for (int ti = 0; ti < static_cast<int>(tracks_.size()); ++ti) {
    // This shared pointer keeps the entry alive if a handler clears or replaces the track.
    TrackEntryPtr e = tracks_[ti].current;
    if (!e) continue;
    float step = deltaTime * timeScale * e->timeScale;
    // Written as a negated comparison so that a NaN step is skipped along with zero and negative
    // ones.
    if (!(step > 0.f)) continue;
    const std::uint64_t gen = generation_;
    float before = e->trackTime;
    e->trackTime += step;
    // An entry of zero length never completes, which also keeps the divisions below valid.
    if (e->animationEnd > 0.f) {
      int passes = 0;
      if (e->loop) {
        // Track time is not wrapped for loops, so completions are the whole multiples of the
        // duration crossed in this step. With duration 1, going from 0.8 to 2.3 gives floors 0 and
        // 2, hence two passes.
        long long a = static_cast<long long>(std::floor(before / e->animationEnd));
        long long b = static_cast<long long>(std::floor(e->trackTime / e->animationEnd));
        passes = static_cast<int>(std::min<long long>(b - a, kMaxCompletesPerUpdate));
      } else if (before < e->animationEnd && e->trackTime >= e->animationEnd) {
        passes = 1;
      }
      for (int i = 0; i < passes; ++i) {
        ++e->completedCount;
        RaiseComplete(e);
        // A handler replaced or cleared the track: it starts over from there.
        if (generation_ != gen || ti >= static_cast<int>(tracks_.size()) ||
            tracks_[ti].current != e)
          break;
      }
    }
    // Handlers may have shrunk or resized tracks_, so the size is checked again and the reference
    // is taken only after they have run.
    if (ti >= static_cast<int>(tracks_.size())) break;
    Track& t = tracks_[ti];
    if (t.current == e && !t.queue.empty() && e->trackTime >= t.queue.front()->delay) {
      TrackEntryPtr next = t.queue.front();
      t.queue.erase(t.queue.begin());
      // The time beyond the switch point carries over: with delay 2 and track time 2.3, the next
      // entry starts at 0.3. At most one queued entry is taken per track and update.
      next->trackTime = std::max(0.f, e->trackTime - next->delay);
      t.current = next;
      ++generation_;
    }
  }
}

// ---- SkeletonAnimation ----

SkeletonAnimation::SkeletonAnimation() {
  EnsureHook();
  Registry().push_back(this);
  // The state points at this object's own data_ member. SetSkeletonData assigns into that member,
  // so the pointer stays valid when the data changes.
  state_.data_ = &data_;
}

// Tracks and listeners are not copied; a clone begins with AnimationName in Start. Its state must
// point at its own data_, or it would depend on the lifetime of the source object.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Cloneable<SkeletonAnimation, Behaviour>(other),
      AnimationName(other.AnimationName),
      loop(other.loop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      data_(other.data_) {
  EnsureHook();
  Registry().push_back(this);
  state_.data_ = &data_;
  state_.owner_ = other.state_.owner_;
  state_.timeScale = other.state_.timeScale;
}

SkeletonAnimation::~SkeletonAnimation() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<SkeletonAnimation*> SkeletonAnimation::All() { return Registry(); }

bool SkeletonAnimation::SetModel(std::string_view modelName) {
  const ModelAsset* m = AssetCatalogue::Main().FindModel(modelName);
  if (!m) {
    Log::Error("skeleton: no model '" + std::string(modelName) + "' in the asset catalogue");
    return false;
  }
  SkeletonData d;
  for (const auto& c : m->clips) d.animations.push_back({c.name, c.length});
  SetSkeletonData(std::move(d));
  // Set after SetSkeletonData, which fills in the object's name only when the owner is still
  // empty; the model's name then replaces any earlier one in log messages.
  state_.owner_ = m->name;
  return true;
}

void SkeletonAnimation::SetSkeletonData(SkeletonData data) {
  data_ = std::move(data);
  // Entries carry the names and durations of the old data, so none may go on playing.
  state_.ClearTracks();
  if (state_.owner_.empty()) state_.owner_ = name();
}

void SkeletonAnimation::Start() {
  if (state_.owner_.empty()) state_.owner_ = name();
  // An animation already set on track 0 before Start is kept.
  if (!AnimationName.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, AnimationName, loop);
}

// The component's, the state's and the entry's time scales multiply: a frame of 0.1 with scales 2,
// 0.5 and 3 moves the entry by 0.3.
void SkeletonAnimation::Update(float deltaTime) { state_.Update(deltaTime * timeScale); }

}  // namespace engine
