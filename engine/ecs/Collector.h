#pragma once
// Gathers the entities that groups report, in the order first reported, each once, until
// cleared. A collector on Added also takes members whose watched component was replaced.
// It collects from its creation on; Deactivate stops it and clears what it holds, Activate
// starts it again and keeps what it holds. A collector must not outlive its groups' context.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/ecs/Group.h"

namespace engine::ecs {

enum class GroupEvent : std::uint8_t { Added, Removed, AddedOrRemoved };

class Collector final : private IGroupObserver {
 public:
  Collector(Group& group, GroupEvent event);
  explicit Collector(std::vector<std::pair<Group*, GroupEvent>> triggers);
  ~Collector();
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  void Activate();
  void Deactivate();
  bool active() const { return active_; }

  int count() const { return static_cast<int>(collected_.size()); }
  std::span<const Entity> collectedEntities() const { return collected_; }
  void ClearCollectedEntities();

 private:
  void OnEntityAdded(Group& g, Entity e) override;
  void OnEntityRemoved(Group& g, Entity e) override;
  void OnEntityUpdated(Group& g, Entity e) override { OnEntityAdded(g, e); }
  GroupEvent EventOf(const Group& g) const;
  void Collect(Entity e);

  std::vector<std::pair<Group*, GroupEvent>> triggers_;
  std::vector<Entity> collected_;
  std::vector<std::uint32_t> marks_;  // by slot: the collected handle's version + 1, or 0
  bool active_ = false;
};

}  // namespace engine::ecs
