/*
 * Keeps entities in reusable slots, each with a bit mask of the components present, and reports
 * mask changes to the groups concerned. A change passes the checks first, then SetBit alters the
 * mask and Notify hands the old and new masks to the groups whose matcher names that index.
 * Creation order comes from the slots' serials, which a reset does not restart. Observers and
 * created handlers run inside these calls, so slot storage can move before they return.
 */
#include "engine/ecs/Context.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ecs/EntityIndex.h"
#include "engine/ecs/Group.h"

namespace engine::ecs {

Context::Context(std::string name, std::vector<ComponentInfo> components, int startCreationIndex)
    : name_(std::move(name)),
      infos_(std::move(components)),
      startCreationIndex_(startCreationIndex),
      nextCreationIndex_(startCreationIndex) {
  if (infos_.size() > static_cast<std::size_t>(kMaxComponents)) {
    Log::Error("ecs: context " + name_ + " has " + std::to_string(infos_.size()) +
               " components; only the first 64 are kept");
    infos_.resize(kMaxComponents);
  }
  pools_.resize(infos_.size());
  // A flag has no makePool, so its pool stays null; CheckData later tells flags from data
  // components by that null.
  for (std::size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i].makePool) pools_[i] = infos_[i].makePool();
  groupsByIndex_.resize(infos_.size());
}

// Members die in reverse order of declaration, so the entity indices go before the groups and can
// still unsubscribe from them. Keep indices_ declared after groups_.
Context::~Context() = default;

int Context::IndexOfType(const std::type_info& type) const {
  for (std::size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i].type && *infos_[i].type == type) return static_cast<int>(i);
  return -1;
}

Entity Context::CreateEntity() {
  std::uint32_t index;
  if (!free_.empty()) {
    // The slot freed last is reused first. Its version rose when its entity was destroyed, so
    // after handle {3, 0} dies the slot yields {3, 1}.
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.alive = true;
  s.mask = 0;
  s.creationIndex = nextCreationIndex_++;
  s.serial = nextSerial_++;
  ++alive_;
  // The handle is built before the handlers run: one that creates entities can grow slots_ and
  // leave s dangling.
  const Entity e{index, s.version};
  for (std::size_t i = 0; i < createdHandlers_.size(); ++i)
    if (createdHandlers_[i].second) createdHandlers_[i].second(*this, e);
  return e;
}

bool Context::DestroyEntity(Entity e) {
  if (!IsAlive(e)) {
    Log::Error("ecs: destroy of an entity of " + name_ + " that is not alive");
    return false;
  }
  // Components go one at a time while the entity is still alive, so mask 101 becomes 100 and then
  // 000, with group events at each step. The slot is looked up afresh each pass because observers
  // may change the mask or grow slots_.
  for (int i = 0; i < totalComponents(); ++i)
    if (slots_[e.index].mask >> i & 1u) SetBit(e, i, false);
  Slot& s = slots_[e.index];
  s.alive = false;
  s.mask = 0;
  --alive_;
  // A slot whose version would wrap is never used again, so old handles stay invalid.
  if (++s.version != std::numeric_limits<std::uint32_t>::max()) free_.push_back(e.index);
  return true;
}

void Context::GetEntities(std::vector<Entity>& out) const {
  out.clear();
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].alive) out.push_back({i, slots_[i].version});
  // Slot order stops matching creation order once a freed slot is reused, hence the sort by
  // serial.
  std::sort(out.begin(), out.end(),
            [&](Entity a, Entity b) { return slots_[a.index].serial < slots_[b.index].serial; });
}

void Context::Reset() {
  GetEntities(scratch_);
  // Observers of one destruction may destroy other listed entities, so each is tested again before
  // its turn.
  for (Entity e : scratch_)
    if (IsAlive(e)) DestroyEntity(e);
  nextCreationIndex_ = startCreationIndex_;
}

int Context::AddEntityCreatedHandler(CreatedHandler handler) {
  createdHandlers_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void Context::RemoveEntityCreatedHandler(int id) {
  std::erase_if(createdHandlers_, [id](const auto& h) { return h.first == id; });
}

bool Context::CheckIndex(Entity e, int index, std::string_view what) {
  // The index is tested before the entity because Refuse uses it to look up the component's name.
  if (index < 0 || index >= totalComponents()) {
    Log::Error("ecs: " + std::string(what) + " of component index " + std::to_string(index) +
               ", which " + name_ + " does not have");
    return false;
  }
  if (!IsAlive(e)) return Refuse(e, index, std::string(what) + " on an entity that is not alive");
  return true;
}

bool Context::CheckData(Entity e, int index, std::string_view what) {
  if (!CheckIndex(e, index, what)) return false;
  if (!pools_[index]) return Refuse(e, index, std::string(what) + ": it is a flag");
  return true;
}

bool Context::Refuse(Entity, int index, std::string_view why) const {
  Log::Error("ecs: " + name_ + "." + std::string(infos_[index].name) + " " + std::string(why));
  return false;
}

bool Context::Remove(Entity e, int index) {
  if (!CheckIndex(e, index, "remove")) return false;
  if (!Has(e, index)) return Refuse(e, index, "remove: the entity does not have it");
  SetBit(e, index, false);
  return true;
}

bool Context::SetFlag(Entity e, int index, bool on) {
  if (!CheckIndex(e, index, "flag")) return false;
  if (Has(e, index) != on) SetBit(e, index, on);
  return true;
}

void Context::SetBit(Entity e, int index, bool on) {
  // The mask changes before anyone is told, so during the events Get finds an added component and
  // returns null for a removed one. Turning on index 2 in mask 001 reports 001 before and 101
  // after.
  ComponentMask& mask = slots_[e.index].mask;
  const ComponentMask before = mask;
  if (on) {
    mask |= ComponentMask{1} << index;
  } else {
    mask &= ~(ComponentMask{1} << index);
  }
  Notify(e, index, before, mask, false);
}

void Context::Notify(Entity e, int index, ComponentMask before, ComponentMask after,
                     bool replaced) {
  const std::vector<Group*>& groups = groupsByIndex_[index];
  for (std::size_t i = 0; i < groups.size(); ++i)
    groups[i]->HandleChange(e, before, after, replaced);
}

Group& Context::GetGroup(const Matcher& matcher) {
  auto it = groups_.find(matcher);
  if (it != groups_.end()) return *it->second;
  auto group = std::make_unique<Group>(*this, matcher);
  Group* g = group.get();
  groups_.emplace(matcher, std::move(group));
  // The group is listed only under the indices its matcher names, so changes to other components
  // never reach it.
  for (int i = 0; i < totalComponents(); ++i)
    if (matcher.indices() >> i & 1u) groupsByIndex_[i].push_back(g);
  return *g;
}

bool Context::AddEntityIndex(std::unique_ptr<EntityIndexBase> index) {
  if (!index) return false;
  if (GetEntityIndex(index->name())) {
    Log::Error("ecs: " + name_ + " already has an entity index named " + index->name());
    return false;
  }
  indices_.push_back(std::move(index));
  return true;
}

EntityIndexBase* Context::GetEntityIndex(std::string_view name) const {
  for (const auto& i : indices_)
    if (i->name() == name) return i.get();
  return nullptr;
}

}  // namespace engine::ecs
