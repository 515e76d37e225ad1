/*
 * Gathers entities that enter or leave the watched groups into a list that a consumer reads and
 * then clears. Groups call back through the observer registration, EventOf picks which callbacks
 * count, and Collect skips repeats. The groups must outlive the collector, whose destructor
 * unregisters from them.
 */
#include "engine/ecs/Collector.h"

namespace engine::ecs {

Collector::Collector(Group& group, GroupEvent event) : Collector({{&group, event}}) {}

Collector::Collector(std::vector<std::pair<Group*, GroupEvent>> triggers)
    : triggers_(std::move(triggers)) {
  Activate();
}

Collector::~Collector() {
  for (auto& [g, ev] : triggers_) g->RemoveObserver(this);
}

void Collector::Activate() {
  if (active_) return;
  active_ = true;
  for (auto& [g, ev] : triggers_) g->AddObserver(this);
}

void Collector::Deactivate() {
  if (!active_) return;
  active_ = false;
  for (auto& [g, ev] : triggers_) g->RemoveObserver(this);
  ClearCollectedEntities();
}

void Collector::ClearCollectedEntities() {
  // Resets just the marks in use, so the cost follows the list and not the highest index.
  for (Entity e : collected_) marks_[e.index] = 0;
  collected_.clear();
}

GroupEvent Collector::EventOf(const Group& g) const {
  for (const auto& [group, ev] : triggers_)
    if (group == &g) return ev;
  return GroupEvent::Added;
}

void Collector::OnEntityAdded(Group& g, Entity e) {
  if (EventOf(g) != GroupEvent::Removed) Collect(e);
}

void Collector::OnEntityRemoved(Group& g, Entity e) {
  if (EventOf(g) != GroupEvent::Added) Collect(e);
}

void Collector::Collect(Entity e) {
  if (e.index >= marks_.size()) marks_.resize(e.index + 1, 0);
  // Storing version + 1 leaves 0 free to mean not collected, even for version 0.
  if (marks_[e.index] == e.version + 1) return;
  // A mark of an older version belongs to a dead entity that stays listed beside this one.
  marks_[e.index] = e.version + 1;
  collected_.push_back(e);
}

}  // namespace engine::ecs
