#pragma once
// The live entities that a matcher accepts, kept current by their context on every add,
// replace and remove, in creation order, with an O(1) count.
//
// GetEntities() gives a snapshot: the members at the time of the call, which the walk keeps
// whatever the loop adds, removes or destroys meanwhile (entities destroyed since the call are
// skipped by the typed walk of GroupOf). Snapshots reuse their buffers: an unchanged group hands
// out the same one, and a changed group refills a buffer that no walk is using, so walking
// allocates nothing once the buffers have grown.
//
// Observers (collectors, indices) hear a member added, removed, or updated (a component the
// matcher looks at was replaced while the entity stays in the group).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ecs/Context.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/Matcher.h"

namespace engine::ecs {

class Group;

class IGroupObserver {
 public:
  virtual void OnEntityAdded(Group& group, Entity e) = 0;
  virtual void OnEntityRemoved(Group& group, Entity e) = 0;
  virtual void OnEntityUpdated(Group& group, Entity e) = 0;

 protected:
  ~IGroupObserver() = default;
};

class Group {
  struct Buffer {
    std::vector<Entity> entities;
    std::uint64_t version = ~std::uint64_t{0};
    int users = 0;
  };

 public:
  class Snapshot {
   public:
    Snapshot(const Snapshot& o) : buffer_(o.buffer_) { ++buffer_->users; }
    Snapshot& operator=(const Snapshot&) = delete;
    ~Snapshot() { --buffer_->users; }

    const Entity* begin() const { return buffer_->entities.data(); }
    const Entity* end() const { return begin() + buffer_->entities.size(); }
    std::size_t size() const { return buffer_->entities.size(); }
    bool empty() const { return buffer_->entities.empty(); }
    Entity operator[](std::size_t i) const { return buffer_->entities[i]; }

   private:
    friend class Group;
    explicit Snapshot(Buffer* b) : buffer_(b) { ++buffer_->users; }
    Buffer* buffer_;
  };

  Group(Context& context, const Matcher& matcher);
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  Context& context() const { return context_; }
  const Matcher& matcher() const { return matcher_; }
  int count() const { return static_cast<int>(members_.size()); }
  bool ContainsEntity(Entity e) const {
    return context_.IsAlive(e) && matcher_.Matches(context_.MaskOf(e));
  }
  Snapshot GetEntities();

  void AddObserver(IGroupObserver* observer);
  void RemoveObserver(IGroupObserver* observer);

 private:
  friend class Context;
  // Called by the context after a component at an index the matcher looks at changed.
  void HandleChange(Entity e, ComponentMask before, ComponentMask after, bool replaced);
  void Insert(Entity e);
  void Erase(Entity e);
  enum class Event { Added, Removed, Updated };
  void Tell(Event event, Entity e);

  Context& context_;
  Matcher matcher_;
  std::vector<Entity> members_;
  std::uint64_t version_ = 0;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  std::vector<IGroupObserver*> observers_;
  int telling_ = 0;
  bool observersDirty_ = false;
};

// A group seen through a typed entity (one constructible from the context and a handle).
template <class EntityT>
class GroupOf {
 public:
  class Range {
   public:
    class iterator {
     public:
      iterator(const Entity* p, const Entity* end, Context* c) : p_(p), end_(end), c_(c) { Skip(); }
      EntityT operator*() const { return EntityT(c_, *p_); }
      iterator& operator++() {
        ++p_;
        Skip();
        return *this;
      }
      bool operator==(const iterator& o) const { return p_ == o.p_; }

     private:
      void Skip() {
        while (p_ != end_ && !c_->IsAlive(*p_)) ++p_;
      }
      const Entity* p_;
      const Entity* end_;
      Context* c_;
    };

    iterator begin() const { return iterator(snapshot_.begin(), snapshot_.end(), context_); }
    iterator end() const { return iterator(snapshot_.end(), snapshot_.end(), context_); }
    // Members at the time of the call, the ones destroyed since included.
    std::size_t size() const { return snapshot_.size(); }

   private:
    friend class GroupOf;
    Range(Group::Snapshot s, Context* c) : snapshot_(s), context_(c) {}
    Group::Snapshot snapshot_;
    Context* context_;
  };

  GroupOf() = default;
  explicit GroupOf(Group& group) : group_(&group) {}

  Group* group() const { return group_; }
  int count() const { return group_ ? group_->count() : 0; }
  Range GetEntities() const { return Range(group_->GetEntities(), &group_->context()); }

 private:
  Group* group_ = nullptr;
};

}  // namespace engine::ecs
