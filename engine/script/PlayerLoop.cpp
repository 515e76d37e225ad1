/*
 * Runs one frame as a fixed sequence of world passes, hook phases and scheduler passes, and keeps
 * the registry of hooks and reset handlers. Step sets the current phase, calls World or Scheduler,
 * and has RunHooks call the hooks registered for each phase. Reset tears the engine down, world
 * first, and keeps system hooks and reset handlers. All of it shares one static State.
 */
#include "engine/script/PlayerLoop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/script/Routine.h"

namespace engine {
namespace {
// Shared ownership lets RunHooks hold an entry that is removed mid-phase; `removed` then tells it
// to skip the call.
struct HookEntry {
  HookId id;
  Phase phase;
  int order;
  FrameHook fn;
  bool system;
  bool removed = false;
};
struct ResetEntry {
  HookId id;
  std::function<void()> fn;
};
// Ids start at 1 because 0 is the answer for a refused empty function.
struct State {
  std::vector<std::shared_ptr<HookEntry>> hooks;
  std::vector<ResetEntry> resets;
  HookId next = 1;
  bool inFrame = false;
  Phase phase = Phase::EarlyUpdate;
};
// Built on first use, so registrations from static initializers in other sources find it ready.
State& S() {
  static State s;
  return s;
}

HookId Add(Phase phase, FrameHook hook, int order, bool system) {
  if (!hook) return 0;
  auto e =
      std::make_shared<HookEntry>(HookEntry{S().next++, phase, order, std::move(hook), system});
  S().hooks.push_back(e);
  return e->id;
}

// Works on a snapshot, so hooks may add or remove hooks while it runs. The stable sort keeps
// insertion order among equals: hooks added with orders 5, 0, 5 run second, first, third.
void RunHooks(Phase phase) {
  S().phase = phase;
  std::vector<std::shared_ptr<HookEntry>> list;
  for (auto& h : S().hooks)
    if (h->phase == phase && !h->removed) list.push_back(h);
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->order < b->order; });
  float dt = Time::deltaTime();
  for (auto& h : list)
    if (!h->removed) detail::World::Guard("frame hook", [&] { h->fn(dt); });
}
}  // namespace

HookId PlayerLoop::AddHook(Phase phase, FrameHook hook, int order) {
  return Add(phase, std::move(hook), order, false);
}
HookId PlayerLoop::AddSystemHook(Phase phase, FrameHook hook, int order) {
  return Add(phase, std::move(hook), order, true);
}

bool PlayerLoop::RemoveHook(HookId id) {
  auto& v = S().hooks;
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& h) { return h->id == id; });
  if (it == v.end()) return false;
  (*it)->removed = true;
  v.erase(it);
  return true;
}

HookId PlayerLoop::AddResetHandler(std::function<void()> handler) {
  if (!handler) return 0;
  HookId id = S().next++;
  S().resets.push_back({id, std::move(handler)});
  return id;
}

bool PlayerLoop::RemoveResetHandler(HookId id) {
  auto& v = S().resets;
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& r) { return r.id == id; });
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

bool PlayerLoop::inFrame() { return S().inFrame; }
Phase PlayerLoop::currentPhase() { return S().phase; }

void PlayerLoop::Step(float realDeltaSeconds) {
  if (S().inFrame) {
    Log::Error("PlayerLoop::Step called inside a frame: ignored");
    return;
  }
  auto& world = detail::World::Get();
  S().inFrame = true;
  world.SetInFrame(true);
  Time::Advance(realDeltaSeconds);
  RunHooks(Phase::EarlyUpdate);
  S().phase = Phase::Update;
  world.StartPass();
  while (Time::BeginFixedStep()) {
    S().phase = Phase::FixedUpdate;
    world.FixedUpdatePass();
    RunHooks(Phase::FixedUpdate);
    Time::EndFixedStep();
  }
  // The fixed loop may have left FixedUpdate as the current phase.
  S().phase = Phase::Update;
  world.UpdatePass();
  RunHooks(Phase::Update);
  detail::Scheduler::RunFrame();
  RunHooks(Phase::Animation);
  RunHooks(Phase::Tweens);
  S().phase = Phase::LateUpdate;
  world.LateUpdatePass();
  RunHooks(Phase::LateUpdate);
  S().phase = Phase::EndOfFrame;
  detail::Scheduler::RunEndOfFrame();
  RunHooks(Phase::EndOfFrame);
  world.EndOfFramePass();
  // The frame counts as over before the PostFrame hooks run, so inFrame() is false in them.
  S().inFrame = false;
  world.SetInFrame(false);
  RunHooks(Phase::PostFrame);
}

void PlayerLoop::Reset() {
  S().inFrame = false;
  // Comes first so that OnDisable and OnDestroy still find scheduler, time and hooks in place;
  // routines and invokes they start are dropped by the next line.
  detail::World::Get().Reset();
  detail::Scheduler::Reset();
  Time::Reset();
  Random::Seed(Random::Engine::default_seed);
  Application::Reset();
  Prefabs::Clear();
  auto& v = S().hooks;
  for (auto& h : v)
    if (!h->system) h->removed = true;
  v.erase(std::remove_if(v.begin(), v.end(), [](const auto& h) { return h->removed; }), v.end());
  // Handlers may add or remove handlers; the copy makes such changes count from the next Reset.
  auto resets = S().resets;
  for (auto& r : resets) detail::World::Guard("reset handler", r.fn);
}

}  // namespace engine
