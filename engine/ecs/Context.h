#pragma once
// A context: the entities of one world with their components at fixed indices (0 to 63).
//
//   Context ctx("Game", {DataComponent<Pos>("Pos"), FlagComponent<Dead>("Dead")});
//   Entity e = ctx.CreateEntity();
//   ctx.Add<Pos>(e, 0, Pos{1, 2});
//   for (Entity m : ctx.GetGroup(Matcher::AllOf({0})).GetEntities()) ...
//
// Entities carry a creation index (0, 1, 2, ... from the start value; a reset restarts it) and
// the entity-created handlers run synchronously inside CreateEntity. Components:
//  - Add is an error when the entity has the component, Remove when it lacks it; Replace adds
//    when absent and otherwise always notifies the groups, an equal value too;
//  - a flag (a component without data) set to the value it has notifies nothing;
//  - destroying an entity removes every component (each with its group events) and makes every
//    handle to it invalid;
//  - Reset destroys every entity and restarts the creation index; groups, indices and
//    collectors stay subscribed.
// Errors (an operation on a dead entity, a wrong index) are logged and change nothing; the
// operation returns false or null.
//
// Storage: each data component lives in fixed chunks of its own kind, indexed by the entity's
// slot, so components never move while they exist. A removed component's object stays in its
// slot and is reused by the next Add there (lists keep their capacity): once a battle has
// reached its size, adding, replacing and removing components allocates nothing. Pooled()
// gives that object for filling in place before Add.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ecs/Entity.h"
#include "engine/ecs/Matcher.h"

namespace engine::ecs {

class Group;
class EntityIndexBase;

namespace detail {
class PoolBase {
 public:
  virtual ~PoolBase() = default;
};

template <class T>
class Pool final : public PoolBase {
 public:
  static constexpr std::uint32_t kChunkBits = 6;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

  // The object of a slot whose chunk exists (the component is or was present there).
  T& At(std::uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  T& Ensure(std::uint32_t slot) {
    const std::uint32_t chunk = slot >> kChunkBits;
    if (chunk >= chunks_.size()) chunks_.resize(chunk + 1);
    if (!chunks_[chunk]) chunks_[chunk] = std::make_unique<T[]>(kChunkSize);
    return chunks_[chunk][slot & (kChunkSize - 1)];
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
};

template <class T>
std::unique_ptr<PoolBase> MakePool() {
  return std::make_unique<Pool<T>>();
}
}  // namespace detail

// One component kind of a context: its name, its type and, for data components, its storage.
struct ComponentInfo {
  std::string_view name;
  const std::type_info* type = nullptr;
  std::unique_ptr<detail::PoolBase> (*makePool)() = nullptr;  // null for a flag
};

template <class T>
ComponentInfo DataComponent(std::string_view name) {
  return {name, &typeid(T), &detail::MakePool<T>};
}
template <class T>
ComponentInfo FlagComponent(std::string_view name) {
  return {name, &typeid(T), nullptr};
}

class Context {
 public:
  using CreatedHandler = std::function<void(Context&, Entity)>;

  Context(std::string name, std::vector<ComponentInfo> components, int startCreationIndex = 0);
  virtual ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const std::string& contextName() const { return name_; }
  int totalComponents() const { return static_cast<int>(infos_.size()); }
  const std::vector<ComponentInfo>& componentInfos() const { return infos_; }
  // Index of the component of that type, or -1.
  int IndexOfType(const std::type_info& type) const;

  // ---- entities ----
  Entity CreateEntity();
  bool DestroyEntity(Entity e);
  bool IsAlive(Entity e) const {
    return e.index < slots_.size() && slots_[e.index].alive && slots_[e.index].version == e.version;
  }
  int count() const { return alive_; }
  // The creation index the next entity gets.
  int creationIndex() const { return nextCreationIndex_; }
  // The entity's creation index, or -1 for a dead or null handle.
  int CreationIndexOf(Entity e) const { return IsAlive(e) ? slots_[e.index].creationIndex : -1; }
  // Every live entity in creation order.
  void GetEntities(std::vector<Entity>& out) const;
  void Reset();

  // Handlers run in the order added, right after an entity is made.
  int AddEntityCreatedHandler(CreatedHandler handler);
  void RemoveEntityCreatedHandler(int id);

  // ---- components ----
  ComponentMask MaskOf(Entity e) const { return IsAlive(e) ? slots_[e.index].mask : 0; }
  bool Has(Entity e, int index) const {
    return index >= 0 && index < kMaxComponents && (MaskOf(e) >> index & 1u) != 0;
  }

  // The component, or null when the entity lacks it (or is dead).
  template <class T>
  T* Get(Entity e, int index) {
    if (!Has(e, index)) return nullptr;
    return &PoolOf<T>(index)->At(e.index);
  }

  // The object the next Add of this index on this entity takes (the component itself while it
  // is present); null for a dead entity or a flag index.
  template <class T>
  T* Pooled(Entity e, int index) {
    if (!CheckData(e, index, "fill")) return nullptr;
    return &PoolOf<T>(index)->Ensure(e.index);
  }

  template <class T, class U>
  bool Add(Entity e, int index, U&& value) {
    if (!CheckData(e, index, "add")) return false;
    if (Has(e, index)) return Refuse(e, index, "add: the entity already has it");
    Store<T>(e, index, std::forward<U>(value));
    SetBit(e, index, true);
    return true;
  }

  template <class T, class U>
  bool Replace(Entity e, int index, U&& value) {
    if (!CheckData(e, index, "replace")) return false;
    const bool had = Has(e, index);
    Store<T>(e, index, std::forward<U>(value));
    if (had) {
      Notify(e, index, slots_[e.index].mask, slots_[e.index].mask, true);
    } else {
      SetBit(e, index, true);
    }
    return true;
  }

  bool Remove(Entity e, int index);
  // Adds (true) or removes (false) a flag; the value it has already changes nothing.
  bool SetFlag(Entity e, int index, bool on);

  // ---- groups and indices ----
  // The group of that matcher, made on first use and kept (the reference stays good).
  Group& GetGroup(const Matcher& matcher);
  // The context keeps the index; a second index of the same name is refused.
  bool AddEntityIndex(std::unique_ptr<EntityIndexBase> index);
  EntityIndexBase* GetEntityIndex(std::string_view name) const;

  // Serial number of creation (never restarts), for creation-order sorting.
  std::uint64_t SerialOf(Entity e) const { return slots_[e.index].serial; }

 private:
  struct Slot {
    ComponentMask mask = 0;
    std::uint32_t version = 0;
    bool alive = false;
    int creationIndex = 0;
    std::uint64_t serial = 0;
  };

  template <class T>
  detail::Pool<T>* PoolOf(int index) {
    assert(*infos_[index].type == typeid(T));
    return static_cast<detail::Pool<T>*>(pools_[index].get());
  }

  template <class T, class U>
  void Store(Entity e, int index, U&& value) {
    static_assert(std::is_same_v<std::remove_cvref_t<U>, T>, "Store takes the component type");
    T& slot = PoolOf<T>(index)->Ensure(e.index);
    if (&slot != &value) slot = std::forward<U>(value);
  }

  bool CheckData(Entity e, int index, std::string_view what);
  bool CheckIndex(Entity e, int index, std::string_view what);
  bool Refuse(Entity e, int index, std::string_view why) const;
  void SetBit(Entity e, int index, bool on);
  void Notify(Entity e, int index, ComponentMask before, ComponentMask after, bool replaced);

  std::string name_;
  std::vector<ComponentInfo> infos_;
  std::vector<std::unique_ptr<detail::PoolBase>> pools_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  int startCreationIndex_ = 0;
  int nextCreationIndex_ = 0;
  std::uint64_t nextSerial_ = 0;
  int alive_ = 0;

  std::vector<std::pair<int, CreatedHandler>> createdHandlers_;
  int nextHandlerId_ = 1;

  std::unordered_map<Matcher, std::unique_ptr<Group>> groups_;
  std::vector<std::vector<Group*>> groupsByIndex_;
  std::vector<std::unique_ptr<EntityIndexBase>> indices_;
  std::vector<Entity> scratch_;
};

}  // namespace engine::ecs
