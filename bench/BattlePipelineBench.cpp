// One run of the battle's 25 systems (execute, then clean-up) over a battle of the shipped
// units, 50 to 400 a side on six trucks a side, with stand-in views. Each frame a twentieth of
// the units replace an animator parameter (woken reactive systems) and as many damage events
// are made and destroyed, so that creation, destruction and the collectors take part.
// Goal: 200 units a side in at most 1/500 of a 33.3 ms frame (66.7 us), and at most 2.3 times
// the cost per doubling of the units.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "battle/sim/Contexts.h"
#include "battle/sim/EntityUtil.h"
#include "battle/sim/GameSystems.h"
#include "battle/sim/StatsCompEx.h"
#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/BattleFieldDouble.h"

// Every allocation of the program is counted, so that the frame's can be reported.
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

using engine::Vector3;
using game::GameEntity;

bool LoadShippedConfig() {
  std::ifstream in(std::string(CONVOY_CONTENT_DIR) + "/Config/Config.data", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return bytes.size() >= 4 && game::ConfigManager::DeserializeFile(bytes);
}

// A battle as the battle host links it: blocks, cars and units with their stats and buffs.
class Battle {
 public:
  explicit Battle(int unitsPerSide) : field_(contexts_), systems_(contexts_) {
    game::ContextsIdExtensions::SubscribeId(contexts_);
    std::vector<int> soldiers, heroes;
    for (const auto& [id, row] : game::EntityData_SoldierCfgMgr::Instance().Dict())
      soldiers.push_back(id);
    for (const auto& [id, row] : game::EntityData_HeroCfgMgr::Instance().Dict())
      heroes.push_back(id);
    for (bool player : {true, false}) {
      for (int slot = 0; slot < 6; ++slot) {
        GameEntity block = Side(contexts_.game.CreateEntity(), player);
        block.AddComponentsTransformPosComp(Vector3{player ? -10.f : 10.f, 0, 4.f * slot});
        block.AddComponentsBattleVehicalComp(slot);
        field_.AddView(block, "truck");
        blocks_[player ? 0 : 1][slot] = block;
        GameEntity car = contexts_.game.CreateEntity();
        car.isComponentsTagCarTag(true);
        car.AddComponentsBattleViewParentComp(block.componentsBaseIdComp()->Value, false);
        field_.AddView(car, "car");
        cars_[player ? 0 : 1][slot] = car;
      }
      for (int i = 0; i < unitsPerSide; ++i) {
        const bool hero = i % 6 == 0;
        const auto& ids = hero ? heroes : soldiers;
        LinkUnit(player, {hero, ids[static_cast<std::size_t>(i) % ids.size()], 1 + i % 5, 0},
                 i % 6);
      }
    }
    systems_.Start();
  }

  void Frame() {
    for (std::size_t i = next_; i < units_.size(); i += 20)
      units_[i].ReplaceComponentsBaseAnimIdComp(1, true);
    for (std::size_t i = next_; i < units_.size(); i += 20) {
      GameEntity dmg = contexts_.game.CreateEntity();
      dmg.AddComponentsBattleDmgComp();
      dmg.AddComponentsTransformPosComp(units_[i].componentsTransformPosComp()->Value);
      dmg.isComponentsBaseDestroyFlag(true);
    }
    next_ = (next_ + 1) % 20;
    systems_.Tick();
  }
  int entityCount() const { return contexts_.game.count(); }

 private:
  static GameEntity Side(GameEntity e, bool player) {
    e.isComponentsTagPlayerTag(player);
    e.isComponentsTagEnemyTag(!player);
    return e;
  }

  void LinkUnit(bool player, const game::CfgData& data, int slot) {
    const GameEntity& block = blocks_[player ? 0 : 1][slot];
    const GameEntity& car = cars_[player ? 0 : 1][slot];
    GameEntity e = Side(contexts_.game.CreateEntity(), player);
    e.isComponentsTagHeroTag(data.isHero);
    e.AddComponentsTransformPosComp(block.componentsTransformPosComp()->Value);
    e.AddComponentsTransformVelComp(0.f);
    e.AddComponentsTransformRotComp(Vector3{});
    field_.AddView(e);
    e.isComponentsBattleSkillDelayFlag(true);
    game::EntityUtil::AddStats(e, data, block.componentsBaseIdComp()->Value,
                               car.componentsBaseIdComp()->Value);
    game::TimerCompEx::ResetTimer(e, game::TimerFlag::AtkForcast, 0.5f);
    std::vector<game::BuffData> buffs;
    for (const auto& [id, row] : game::EntityData_BuffCfgMgr::Instance().Dict())
      buffs.push_back({id, static_cast<game::BuffFlag>(row.BuffType), 0, row.MaxOverlays, 0.f});
    e.AddComponentsBattleBuffsComp(std::move(buffs));
    units_.push_back(e);
  }

  game::Contexts contexts_;
  game::test::BattleFieldDouble field_;
  game::GameSystems systems_;
  GameEntity blocks_[2][6], cars_[2][6];
  std::vector<GameEntity> units_;
  std::size_t next_ = 0;
};

void BM_BattlePipelineFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::PlayerLoop::Reset();
  if (!LoadShippedConfig()) {
    state.SkipWithError("Config/Config.data not built or does not load");
    return;
  }
  const int perSide = static_cast<int>(state.range(0));
  {
    Battle battle(perSide);
    engine::Time::Advance(1.f / 30.f);
    for (int i = 0; i < 40; ++i) battle.Frame();  // buffers and pools reach their size
    const std::int64_t before = gAllocations.load();
    for (auto _ : state) battle.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["entities"] = battle.entityCount();
    state.counters["per_unit"] = benchmark::Counter(
        2.0 * perSide, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
  engine::PlayerLoop::Reset();
}
BENCHMARK(BM_BattlePipelineFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
