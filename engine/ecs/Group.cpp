/*
 * Holds the entities whose masks satisfy a matcher, sorted by creation serial, and tells observers
 * when one joins, leaves or has a component replaced. The context feeds mask changes to
 * HandleChange, which updates the members before Tell runs. Joining and leaving raise version_, by
 * which GetEntities knows whether a filled buffer is still current.
 */
#include "engine/ecs/Group.h"

#include <algorithm>

namespace engine::ecs {

Group::Group(Context& context, const Matcher& matcher) : context_(context), matcher_(matcher) {
  std::vector<Entity> all;
  context_.GetEntities(all);
  for (Entity e : all)
    if (matcher_.Matches(context_.MaskOf(e))) members_.push_back(e);
}

Group::Snapshot Group::GetEntities() {
  Buffer* pick = nullptr;
  for (auto& b : buffers_) {
    // A current buffer is shared even while in use; a stale one is refilled only with no users. If
    // a loop walks version 5 and adds a member, a nested call fills another buffer for version 6.
    if (b->version == version_) return Snapshot(b.get());
    if (!pick && b->users == 0) pick = b.get();
  }
  if (!pick) pick = buffers_.emplace_back(std::make_unique<Buffer>()).get();
  pick->entities.assign(members_.begin(), members_.end());
  pick->version = version_;
  return Snapshot(pick);
}

void Group::AddObserver(IGroupObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Group::RemoveObserver(IGroupObserver* observer) {
  auto it = std::find(observers_.begin(), observers_.end(), observer);
  if (it == observers_.end()) return;
  // Erasing during Tell would shift later observers and make its loop skip one, so the entry is
  // only nulled.
  if (telling_ > 0) {
    *it = nullptr;
    observersDirty_ = true;
  } else {
    observers_.erase(it);
  }
}

void Group::HandleChange(Entity e, ComponentMask before, ComponentMask after, bool replaced) {
  const bool was = matcher_.Matches(before);
  const bool is = matcher_.Matches(after);
  if (!was && is) {
    Insert(e);
    Tell(Event::Added, e);
  } else if (was && !is) {
    Erase(e);
    Tell(Event::Removed, e);
  } else if (was && is && replaced) {
    Tell(Event::Updated, e);
  }
}

void Group::Insert(Entity e) {
  ++version_;
  const std::uint64_t serial = context_.SerialOf(e);
  // New entities are the newest: most inserts append.
  if (members_.empty() || context_.SerialOf(members_.back()) < serial) {
    members_.push_back(e);
    return;
  }
  // An older entity gained a component: serial 5 goes between 3 and 8.
  auto it = std::lower_bound(members_.begin(), members_.end(), serial,
                             [&](Entity m, std::uint64_t s) { return context_.SerialOf(m) < s; });
  members_.insert(it, e);
}

void Group::Erase(Entity e) {
  ++version_;
  const std::uint64_t serial = context_.SerialOf(e);
  auto it = std::lower_bound(members_.begin(), members_.end(), serial,
                             [&](Entity m, std::uint64_t s) { return context_.SerialOf(m) < s; });
  // lower_bound gives the next newer member when e is absent, hence the equality test.
  if (it != members_.end() && *it == e) members_.erase(it);
}

void Group::Tell(Event event, Entity e) {
  ++telling_;
  for (std::size_t i = 0; i < observers_.size(); ++i) {
    IGroupObserver* o = observers_[i];
    if (!o) continue;
    switch (event) {
      case Event::Added:
        o->OnEntityAdded(*this, e);
        break;
      case Event::Removed:
        o->OnEntityRemoved(*this, e);
        break;
      case Event::Updated:
        o->OnEntityUpdated(*this, e);
        break;
    }
  }
  // Observers can trigger nested Tell calls, so only the outermost one removes the nulled entries.
  if (--telling_ == 0 && observersDirty_) {
    std::erase(observers_, nullptr);
    observersDirty_ = false;
  }
}

}  // namespace engine::ecs
