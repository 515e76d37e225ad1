/*
 * Checks how the battle systems treat convoy blocks and the cars on them: an empty block is
 * dropped, the rest of its side closes up, and a car without riders explodes or, on a hidden
 * block, is simply removed. The fixture links entities by id: cars and riders to their block
 * through the view parent, riders to a car through the attach component. Frames step the player
 * loop, whose Update hook ticks the systems, so a test changes entities first and reads the result
 * after the next frame. Slot positions must be in the field double before blocks are made, as each
 * block copies its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameSystems.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/BattleTestSupport.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

using engine::Vector3;

// Has to equal the numValue of the Car_Cover_Speed row in LoadConfig; the closing tests compare
// the speed of a move with it.
constexpr float kCoverSpeed = 6.f;

// Two sides of six slots: the player's at x = 0 and -5, the enemy's at x = 20 and 25.
class CarsAndBlocksTest : public BattleTest {
 protected:
  void LoadConfig() override {
    LoadFixtureConfig(
        {{"Constant",
          Row("Constant", {{"ID", "21"}, {"keyName", "Car_Cover_Speed"}, {"numValue", "6"}})}});
  }
  void SetUp() override {
    BattleTest::SetUp();
    for (int i = 0; i < 6; ++i) {
      // Slot 4 gives row 5 and col 5, so (-5, 0, 5) for the player and (25, 0, 5) for the enemy.
      // Slot + 1 in the same row of three is the place behind, 5 further along z; slot + 3 is the
      // place to the left, 5 further from the other side.
      const float row = static_cast<float>(i / 3) * 5.f, col = static_cast<float>(i % 3) * 5.f;
      field->selfSlots[static_cast<std::size_t>(i)] = {-row, 0, col};
      field->enemySlots[static_cast<std::size_t>(i)] = {20 + row, 0, col};
    }
    systems.Start();
    engine::PlayerLoop::AddHook(engine::Phase::Update, [this](float) { systems.Tick(); });
  }
  // At the cover speed of 6 a default step moves a block by 0.6; the step counts in the travel
  // test rest on this.
  void Frame(float seconds = 0.1f) { engine::PlayerLoop::Step(seconds); }

  static int Id(const GameEntity& e) { return e.componentsBaseIdComp()->Value; }
  StandInView* View(const GameEntity& e) {
    return BattleFieldDouble::ViewOf(e.componentsBaseViewComp()->View);
  }
  Vector3 SlotPos(bool player, int slot) {
    return player ? field->GetSelfPosByTeamId(slot) : field->GetEnemyPosByTeamId(slot);
  }
  GameEntity Block(bool player, int slot) {
    GameEntity b = game().CreateEntity();
    b.isComponentsTagPlayerTag(player);
    b.isComponentsTagEnemyTag(!player);
    // The slot tables cover 0 to 5 only, so a block outside them stands at the origin and no
    // position is looked up for it.
    b.AddComponentsTransformPosComp(slot >= 0 && slot < 6 ? SlotPos(player, slot) : Vector3{});
    b.AddComponentsBattleVehicalComp(slot);
    field->AddView(b, "truck");
    return b;
  }
  // The car hangs under its block, which keeps the block from being dropped. Until a Rider is
  // given the car it counts as empty, so a frame run straight after this call makes it explode.
  GameEntity Car(const GameEntity& block) {
    GameEntity c = game().CreateEntity();
    c.isComponentsTagCarTag(true);
    c.AddComponentsBattleViewParentComp(Id(block), false);
    field->AddView(c, "basetruckcar");
    return c;
  }
  // A unit on the block (and on the car, when given).
  GameEntity Rider(const GameEntity& block, const GameEntity* car = nullptr) {
    GameEntity u = game().CreateEntity();
    u.AddComponentsTransformPosComp(block.componentsTransformPosComp()->Value);
    field->AddView(u);
    u.AddComponentsBattleViewParentComp(Id(block), false);
    // Riding the block and riding the car are separate links: without this one the unit holds the
    // block in place but does not keep the car from exploding.
    if (car) u.AddComponentsBattleAttachCarComp(Id(*car));
    return u;
  }

  GameSystems systems{contexts};
};

// One closing of a side: the slots filled at first, the slots whose riders are then destroyed, and
// the arrangement expected a single run later.
struct ClosingCase {
  const char* what;
  std::vector<int> filled;
  std::vector<int> dropped;
  std::array<int, 6> after;  // the first slot of the block now in each slot; -1 empty
};

// An empty slot takes the block directly behind it, and only if there is none the one to its left,
// in slot order. With slot 1 dropped, block 2 moves to slot 1, and slot 2, the end of its row,
// takes block 5 from the left. With 0 and 1 dropped, slot 0 finds nothing directly behind it and
// takes 3, slot 1 takes 2, slot 2 takes 5 and slot 3 takes 4.
TEST_F(CarsAndBlocksTest, DroppedBlocksAreClosedUpFromBehindThenFromTheLeft) {
  const std::vector<int> full = {0, 1, 2, 3, 4, 5};
  const ClosingCase cases[] = {
      {"slot 1 of a full side", full, {1}, {0, 2, 5, 3, 4, -1}},
      {"slot 2 of a full side", full, {2}, {0, 1, 5, 3, 4, -1}},
      {"slot 3 of a full side", full, {3}, {0, 1, 2, 4, 5, -1}},
      {"slots 0 and 1 of a full side", full, {0, 1}, {3, 2, 5, 4, -1, -1}},
      {"slot 0 with only 0 and 3", {0, 3}, {0}, {3, -1, -1, -1, -1, -1}},
      {"the last slot: nothing moves", full, {5}, {0, 1, 2, 3, 4, -1}},
  };
  for (const ClosingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the entities of the previous case; blocks left over from it would fill slots of this
    // one.
    game().Reset();
    field->camResets = 0;
    // Both sides alike, so that one side's closing cannot leak into the other's.
    std::array<std::array<GameEntity, 6>, 2> blocks;
    // The first index is the player flag, so element 0 holds the enemy side and element 1 the
    // player's.
    std::array<std::array<GameEntity, 6>, 2> riders;
    for (bool player : {true, false})
      for (int slot : c.filled) {
        const auto s = static_cast<std::size_t>(slot);
        blocks[player][s] = Block(player, slot);
        riders[player][s] = Rider(blocks[player][s]);
      }
    Frame();
    EXPECT_EQ(field->camResets, 0);  // nothing dropped yet

    // Only the riders are destroyed here; the systems must find the blocks empty and drop them on
    // their own.
    for (bool player : {true, false})
      for (int slot : c.dropped) riders[player][static_cast<std::size_t>(slot)].Destroy();
    Frame();
    // One camera reset for each side that dropped something, however many blocks went and even
    // when, as with slot 5, no block has to move.
    EXPECT_EQ(field->camResets, 2);
    for (bool player : {true, false}) {
      SCOPED_TRACE(player ? "player" : "enemy");
      for (int slot : c.dropped) EXPECT_FALSE(blocks[player][static_cast<std::size_t>(slot)]);
      for (int slot = 0; slot < 6; ++slot) {
        // The handle is looked up by the slot the block started in, since that is how the arrays
        // were filled, while its PosIdx must already name the new slot.
        const int from = c.after[static_cast<std::size_t>(slot)];
        if (from < 0) continue;
        const GameEntity& b = blocks[player][static_cast<std::size_t>(from)];
        ASSERT_TRUE(GameEntityEx::IsValid(b)) << "slot " << slot;
        EXPECT_EQ(b.componentsBattleVehicalComp()->PosIdx, slot);
        const auto* move = b.componentsTransformLerpDestComp();
        // A block that keeps its slot must not be given a move at all, not even one to where it
        // already stands.
        ASSERT_EQ(move != nullptr, from != slot) << "slot " << slot;
        if (move) {
          EXPECT_EQ(move->Dest, SlotPos(player, slot));
          EXPECT_EQ(move->Start, SlotPos(player, from));
          EXPECT_EQ(move->Speed, kCoverSpeed);
        }
      }
    }
  }
}

TEST_F(CarsAndBlocksTest, AClosingBlockTravelsAtTheCoverSpeedWithItsRiders) {
  GameEntity front = Block(true, 0);
  GameEntity back = Block(true, 1);  // 5 units behind slot 0
  GameEntity frontRider = Rider(front);
  GameEntity rider = Rider(back);
  Frame();  // the riders hang under their blocks
  frontRider.Destroy();
  Frame();
  EXPECT_FALSE(front);
  // 0.6 a frame from 5 towards 0, the first step in the run of the drop: within 1 after 7
  // steps, on the slot in the next run.
  for (int i = 1; i < 7; ++i) {
    Frame();
    ASSERT_TRUE(back.hasComponentsTransformLerpDestComp()) << i;
  }
  // Seven steps of 0.6 leave 5 - 4.2 = 0.8.
  EXPECT_NEAR(back.componentsTransformPosComp()->Value.z, 0.8f, 1e-4f);
  Frame();
  // Exact equality is meant: another plain step would stop at 0.2, so a block within 1 of its goal
  // has to be set onto it.
  EXPECT_EQ(back.componentsTransformPosComp()->Value, SlotPos(true, 0));
  EXPECT_FALSE(back.hasComponentsTransformLerpDestComp());
  EXPECT_EQ(rider.componentsTransformPosComp()->Value, SlotPos(true, 0));
}

TEST_F(CarsAndBlocksTest, BlocksOutsideTheSixSlotsTakeNoPartInTheClosing) {
  // Stage data with more than six convoys, or a slot below 0.
  std::vector<GameEntity> blocks, riders;
  // The order matters below: indices 2, 3 and 4 of both vectors are the blocks in slots 6, 7 and
  // -1.
  for (int slot : {0, 1, 6, 7, -1}) {
    blocks.push_back(Block(false, slot));
    riders.push_back(Rider(blocks.back()));
  }
  GameEntity car = Car(blocks[3]);
  // Opens slot 0, so that the side really closes up while the blocks outside the slots are
  // present.
  riders[0].Destroy();
  Frame();
  EXPECT_FALSE(blocks[0]);
  EXPECT_EQ(blocks[1].componentsBattleVehicalComp()->PosIdx, 0);
  const std::pair<std::size_t, int> outside[] = {{2, 6}, {3, 7}, {4, -1}};
  for (const auto& [i, slot] : outside) {
    EXPECT_FALSE(blocks[i].hasComponentsTransformLerpDestComp()) << slot;
    EXPECT_EQ(blocks[i].componentsBattleVehicalComp()->PosIdx, slot);
  }
  // Its car explodes with a pose of its own; its block goes once empty.
  EXPECT_TRUE(car.isSystemsBattleDeadFlag());
  // The car and the rider both hang under the block in slot 7, so both have to go before it counts
  // as empty.
  car.Destroy();
  riders[3].Destroy();
  riders[4].Destroy();
  Frame();
  EXPECT_FALSE(blocks[3]);
  EXPECT_FALSE(blocks[4]);
  // The block in slot 6 still has its rider, so being outside the slots is no reason to be
  // dropped.
  EXPECT_TRUE(GameEntityEx::IsValid(blocks[2]));
}

// A car on the block in slot, with neighbours on its own and the other side. Slots in deadSameSide
// get a block already flagged for destruction.
struct PoseCase {
  const char* what;
  bool player;
  int slot;
  std::vector<int> sameSide, otherSide, deadSameSide;
  const char* pose;  // none: drawn at random
};

// Behind and left taken gives Pose1Boom, behind alone Pose3Boom, left alone Pose2Boom. Rows do not
// run into each other: for slot 2, slot 3 is the next number but starts another row, so only slot
// 5 to its left counts.
TEST_F(CarsAndBlocksTest, AnExplodingCarTakesThePoseOfItsTakenNeighbours) {
  const PoseCase cases[] = {
      {"behind and left", true, 0, {1, 3}, {}, {}, "Pose1Boom"},
      {"behind only", true, 0, {1}, {}, {}, "Pose3Boom"},
      {"left only", true, 0, {3}, {}, {}, "Pose2Boom"},
      {"behind and left from the middle", true, 1, {2, 4}, {}, {}, "Pose1Boom"},
      {"the last column has nothing behind", true, 2, {3, 5}, {}, {}, "Pose2Boom"},
      {"the back row has nothing to its left", true, 3, {0, 4}, {}, {}, "Pose3Boom"},
      {"a block being dropped does not count", true, 0, {3}, {}, {1}, "Pose2Boom"},
      {"the other side does not count", false, 0, {1}, {3}, {}, "Pose3Boom"},
      {"nothing: drawn", true, 5, {4}, {}, {}, nullptr},
      {"nothing on the enemy side: drawn", false, 0, {}, {1, 3}, {}, nullptr},
  };
  std::set<std::string> drawnPoses;
  for (const PoseCase& c : cases)
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      game().Reset();
      field->effects.clear();
      GameEntity block = Block(c.player, c.slot);
      // Neighbours get a rider because a block with nothing on it would be dropped.
      for (int s : c.sameSide) Rider(Block(c.player, s));
      for (int s : c.otherSide) Rider(Block(!c.player, s));
      for (int s : c.deadSameSide) Block(c.player, s).isComponentsBaseDestroyFlag(true);
      GameEntity car = Car(block);
      View(car)->transform()->SetPosition({1, 2, 3});

      // The expected pose is drawn first and the seed set again, so that the systems draw the same
      // value. This holds only while the car's draw is the first one in the frame.
      engine::Random::Seed(seed);
      const char* drawn = engine::Random::value() > 0.5f ? "Pose3Boom" : "Pose2Boom";
      engine::Random::Seed(seed);
      Frame();
      const int pose = engine::StringToHash(c.pose ? c.pose : drawn);
      EXPECT_TRUE(car.isSystemsBattleDeadFlag());
      ASSERT_TRUE(car.hasComponentsBaseAnimIdComp());
      EXPECT_EQ(car.componentsBaseAnimIdComp()->ParamerId, pose);
      // Exactly one play: the pose must not be started twice in the run.
      EXPECT_EQ(View(car)->played, std::vector<int>{pose});
      ASSERT_EQ(field->effects.size(), 1u);
      EXPECT_EQ(field->effects[0].id, 3002);
      EXPECT_EQ(*field->effects[0].pos, (Vector3{1, 2, 3}));  // no camera: no offset
      EXPECT_EQ(field->effects[0].duration, 1.f);
      if (c.pose) break;  // one seed is enough
      drawnPoses.insert(drawn);
    }
  // Guards the choice of seeds: if all four gave the same pose, the random branch would be only
  // half covered.
  EXPECT_EQ(drawnPoses.size(), 2u) << "the seeds draw both poses";
}

// The car view flags its car when the pose's end event comes, at the catalogue's clip time.
TEST_F(CarsAndBlocksTest, ACarExplodesWhenItsLastRiderIsGoneAndItsBlockGoesAfterIt) {
  engine::AssetCatalogue catalogue;
  ASSERT_TRUE(catalogue.LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json"));
  const engine::ModelAsset* model = catalogue.FindModel("basetruckcar");
  ASSERT_NE(model, nullptr);

  GameEntity block = Block(true, 0);
  // Riders behind and to the left of slot 0 make the pose Pose1Boom without a draw, so the clip
  // looked up below is known.
  for (int s : {1, 3}) Rider(Block(true, s));
  GameEntity car = Car(block);
  GameEntity token = Rider(block, &car);
  GameEntity soldier = Rider(block, &car);
  token.Destroy();
  soldier.isSystemsBattleDeadFlag(true);  // dying still rides
  Frame();
  EXPECT_FALSE(car.isSystemsBattleDeadFlag());

  soldier.isComponentsBaseDestroyFlag(true);  // its death animation ended
  Frame();
  EXPECT_FALSE(car.isSystemsBattleDeadFlag());  // it rode until the end of that run
  // The riders are counted before the flagged soldier is removed at the end of the run, so the car
  // is found empty one run later.
  Frame();
  ASSERT_TRUE(car.isSystemsBattleDeadFlag());
  EXPECT_EQ(car.componentsBaseAnimIdComp()->ParamerId, engine::StringToHash("Pose1Boom"));
  const engine::AnimClipData* clip = model->FindClip("Pose1Boom");
  ASSERT_NE(clip, nullptr);
  // Stays below 0 if the clip has no end event, which the assertion after the loop then reports.
  float end = -1;
  for (const auto& ev : clip->events)
    if (ev.name == "end") end = ev.time;
  ASSERT_GT(end, 0.f);

  for (float t = 0; t < end; t += 0.1f) {
    Frame();
    ASSERT_TRUE(block) << "the exploding car still hangs under it";
  }
  // Set by hand in place of the car view. The car goes in this run, and the block is found empty
  // only in the next.
  car.isComponentsBaseDestroyFlag(true);
  Frame();
  EXPECT_FALSE(car);
  EXPECT_TRUE(block);
  Frame();
  EXPECT_FALSE(block);
}

TEST_F(CarsAndBlocksTest, ACarOnAHiddenBlockIsRemovedWithoutExploding) {
  GameEntity block = Block(false, 2);
  GameEntity car = Car(block);
  // The block's view is hidden, not the car's; the car must take its cue from the block it hangs
  // under.
  View(block)->gameObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(car);
  EXPECT_TRUE(field->effects.empty());

  // Not in the last run of a battle either: nothing is dropped outside Battle and Cheer.
  field->state = StageState::None;
  systems.RunOnce();
  EXPECT_TRUE(block);
  // The same empty block goes as soon as the state allows it, which shows that the state alone had
  // held it.
  field->state = StageState::Cheer;
  Frame();
  EXPECT_FALSE(block);
}

}  // namespace
}  // namespace game::test
