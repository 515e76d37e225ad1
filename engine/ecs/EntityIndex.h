#pragma once
// Entity indices of a context: a primary index maps a key, read from each member of a group,
// to the one entity that has it. It follows the group: a member added is indexed, a member
// removed is dropped and a member whose key component was replaced is indexed again.
// A second entity with a key already taken is an error (logged; the first keeps the key);
// a key that no entity has gives a null handle.
#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ecs/Group.h"

namespace engine::ecs {

class EntityIndexBase {
 public:
  explicit EntityIndexBase(std::string name) : name_(std::move(name)) {}
  virtual ~EntityIndexBase() = default;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

template <class Key>
class PrimaryEntityIndex final : public EntityIndexBase, private IGroupObserver {
 public:
  using GetKey = std::function<Key(Context&, Entity)>;

  // Indexes the group's members at once, then follows it.
  PrimaryEntityIndex(std::string name, Group& group, GetKey getKey)
      : EntityIndexBase(std::move(name)), group_(group), getKey_(std::move(getKey)), map_(&pool_) {
    for (Entity e : group_.GetEntities()) OnEntityAdded(group_, e);
    group_.AddObserver(this);
  }
  ~PrimaryEntityIndex() override { group_.RemoveObserver(this); }

  Entity GetEntity(const Key& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? Entity{} : it->second;
  }
  std::size_t size() const { return map_.size(); }

 private:
  void OnEntityAdded(Group&, Entity e) override {
    Key key = getKey_(group_.context(), e);
    if (e.index >= keys_.size()) keys_.resize(e.index + 1);
    auto [it, inserted] = map_.try_emplace(key, e);
    if (!inserted) {
      Log::Error("ecs: entity index " + name() + " already has an entity with that key");
      keys_[e.index].reset();
      return;
    }
    keys_[e.index] = std::move(key);
  }
  void OnEntityRemoved(Group&, Entity e) override {
    if (e.index >= keys_.size() || !keys_[e.index]) return;
    auto it = map_.find(*keys_[e.index]);
    if (it != map_.end() && it->second == e) map_.erase(it);
    keys_[e.index].reset();
  }
  void OnEntityUpdated(Group& g, Entity e) override {
    OnEntityRemoved(g, e);
    OnEntityAdded(g, e);
  }

  Group& group_;
  GetKey getKey_;
  // Map nodes come back to this pool when erased, so a steady churn of entities allocates
  // nothing.
  std::pmr::unsynchronized_pool_resource pool_;
  std::pmr::unordered_map<Key, Entity> map_;
  std::vector<std::optional<Key>> keys_;  // by entity slot
};

}  // namespace engine::ecs
