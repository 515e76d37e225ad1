#pragma once
// 2D skeletal animation player (stand-in): named animations with durations, played on tracks.
//
//   auto* skel = go->AddComponent<SkeletonAnimation>();
//   skel->SetModel("Victory_Spine");                   // or SetSkeletonData({...})
//   auto& state = skel->AnimationState();
//   auto id = state.AddComplete([&](TrackEntry& e) { ... });
//   state.SetAnimation(0, "Start", false);
//   state.RemoveComplete(id);
//
// Tracks advance on scaled time (unscaledTime: real time) in the animation phase, times the
// component's and the entry's timeScale. Complete is raised each time an entry reaches the end
// of its animation (every loop of a looping one, once for one that does not loop); a queued entry
// (AddAnimation) takes over when its delay has run out on the entry before it. Handlers may set
// new animations or remove themselves while they are called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct SkeletonAnimationInfo {
  std::string name;
  float duration = 1.f;  // seconds
};

struct SkeletonData {
  std::vector<SkeletonAnimationInfo> animations;
  const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
};

class TrackEntry {
 public:
  int trackIndex = 0;
  std::string animationName;
  float animationEnd = 0.f;  // the animation's duration
  bool loop = false;
  float timeScale = 1.f;
  float trackTime = 0.f;  // seconds played
  float delay = 0.f;      // queued entries: start after this much of the entry before
  int completedCount = 0;
  bool IsComplete() const { return completedCount > 0; }
  std::function<void(TrackEntry&)> Complete;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class SkeletonAnimation;

class AnimationState {
 public:
  using Listener = std::function<void(TrackEntry&)>;
  using ListenerId = std::uint64_t;

  // Replaces what the track plays (and its queue). Null, with an error, for an unknown name.
  TrackEntryPtr SetAnimation(int trackIndex, std::string_view name, bool loop);
  // Queues after the track's last entry; delay <= 0 means at the end of that entry's animation
  // plus delay. Plays at once on an empty track.
  TrackEntryPtr AddAnimation(int trackIndex, std::string_view name, bool loop, float delay);
  TrackEntryPtr GetCurrent(int trackIndex) const;
  void ClearTrack(int trackIndex);
  void ClearTracks();

  ListenerId AddComplete(Listener listener);
  bool RemoveComplete(ListenerId id);
  void ClearListeners();

  float timeScale = 1.f;

  void Update(float deltaTime);

 private:
  friend class SkeletonAnimation;
  struct Track {
    TrackEntryPtr current;
    std::vector<TrackEntryPtr> queue;
  };
  TrackEntryPtr MakeEntry(int trackIndex, std::string_view name, bool loop);
  Track* TrackAt(int index, bool create);
  void RaiseComplete(const TrackEntryPtr& entry);

  const SkeletonData* data_ = nullptr;
  std::string owner_;
  std::vector<Track> tracks_;
  std::vector<std::pair<ListenerId, Listener>> complete_;
  ListenerId nextId_ = 1;
  std::uint64_t generation_ = 0;  // bumped when tracks are replaced
};

class SkeletonAnimation : public Cloneable<SkeletonAnimation, Behaviour> {
 public:
  SkeletonAnimation();
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  // Animations of a model of the asset catalogue (its clips: name and length); false (error
  // logged) when the catalogue has no such model.
  bool SetModel(std::string_view modelName);
  void SetSkeletonData(SkeletonData data);
  const SkeletonData& skeletonData() const { return data_; }

  engine::AnimationState& AnimationState() { return state_; }
  const engine::AnimationState& AnimationState() const { return state_; }

  // Starting animation, played on track 0 when the component starts (when not empty).
  std::string AnimationName;
  bool loop = false;
  float timeScale = 1.f;
  bool unscaledTime = false;

  void Start() override;
  using Behaviour::Update;
  // Advances the tracks by deltaTime now (before timeScale), as a frame would.
  void Update(float deltaTime);

  static std::vector<SkeletonAnimation*> All();

 private:
  SkeletonData data_;
  engine::AnimationState state_;
};

}  // namespace engine
