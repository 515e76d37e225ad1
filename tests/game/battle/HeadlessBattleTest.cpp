// A whole battle of the shipped content: six trucks against six convoys, with unit and car views
// whose animators play the catalogue's clips, until one side has no unit left.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/GameSystems.h"
#include "config/ConfigRecords.h"
#include "engine/core/Random.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/StandInBattle.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.f / 30.f;
constexpr int kMaxFrames = 30 * 300;  // five minutes of game time

struct Outcome {
  std::vector<std::uint64_t> frames;  // digest of every frame
  int winner = 0;                     // 1 the player, -1 the enemy, 0 none
  bool allViewsReturned = false;
};

// FNV-1a over the hit points, positions and alive counts of every unit.
class Digest {
 public:
  void Add(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(bits);
  }
  void Add(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h_ = (h_ ^ ((v >> (8 * i)) & 0xFFu)) * 1099511628211ull;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

class HeadlessBattleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadShippedConfig(); }

  static Outcome Fight(std::uint32_t seed) {
    Outcome out;
    engine::PlayerLoop::Reset();
    engine::Random::Seed(seed);
    Contexts contexts;
    ContextsIdExtensions::SubscribeId(contexts);
    StandInBattleField field(contexts, ShippedCatalogue());
    GameSystems systems(contexts);
    systems.Start();
    StandInHost host(contexts, field);

    const int heroes[] = {10001, 10002, 10301, 10404, 10401, 10403};
    const int soldiers[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1010, 1011, 1016};
    for (int slot = 0; slot < 6; ++slot) {
      std::vector<StandInHost::Squad> squads;
      for (int k = 0; k < 3; ++k)
        squads.push_back({soldiers[(slot * 3 + k) % 11], 6 + (slot + k) % 3, 0});
      host.AddBlock(true, slot, heroes[slot], 10, 3, squads, 20000);
    }
    const int convoys[] = {351, 401, 451, 502, 552, 602};
    for (int slot = 0; slot < 6; ++slot) {
      const auto* row = EntityData_MotorcadeCfgMgr::Instance().GetDataByID(convoys[slot]);
      EXPECT_NE(row, nullptr) << convoys[slot];
      if (row) host.AddConvoy(slot, *row, 2);
    }

    GameGroup players = contexts.game.GetGroup(GameMatcher::AllOf(
        {GameMatcher::ComponentsTagPlayerTag(), GameMatcher::ComponentsBattleStatsComp(),
         GameMatcher::ComponentsTransformPosComp()}));
    GameGroup enemies = contexts.game.GetGroup(GameMatcher::AllOf(
        {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp(),
         GameMatcher::ComponentsTransformPosComp()}));
    engine::PlayerLoop::AddHook(engine::Phase::Update, [&systems](float) { systems.Tick(); });
    field.state = StageState::Battle;
    for (int frame = 0; frame < kMaxFrames && out.winner == 0; ++frame) {
      engine::PlayerLoop::Step(kFrame);
      field.ClearRecords();
      Digest d;
      for (const GameEntity& u : host.units) {
        if (!u) continue;
        d.Add(StatsCompEx::GetStat(u, StatFlag::Hp));
        const engine::Vector3 p = u.componentsTransformPosComp()->Value;
        for (float c : {p.x, p.y, p.z}) d.Add(c);
      }
      d.Add(static_cast<std::uint32_t>(players.count()));
      d.Add(static_cast<std::uint32_t>(enemies.count()));
      out.frames.push_back(d.value());
      // The stage's frame check: a side without units has lost, the player when both have.
      if (players.count() == 0)
        out.winner = -1;
      else if (enemies.count() == 0)
        out.winner = 1;
    }

    // The cheer, then the battle's end: every entity goes and every view is given back.
    field.state = StageState::Cheer;
    for (int frame = 0; frame < 30; ++frame) engine::PlayerLoop::Step(kFrame);
    field.state = StageState::None;
    std::vector<GameEntity> all;
    contexts.game.GetEntities(all);
    for (const GameEntity& e : all) e.isComponentsBaseDestroyFlag(true);
    systems.RunOnce();
    out.allViewsReturned = contexts.game.count() == 0;
    for (const GameEntity& u : host.units) out.allViewsReturned = out.allViewsReturned && !u;
    contexts.game.Reset();
    engine::PlayerLoop::Reset();
    return out;
  }
};

TEST_F(HeadlessBattleTest, ASeededBattleEndsInVictoryAndRepeatsFrameByFrame) {
  const Outcome first = Fight(7);
  ASSERT_NE(first.winner, 0) << "no side won within " << kMaxFrames << " frames";
  EXPECT_TRUE(first.allViewsReturned);

  const Outcome again = Fight(7);
  EXPECT_EQ(again.winner, first.winner);
  ASSERT_EQ(again.frames.size(), first.frames.size());
  for (std::size_t i = 0; i < first.frames.size(); ++i)
    ASSERT_EQ(again.frames[i], first.frames[i]) << "frame " << i;

  // The start delays, rolls and random orders come from the seed.
  const Outcome other = Fight(8);
  EXPECT_NE(other.frames, first.frames);
}

}  // namespace
}  // namespace game::test
