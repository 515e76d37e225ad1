/*
 * Runs two ninja skills from cast to movement: a blink, which claims an enemy soldier with a token
 * and later lands past that token, and a dash, which runs through its target. The tests cast with
 * CheckPrimSkill, raise the move flag by hand and let Frame() run the battle systems, so the cast
 * and the movement can be checked apart. The order matters: the cast stores the token or target
 * that the move then uses up. Between the two steps the tests kill a target, give a dasher another
 * move or supply a bad token.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/SkillTestSupport.h"

namespace game::test {
namespace {

using engine::Vector3;

class NinjaMoveTest : public SkillTest {
 protected:
  // A truck block with its view, and the id of a car on it.
  GameEntity Block(Vector3 at) {
    GameEntity block = game().CreateEntity();
    block.AddComponentsTransformPosComp(at);
    field->AddView(block, "truck");
    return block;
  }
  GameEntity Blinker(Vector3 at) {
    GameEntity e = Fighter(false, at, {kMelee}, {kBlink, 0});
    OnTruck(e, 99, 98);  // its own truck, which it leaves
    return e;
  }
  GameEntity Dasher(Vector3 at) { return Fighter(true, at, {kMelee}, {kDash, 0}); }
  // Reads the token id straight from the component, so the blinker must hold a token: call it
  // after a successful cast and before the landing, which removes the component.
  GameEntity Token(const GameEntity& blinker) {
    return Entity(blinker.componentsBattleNinjaTokenComp()->TokenID);
  }
};

TEST_F(NinjaMoveTest, ABlinkClaimsASoldierAndLandsTwoUnitsPastItsToken) {
  GameEntity truck = Block({0, 0, 10});
  GameEntity near = Unit(true, {}, {0, 0, 6});
  GameEntity far = Unit(true, {}, {1, 0, 7});
  OnTruck(near, Id(truck), 11);
  OnTruck(far, Id(truck), 12);
  GameEntity first = Blinker({});
  // Both blinkers cast before either moves. The first takes the soldier at z 6 and marks it
  // through SkillBuff, so the second has to settle for the one at (1, 0, 7).
  GameEntity second = Blinker({0, 0, -1});

  ASSERT_TRUE(skills->CheckPrimSkill(first));
  ASSERT_TRUE(skills->CheckPrimSkill(second));
  EXPECT_EQ(StatsCompEx::GetStat(near, StatFlag::SkillBuff), 8);
  EXPECT_EQ(StatsCompEx::GetStat(far, StatFlag::SkillBuff), 8) << "the claimed soldier is skipped";
  // The token entity is kept here because the landing removes the component that leads to it, and
  // the test still has to see it disabled afterwards.
  const GameEntity token = Token(first);
  ExpectNear(ViewOf(token)->transform()->position(), {0, 0, 6}, "token on the soldier");
  EXPECT_EQ(token.componentsBattleViewParentComp()->TargetId, Id(truck));
  EXPECT_EQ(token.componentsBattleAttachCarComp()->CarID, 11);
  ExpectNear(ViewOf(Token(second))->transform()->position(), {1, 0, 7}, "second token");
  Frame();  // the tokens hang under the truck

  // Just one blinker gets the move flag, which lets the end of the test show that a landing leaves
  // the other one's skill alone.
  first.isComponentsBattleNinjaBlinkMoveFlag(true);
  Frame();
  StandInView* view = ViewOf(first);
  // The blinker comes from z 0 and the token is at z 6, so it lands at 6 + 2 = 8, on the far side
  // of the soldier.
  ExpectNear(view->transform()->position(), {0, 0, 8}, "two units past the token");
  ExpectNear(Pos(first), {0, 0, 8}, "the position follows the view");
  EXPECT_EQ(view->transform()->parent(), ViewOf(truck)->transform());
  EXPECT_EQ(first.componentsBattleViewParentComp()->TargetId, Id(truck));
  EXPECT_TRUE(first.componentsBattleViewParentComp()->Executed);
  EXPECT_EQ(first.componentsBattleAttachCarComp()->CarID, 11);
  EXPECT_FALSE(token.isEnabled());
  EXPECT_FALSE(first.hasComponentsBattleNinjaTokenComp());
  EXPECT_FALSE(first.hasComponentsBattleSkillComp());
  // The cast effect shows on each caster for the cast, and at the token for the landing.
  std::vector<BattleFieldDouble::Effect> landing;
  for (const auto& e : field->effects) {
    EXPECT_EQ(e.id, kBlinkLanding);
    if (e.pos) landing.push_back(e);
  }
  // Two effects without a position, one for each caster, and one with a position for the single
  // landing make three.
  EXPECT_EQ(field->effects.size(), 3u);
  ASSERT_EQ(landing.size(), 1u);
  ExpectNear(*landing[0].pos, {0, 0, 6}, "landing effect");
  EXPECT_FLOAT_EQ(landing[0].duration, 1);
  EXPECT_TRUE(second.hasComponentsBattleSkillComp()) << "the other blinker has not moved yet";
}

TEST_F(NinjaMoveTest, ABlinkWithoutAUsableTokenIsSkipped) {
  struct Case {
    const char* what;
    std::function<void(const GameEntity& blinker)> token;
  };
  const Case cases[] = {
      {"no token", [](const GameEntity&) {}},
      {"a token id of nothing",
       [](const GameEntity& b) { b.AddComponentsBattleNinjaTokenComp(999); }},
      {"a token being destroyed",
       [this](const GameEntity& b) {
         GameEntity token = game().CreateEntity();
         // This token has a usable view: from z 1 the blinker would land at 5 + 2 = 7. The destroy
         // flag alone has to keep it where it is.
         field->AddView(token, "NinjaToken")->transform()->SetPosition({0, 0, 5});
         token.isComponentsBaseDestroyFlag(true);
         b.AddComponentsBattleNinjaTokenComp(Id(token));
       }},
      {"a token without a view",
       [this](const GameEntity& b) {
         b.AddComponentsBattleNinjaTokenComp(Id(game().CreateEntity()));
       }},
  };
  for (const Case& c : cases) {
    Fresh();
    GameEntity blinker = Blinker({0, 0, 1});
    c.token(blinker);
    blinker.isComponentsBattleNinjaBlinkMoveFlag(true);
    Frame();
    ExpectNear(ViewOf(blinker)->transform()->position(), {0, 0, 1}, c.what);
    // A landing removes the skill component, so finding it still there shows that the skipped
    // blink was not used up. The block id 99 likewise shows that the blinker never left its own
    // truck.
    EXPECT_TRUE(blinker.hasComponentsBattleSkillComp()) << c.what;
    EXPECT_EQ(blinker.componentsBattleViewParentComp()->TargetId, 99) << c.what;
  }
}

TEST_F(NinjaMoveTest, ADashRunsThroughItsTargetAndTurnsBackOnTheRealClock) {
  GameEntity dasher = Dasher({});
  GameEntity target = Unit(false, {}, {0, 0, 6});
  ASSERT_TRUE(skills->CheckPrimSkill(dasher));
  EXPECT_EQ(dasher.componentsTargetTargetComp()->TargetId, Id(target));

  // Double speed separates the two clocks: the run follows game time, while the turn back follows
  // real time.
  engine::Time::SetTimeScale(2);
  dasher.isComponentsBattleNinjaDashMoveFlag(true);
  Frame();
  const auto* move = dasher.componentsTransformLerpDestComp();
  ASSERT_NE(move, nullptr);
  ExpectNear(move->Dest, {0, 0, 9}, "3 past the target");
  EXPECT_FLOAT_EQ(move->Speed, 18);
  // The entry -1 stands for a hit on an area instead of a target id. The place of the hit is kept
  // in Pos, at 6 + 3 = 9.
  EXPECT_EQ(Pending(dasher), std::vector<int>{-1});
  ExpectNear(dasher.componentsBattleSkillDmgComp()->Pos, {0, 0, 9}, "area hit at the end");
  EXPECT_FALSE(dasher.hasComponentsTargetTargetComp());

  // At double speed the run takes 0.25 s; the turn comes after 500 ms of real time.
  Frames(0.3f);
  ExpectNear(Pos(dasher), {0, 0, 9}, "arrived");
  EXPECT_FALSE(dasher.hasComponentsTransformLerpDestComp());
  ExpectNear(Look(dasher), {0, 0, 1}, "still facing the way it ran");
  // About 0.45 s of real time have passed after this, which is already 0.9 s of game time. A turn
  // timed by the game clock would have happened by now; the next 0.1 s takes real time past the
  // 0.5 s mark.
  Frames(0.15f);
  ExpectNear(Look(dasher), {0, 0, 1}, "before 500 ms");
  Frames(0.1f);
  ExpectNear(Look(dasher), {0, 0, -1}, "turned back to the target");
}

TEST_F(NinjaMoveTest, DashersInOneRunMoveWhenAnotherDashersTargetHasDied) {
  GameEntity lost = Dasher({});
  GameEntity runner = Dasher({5, 0, 0});
  GameEntity busy = Dasher({10, 0, 0});
  GameEntity dead = Unit(false, {}, {0, 0, 5});
  // Each dasher has an enemy straight ahead that is nearer to it than the other two are, so the
  // three casts pick three different targets.
  Unit(false, {}, {5, 0, 5});
  Unit(false, {}, {10, 0, 4});
  for (const GameEntity& d : {lost, runner, busy}) ASSERT_TRUE(skills->CheckPrimSkill(d));
  EXPECT_EQ(lost.componentsTargetTargetComp()->TargetId, Id(dead));
  // The target dies after the cast and before the move, so the dasher still holds its id when the
  // dash is due to start.
  dead.isSystemsBattleDeadFlag(true);
  // A move already under way must survive the dash. The hit is still placed from the target, at z
  // 4 + 3 = 7, and not at the end of the kept move.
  busy.AddComponentsTransformLerpDestComp(Vector3{10, 0, 0}, Vector3{20, 0, 0}, 1.f, false);

  for (const GameEntity& d : {lost, runner, busy}) d.isComponentsBattleNinjaDashMoveFlag(true);
  Frame();
  EXPECT_FALSE(lost.hasComponentsTransformLerpDestComp());
  EXPECT_FALSE(lost.hasComponentsTargetTargetComp());
  EXPECT_FALSE(lost.hasComponentsBattleSkillDmgComp());
  EXPECT_EQ(Casting(lost), 0) << "its skill ends";

  ASSERT_TRUE(runner.hasComponentsTransformLerpDestComp());
  ExpectNear(runner.componentsTransformLerpDestComp()->Dest, {5, 0, 8}, "runner");
  ExpectNear(runner.componentsBattleSkillDmgComp()->Pos, {5, 0, 8}, "runner's hit");

  ExpectNear(busy.componentsTransformLerpDestComp()->Dest, {20, 0, 0}, "its own move is kept");
  ExpectNear(busy.componentsBattleSkillDmgComp()->Pos, {10, 0, 7}, "the hit at the dash's end");
}

}  // namespace
}  // namespace game::test
