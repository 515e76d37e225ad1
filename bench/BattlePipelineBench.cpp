// One run of the battle's 25 systems (execute, then clean-up) in a battle of the shipped units,
// 50 to 400 a side on six trucks a side: a hero on each truck and soldiers of every kind on its
// six grids (melee and ranged, multi-target attacks, heals, buffs and damage over time, homing
// and arcing missiles, blinks, dashes and morphs). The unit and car views play their models'
// clips from the asset catalogue and fire the clips' events, so units keep attacking and
// searching. Only the systems' run is timed, on the thread's CPU clock; the views' animators,
// the engine's frame and the rebuilding of the battle are not. The battle is built again once a
// side has lost a tenth of its units, so every timed frame fights at nearly full strength. Goal:
// 200 units a side in at most 1/500 of a 33.3 ms frame (66.7 us), and at most 2.3 times the cost
// per doubling of the units.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ShippedConfig.h"
#include "battle/sim/Contexts.h"
#include "battle/sim/GameSystems.h"
#include "battle/sim/StatsCompEx.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/StandInBattle.h"

// Every allocation of the program is counted, so that the systems' run can report its own.
namespace {
std::atomic<std::int64_t> gAllocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using game::GameEntity;
using game::test::StandInHost;

constexpr float kFrame = 1.f / 30.f;
// Units have this many times their tables' hit points. A unit's death turns every hit still
// aimed at it into an area hit over its whole side (the shipped skills hit 360 degrees and a
// radius of 0 becomes 999), which ends a battle of full sides within a second; tougher units
// keep both sides at strength for many frames.
constexpr float kToughness = 50.f;

// CPU time of this thread: what other programs on the machine do is not counted.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class Battle {
 public:
  explicit Battle(int unitsPerSide)
      : field_(contexts_, game::test::ShippedCatalogue()),
        systems_(contexts_),
        host_(contexts_, field_) {
    game::ContextsIdExtensions::SubscribeId(contexts_);
    systems_.Start();
    game::test::AddShippedConvoys(host_, unitsPerSide, kToughness);
    start_[0] = host_.Count(true);
    start_[1] = host_.Count(false);
    hook_ = engine::PlayerLoop::AddHook(engine::Phase::Update, [this](float) { Run(); });
    field_.state = game::StageState::Battle;
  }
  ~Battle() { engine::PlayerLoop::RemoveHook(hook_); }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // One engine frame; the systems' part of it is timed.
  void Frame() {
    engine::PlayerLoop::Step(kFrame);
    field_.ClearRecords();
  }
  // Both sides still hold nine tenths of their units.
  bool AtStrength() const {
    return host_.Count(true) * 10 >= start_[0] * 9 && host_.Count(false) * 10 >= start_[1] * 9;
  }
  double lastRunSeconds() const { return lastRun_; }
  std::int64_t lastRunAllocations() const { return lastAllocs_; }
  int entityCount() const { return contexts_.game.count(); }

 private:
  void Run() {
    const std::int64_t allocs = gAllocations.load(std::memory_order_relaxed);
    const double t0 = ThreadSeconds();
    systems_.Tick();
    lastRun_ = ThreadSeconds() - t0;
    lastAllocs_ = gAllocations.load(std::memory_order_relaxed) - allocs;
  }

  game::Contexts contexts_;
  game::test::StandInBattleField field_;
  game::GameSystems systems_;
  StandInHost host_;
  int start_[2] = {0, 0};
  engine::HookId hook_ = 0;
  double lastRun_ = 0;
  std::int64_t lastAllocs_ = 0;
};

void BM_BattlePipelineFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::PlayerLoop::Reset();
  if (!bench::LoadShippedConfig()) {
    state.SkipWithError("Config/Config.data not built or does not load");
    return;
  }
  const int perSide = static_cast<int>(state.range(0));
  std::unique_ptr<Battle> battle;
  std::uint32_t seed = 1;
  std::int64_t allocations = 0, frames = 0, entities = 0;
  for (auto _ : state) {
    if (!battle || !battle->AtStrength()) {
      battle.reset();
      engine::PlayerLoop::Reset();  // drops the old battle's views and waiting routines
      engine::Random::Seed(seed++);
      battle = std::make_unique<Battle>(perSide);
      // The start delays run out and the first attacks are under way.
      for (int i = 0; i < 45; ++i) battle->Frame();
    }
    battle->Frame();
    state.SetIterationTime(battle->lastRunSeconds());
    allocations += battle->lastRunAllocations();
    entities += battle->entityCount();
    ++frames;
  }
  battle.reset();
  engine::PlayerLoop::Reset();
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["entities"] =
      static_cast<double>(entities) / static_cast<double>(std::max<std::int64_t>(frames, 1));
  state.counters["battles"] = static_cast<double>(seed - 1);
  state.counters["per_unit"] = benchmark::Counter(
      2.0 * perSide, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattlePipelineFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
