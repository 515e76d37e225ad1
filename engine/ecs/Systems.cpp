/*
 * Registers systems and runs them step by step. Add sorts a system once into step lists by the
 * interfaces it implements, so the step calls walk those lists without casting again, while the
 * reactive calls search the entries each time and descend into nested lists.
 */
#include "engine/ecs/Systems.h"

namespace engine::ecs {

// A null system is ignored. entries_ owns the system; the step lists hold a plain pointer, which
// stays good when the vector grows because only the unique_ptr moves, and a position instead of an
// entry address.
Systems& Systems::Add(std::unique_ptr<ISystem> system, std::string name) {
  if (!system) return *this;
  const std::size_t at = entries_.size();
  ISystem* s = entries_.emplace_back(Entry{std::move(system), std::move(name)}).system.get();
  if (auto* i = dynamic_cast<IInitializeSystem*>(s)) initialize_.emplace_back(i, at);
  if (auto* x = dynamic_cast<IExecuteSystem*>(s)) execute_.emplace_back(x, at);
  if (auto* c = dynamic_cast<ICleanupSystem*>(s)) cleanup_.emplace_back(c, at);
  if (auto* t = dynamic_cast<ITearDownSystem*>(s)) tearDown_.emplace_back(t, at);
  return *this;
}

template <class I, class Fn>
void Systems::Run(const StepList<I>& list, Step step, Fn fn) {
  for (const auto& [system, entry] : list) {
    if (monitor_) monitor_(entries_[entry].name, step);
    fn(*system);
  }
}

void Systems::Initialize() {
  Run(initialize_, Step::Initialize, [](IInitializeSystem& s) { s.Initialize(); });
}
void Systems::Execute() {
  Run(execute_, Step::Execute, [](IExecuteSystem& s) { s.Execute(); });
}
void Systems::Cleanup() {
  Run(cleanup_, Step::Cleanup, [](ICleanupSystem& s) { s.Cleanup(); });
}
void Systems::TearDown() {
  Run(tearDown_, Step::TearDown, [](ITearDownSystem& s) { s.TearDown(); });
}

namespace {
template <class Fn>
void ForEachReactive(const Systems& list, Fn fn) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    ISystem* s = list.SystemAt(i);
    if (auto* r = dynamic_cast<IReactiveSystem*>(s)) fn(*r);
    // Systems is not an IReactiveSystem, so a nested list fails the cast above and is walked here.
    if (auto* nested = dynamic_cast<const Systems*>(s)) ForEachReactive(*nested, fn);
  }
}
}  // namespace

void Systems::ActivateReactiveSystems() {
  ForEachReactive(*this, [](IReactiveSystem& r) { r.Activate(); });
}
void Systems::DeactivateReactiveSystems() {
  ForEachReactive(*this, [](IReactiveSystem& r) { r.Deactivate(); });
}
void Systems::ClearReactiveSystems() {
  ForEachReactive(*this, [](IReactiveSystem& r) { r.Clear(); });
}

}  // namespace engine::ecs
