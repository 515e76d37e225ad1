#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameSystems.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/BattleTestSupport.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

using engine::Vector3;

constexpr int kHitAtAnchor1 = 9001;  // Effect row fixed to anchor 1
constexpr int kHitAtAnchor7 = 9002;  // Effect row naming an anchor no unit has

// The whole run of the battle's systems, one per stepped frame.
class MovementTest : public BattleTest {
 protected:
  // Two effect rows that differ in their anchor: the units built here have at most anchors 0 and
  // 1, so row 9001 can find its anchor and row 9002 has to fall back.
  void LoadConfig() override {
    LoadFixtureConfig({{"Effect", Row("Effect", {{"Id", "9001"}, {"Position", "1"}}) +
                                      Row("Effect", {{"Id", "9002"}, {"Position", "7"}})}});
  }
  void SetUp() override {
    BattleTest::SetUp();
    systems.Start();
    engine::PlayerLoop::AddHook(engine::Phase::Update, [this](float) { systems.Tick(); });
  }
  void Frame(float seconds = 0.1f) { engine::PlayerLoop::Step(seconds); }

  StandInView* View(const GameEntity& e) {
    return BattleFieldDouble::ViewOf(e.componentsBaseViewComp()->View);
  }
  // Anchors are offsets from the unit and their index is the anchor number: with {0, 2, 0} first,
  // a unit at (0, 0, 10) has anchor 0 at (0, 2, 10). The default is a unit without anchors.
  GameEntity Unit(Vector3 at, std::vector<Vector3> anchors = {}) {
    GameEntity e = game().CreateEntity();
    e.AddComponentsTransformPosComp(at);
    field->AddView(e)->anchors = std::move(anchors);
    return e;
  }
  // A projectile as the effects make it: its view hidden until it first moves.
  GameEntity Projectile(Vector3 from) {
    GameEntity e = game().CreateEntity();
    e.AddComponentsTransformPosComp(from);
    field->AddView(e, "missile")->gameObject()->SetActive(false);
    return e;
  }
  // A target id of -1 means no target unit, and the projectile then flies to the fixed point "to".
  // With a living target the aim is taken from that unit instead.
  GameEntity Homing(Vector3 from, int targetId, Vector3 to, float speed, int hitEffect) {
    GameEntity e = Projectile(from);
    e.AddComponentsTransformFollowTargetComp(targetId, speed, from, hitEffect, to);
    return e;
  }
  // Unlike the homing kind, the arc is flown to "to" even when a target id is given.
  GameEntity Arcing(Vector3 from, int targetId, Vector3 to, int hitEffect) {
    GameEntity e = Projectile(from);
    e.AddComponentsTransformParabolicFollowTargetComp(targetId, 0.f, from, hitEffect, to);
    return e;
  }
  static int Id(const GameEntity& e) { return e.componentsBaseIdComp()->Value; }

  GameSystems systems{contexts};
};

// Chooses the target built for a case: none at all (id -1), a unit with two anchors, a unit with
// an empty anchor list, or a unit carrying the dead flag.
enum class Aim { Point, Unit, UnitWithoutAnchors, DeadUnit };

// One row of the homing table. Runs last 0.1 seconds, so speed 30 covers 3 units a run: 10 units
// take four runs (3, 6, 9, then 12, cut back to 10), while speed 1000 arrives in the first.
struct HomingCase {
  const char* what;
  Vector3 from;
  Aim aim;
  float speed;
  int hitEffect;
  int runs;                       // the run in which it arrives (or is dropped)
  Vector3 landing;                // where its view ends
  std::optional<Vector3> effect;  // where its hit effect shows
};

TEST_F(MovementTest, HomingProjectilesArriveAtTheirAimPoint) {
  // The target stands at (0, 0, 10) with anchor 0 two units up and anchor 1 one unit up.
  const Vector3 point{0, 0, 10}, anchor0{0, 2, 10}, anchor1{0, 1, 10};
  const HomingCase cases[] = {
      {"a fixed point, once passed", {0, 0, 0}, Aim::Point, 30, kHitAtAnchor1, 4, point, point},
      {"faster than the distance: exactly on the point",
       {0, 0, 0},
       Aim::Point,
       1000,
       kHitAtAnchor1,
       1,
       point,
       point},
      {"launched on its aim point", point, Aim::Point, 30, kHitAtAnchor1, 1, point, point},
      {"a unit at anchor 0, hit at the row's anchor",
       {0, 2, 0},
       Aim::Unit,
       30,
       kHitAtAnchor1,
       4,
       anchor0,
       anchor1},
      {"a row's anchor the unit lacks: hit at its view",
       {0, 2, 0},
       Aim::Unit,
       30,
       kHitAtAnchor7,
       4,
       anchor0,
       point},
      {"a unit without anchors",
       {0, 0, 0},
       Aim::UnitWithoutAnchors,
       30,
       kHitAtAnchor1,
       4,
       point,
       point},
      {"no hit effect", {0, 0, 0}, Aim::Point, 30, 0, 4, point, std::nullopt},
      {"a dead target: dropped without an effect",
       {0, 0, 0},
       Aim::DeadUnit,
       30,
       kHitAtAnchor1,
       1,
       {0, 0, 0},
       std::nullopt},
  };
  for (const HomingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Effects pile up in the field, so each case starts from an empty list to count only its own.
    field->effects.clear();
    int targetId = -1;
    if (c.aim != Aim::Point) {
      GameEntity target = Unit(point, c.aim == Aim::UnitWithoutAnchors
                                          ? std::vector<Vector3>{}
                                          : std::vector<Vector3>{{0, 2, 0}, {0, 1, 0}});
      target.isSystemsBattleDeadFlag(c.aim == Aim::DeadUnit);
      targetId = Id(target);
    }
    GameEntity p = Homing(c.from, targetId, point, c.speed, c.hitEffect);
    StandInView* view = View(p);
    // These are the runs before the arrival. A case that arrives in run 1 skips the loop, which
    // also keeps the zero-length direction of the case launched on its aim point out of the check.
    for (int run = 1; run < c.runs; ++run) {
      Frame();
      ASSERT_TRUE(GameEntityEx::IsValid(p)) << "run " << run;
      // The view was created inactive, so this shows that the first move reveals it.
      EXPECT_TRUE(view->gameObject()->activeSelf());
      EXPECT_EQ(view->transform()->forward(), (c.landing - c.from).normalized());
    }
    EXPECT_TRUE(field->effects.empty());
    // The arriving run does everything at once: it puts the view on the aim point, shows the hit
    // effect and destroys the entity. A dead target also ends the projectile here, but with the
    // view still at its start and no effect.
    Frame();
    EXPECT_FALSE(p) << "destroyed in the run it arrives";
    EXPECT_EQ(view->transform()->position(), c.landing);
    // An assertion, because the checks below read element 0.
    ASSERT_EQ(field->effects.size(), c.effect ? 1u : 0u);
    if (c.effect) {
      EXPECT_EQ(field->effects[0].id, c.hitEffect);
      EXPECT_EQ(*field->effects[0].pos, *c.effect);
      EXPECT_EQ(field->effects[0].duration, 1.f);
    }
  }
}

// After one run the projectile is at (0, 0, 3). The target's view then jumps to (10, 0, 10), so
// the new direction is (10, 0, 7). Only the view is moved, which shows that the aim follows the
// view and not the position component.
TEST_F(MovementTest, HomingProjectilesFollowAMovingTarget) {
  GameEntity target = Unit({0, 0, 10});
  GameEntity p = Homing({0, 0, 0}, Id(target), {}, 30, 0);
  Frame();
  View(target)->transform()->SetPosition({10, 0, 10});
  Frame();
  EXPECT_EQ(View(p)->transform()->forward(), (Vector3{10, 0, 7}).normalized());
}

struct ArcCase {
  const char* what;
  Vector3 from, to;
  float frame;
  int runs;  // the run in which it comes down below the aim point
};

// The frame length changes the number of runs but not the end: 13 runs of 1/30 second are about
// 0.43 seconds, 4 runs of 0.1 are 0.4. The last case starts 5 units below its aim and is still
// below it after one step, so it ends in run 1.
TEST_F(MovementTest, ArcingProjectilesEndBelowTheAimPointWhateverTheTarget) {
  const ArcCase cases[] = {
      {"a level arc at 30 frames a second", {0, 0, 0}, {10, 0, 0}, 1 / 30.f, 13},
      {"a level arc at 10 frames a second", {0, 0, 0}, {10, 0, 0}, 0.1f, 4},
      {"launched from above", {0, 3, 0}, {6, 0, 0}, 1 / 30.f, 13},
      {"launched from below, not rising above the aim at once", {0, 0, 0}, {4, 5, 0}, 1 / 30.f, 1},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.what);
    field->effects.clear();
    // The target dies after the launch: the arc does not look at it.
    GameEntity target = Unit(c.to);
    GameEntity p = Arcing(c.from, Id(target), c.to, kHitAtAnchor1);
    // The flag takes effect in the first frame, so the remaining runs of a longer flight have no
    // target entity at all.
    target.isComponentsBaseDestroyFlag(true);
    StandInView* view = View(p);
    for (int run = 1; run < c.runs; ++run) {
      Frame(c.frame);
      ASSERT_TRUE(GameEntityEx::IsValid(p)) << "run " << run;
      EXPECT_TRUE(view->gameObject()->activeSelf());
      // Being below the aim height is what ends the flight, so no earlier run may show it there.
      EXPECT_GE(view->transform()->position().y, c.to.y);
    }
    EXPECT_TRUE(field->effects.empty());
    Frame(c.frame);
    EXPECT_FALSE(p);
    ASSERT_EQ(field->effects.size(), 1u);
    // The effect shows at the aim point itself, not at the lower spot the arc has reached.
    EXPECT_EQ(*field->effects[0].pos, c.to);
  }
}

// At speed 1000 the homing projectile would arrive within this one frame, so a system that ignored
// the destroy flag would show up both in the view's position and in the effects list.
TEST_F(MovementTest, ProjectilesBeingDestroyedAreNotMoved) {
  GameEntity homing = Homing({0, 0, 0}, -1, {0, 0, 10}, 1000, kHitAtAnchor1);
  GameEntity arcing = Arcing({0, 0, 0}, -1, {10, 0, 0}, kHitAtAnchor1);
  homing.isComponentsBaseDestroyFlag(true);
  arcing.isComponentsBaseDestroyFlag(true);
  // Fetched before the frame, because the entities that lead to these views are destroyed in it.
  StandInView* views[] = {View(homing), View(arcing)};
  Frame();
  for (StandInView* v : views) EXPECT_EQ(v->transform()->position(), Vector3{});
  EXPECT_TRUE(field->effects.empty());
}

// The battle ends: effect views of projectiles have removed themselves (some at once, some at
// the end of the frame), and the last run flags and destroys everything.
TEST_F(MovementTest, TheLastRunReachesNoDestroyedView) {
  GameEntity homing = Homing({0, 0, 0}, -1, {0, 0, 10}, 1000, kHitAtAnchor1);
  GameEntity arcing = Arcing({0, 0, 0}, -1, {10, 0, 0}, kHitAtAnchor1);
  GameEntity walker = Unit({0, 0, 0});
  walker.AddComponentsTransformVelComp(5.f);
  walker.AddComponentsTransformRotComp(Vector3{1, 0, 0});
  GameEntity mover = Unit({0, 0, 0});
  // The mover has both a step to take and an animation to start, so a run that touched its view
  // would change the position or the played list checked below.
  mover.AddComponentsTransformLerpDestComp(Vector3{}, Vector3{0.5f, 0, 0}, 10.f, false);
  mover.AddComponentsBaseAnimIdComp(7, true);
  GameEntity block = Unit({5, 0, 0});
  GameEntity rider = Unit({5, 0, 0});
  rider.AddComponentsBattleViewParentComp(Id(block), false);

  // These three objects are gone at once while their entities still carry the view component. The
  // block is among them, so the rider's link leads to an entity whose view no longer exists.
  engine::DestroyImmediate(View(homing)->gameObject());
  engine::DestroyImmediate(View(walker)->gameObject());
  engine::DestroyImmediate(View(block)->gameObject());
  // Destroy only takes effect at the end of a frame and no frame is stepped here, so these views
  // can still be read after the run.
  StandInView* pending[] = {View(arcing), View(mover), View(rider)};
  std::vector<Vector3> before;
  for (StandInView* v : pending) {
    before.push_back(v->transform()->position());
    engine::Destroy(v->gameObject());
  }

  // With the state at None a tick would do nothing; the run comes from RunOnce, after every entity
  // has been flagged.
  field->state = StageState::None;
  std::vector<GameEntity> all;
  game().GetEntities(all);
  for (const GameEntity& e : all) e.isComponentsBaseDestroyFlag(true);
  systems.RunOnce();

  EXPECT_EQ(game().count(), 0);
  EXPECT_TRUE(field->effects.empty());
  for (std::size_t i = 0; i < std::size(pending); ++i) {
    EXPECT_EQ(pending[i]->transform()->position(), before[i]) << i;
    EXPECT_EQ(pending[i]->transform()->parent(), nullptr) << i;
    EXPECT_TRUE(pending[i]->played.empty()) << i;
  }
}

TEST_F(MovementTest, AViewThatRemovesItselfUnlinksFromItsEntity) {
  GameEntity p = Homing({0, 0, 0}, -1, {0, 0, 10}, 30, kHitAtAnchor1);
  StandInView* missile = View(p);
  // Unlinking comes before the object is destroyed, so the entity holds neither the view nor its
  // destroy listener once the object goes.
  ViewCompEx::Unlink(p, missile);
  engine::Destroy(missile->gameObject());
  EXPECT_FALSE(p.hasComponentsBaseViewComp());
  EXPECT_FALSE(p.hasComponentsBaseDestroyFlagListener());
  Frame();
  EXPECT_TRUE(GameEntityEx::IsValid(p));  // out of the projectile systems, left to the end
  // An entity without view or listener is still destroyed by its flag.
  p.isComponentsBaseDestroyFlag(true);
  Frame();
  EXPECT_FALSE(p);

  // Another listener going away leaves the entity's own view in place.
  GameEntity unit = Unit({0, 0, 0});
  StandInView* own = View(unit);
  StandInView* other = field->AddView(game().CreateEntity());
  // This joins the unit's own view in the listener list. Unlinking the other one therefore leaves
  // one entry, and the component stays.
  unit.AddComponentsBaseDestroyFlagListener(other);
  ViewCompEx::Unlink(unit, other);
  EXPECT_EQ(ViewCompEx::GetView(unit), own);
  ASSERT_TRUE(unit.hasComponentsBaseDestroyFlagListener());
  EXPECT_EQ(unit.componentsBaseDestroyFlagListener()->value.size(), 1u);
  ViewCompEx::Unlink(GameEntity(), own);  // no entity: nothing to do
}

// Five runs of 0.1 seconds take the walker 2 * 0.5 = 1 unit along its look direction. The dasher
// has the same speed and look, but its straight move replaces them: 10 * 0.5 = 5 units along z. At
// time scale 0 neither moves.
TEST_F(MovementTest, UnitsWalkAlongTheirLookDirectionUnlessOnAStraightMove) {
  GameEntity walker = Unit({0, 0, 0});
  walker.AddComponentsTransformVelComp(2.f);
  walker.AddComponentsTransformRotComp(Vector3{1, 0, 0});
  GameEntity dasher = Unit({0, 0, 0});
  dasher.AddComponentsTransformVelComp(2.f);
  dasher.AddComponentsTransformRotComp(Vector3{1, 0, 0});
  dasher.AddComponentsTransformLerpDestComp(Vector3{}, Vector3{0, 0, 100}, 10.f, false);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(walker.componentsTransformPosComp()->Value, (Vector3{1, 0, 0}));
  EXPECT_EQ(dasher.componentsTransformPosComp()->Value, (Vector3{0, 0, 5}));

  engine::Time::SetTimeScale(0.f);
  Frame();
  EXPECT_EQ(walker.componentsTransformPosComp()->Value, (Vector3{1, 0, 0}));
  EXPECT_EQ(dasher.componentsTransformPosComp()->Value, (Vector3{0, 0, 5}));
}

// Height is dropped before turning: (3, 4, 0) becomes (3, 0, 0), which faces (1, 0, 0). When
// nothing is left on the ground, as with a zero or vertical look, there is no direction to face
// and the view stays as it was.
TEST_F(MovementTest, ViewsFaceTheirLookDirectionOnTheGround) {
  struct Case {
    const char* what;
    Vector3 look;
    bool onVehicle;
    Vector3 forward;
  };
  const Vector3 kept{0, 0, 1};  // the view's forward before the run
  const Case cases[] = {
      {"along the ground", {0, 0, -2}, false, {0, 0, -1}},
      {"tilted: the ground part only", {3, 4, 0}, false, {1, 0, 0}},
      {"zero: kept", {0, 0, 0}, false, kept},
      {"straight up: kept", {0, 1, 0}, false, kept},
      {"straight down: kept", {0, -3, 0}, false, kept},
      {"standing on its vehicle: kept", {1, 0, 0}, true, kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new unit for each case, so the kept cases start from the untouched forward and not from
    // the turn of the case before.
    GameEntity unit = Unit({0, 0, 0});
    unit.AddComponentsTransformRotComp(c.look);
    View(unit)->onVehicle = c.onVehicle;
    Frame();
    EXPECT_EQ(View(unit)->transform()->forward(), c.forward);
  }
}

// The direction of a view is kept from run to run: whatever turns it meanwhile (the view itself,
// its parent) is undone by the next run, also when the look direction has not changed.
TEST_F(MovementTest, AViewTurnedAwayFacesItsUnchangedLookDirectionAgain) {
  GameEntity unit = Unit({0, 0, 0});
  unit.AddComponentsTransformRotComp(Vector3{1, 0, 0});
  engine::Transform* view = View(unit)->transform();
  Frame();
  EXPECT_EQ(view->forward(), (Vector3{1, 0, 0}));

  view->SetForward({0, 0, -1});
  Frame();
  EXPECT_EQ(view->forward(), (Vector3{1, 0, 0})) << "turned by the view";

  engine::GameObject* block = engine::GameObject::Create("block");
  // The view is hung under the block first and the block turned afterwards, so the turn carries
  // the view along. The check reads the world direction, which the next run has to restore despite
  // the parent.
  view->SetParent(block->transform(), true);
  block->transform()->SetForward({-1, 0, 0});
  Frame();
  EXPECT_EQ(view->forward(), (Vector3{1, 0, 0})) << "turned with its parent";
}

TEST_F(MovementTest, AStraightMoveStepsFromTheRecordedPositionAndSnapsWithinOneUnit) {
  GameEntity unit = Unit({0, 0, 0});
  unit.AddComponentsTransformLerpDestComp(Vector3{}, Vector3{3.5f, 0, 0}, 10.f, false);
  Frame();                                           // 1 of 3.5
  View(unit)->transform()->SetPosition({50, 0, 0});  // moved elsewhere in between: not the start
  Frame();                                           // 2 from the recorded 1
  EXPECT_EQ(unit.componentsTransformPosComp()->Value, (Vector3{2, 0, 0}));
  Frame();  // 3: 0.5 left, but the check is made before the step
  ASSERT_TRUE(unit.hasComponentsTransformLerpDestComp());
  EXPECT_FALSE(unit.componentsTransformLerpDestComp()->isFinish);
  Frame();  // within 1 at the start of the run: on the destination and finished
  EXPECT_EQ(unit.componentsTransformPosComp()->Value, (Vector3{3.5f, 0, 0}));
  EXPECT_FALSE(unit.hasComponentsTransformLerpDestComp());
}

// Hanging a view under its block keeps its place in the world: the rider stays at x = 11 under a
// truck at 10. Executed records that the link was handled.
TEST_F(MovementTest, ViewsHangUnderTheirBlockOnceAndAgainWhenTheLinkIsRenewed) {
  GameEntity truck = Unit({10, 0, 0});
  GameEntity other = Unit({20, 0, 0});
  GameEntity rider = Unit({11, 0, 0});
  rider.AddComponentsBattleViewParentComp(Id(truck), false);
  Frame();
  EXPECT_EQ(View(rider)->transform()->parent(), View(truck)->transform());
  EXPECT_EQ(View(rider)->transform()->position().x, 11.f);
  EXPECT_TRUE(rider.componentsBattleViewParentComp()->Executed);

  // Replacing the component with Executed false is what makes the next run attach the view again.
  rider.ReplaceComponentsBattleViewParentComp(Id(other), false);  // as a blink does
  Frame();
  EXPECT_EQ(View(rider)->transform()->parent(), View(other)->transform());

  // A block already gone: the view keeps the parent it has.
  const int goneId = Id(other);
  // Both the id and the view are kept from before the destruction: the id makes a link to a
  // missing block, and the view is the parent the rider should still have.
  StandInView* otherView = View(other);
  other.isComponentsBaseDestroyFlag(true);
  Frame();
  rider.ReplaceComponentsBattleViewParentComp(goneId, false);
  Frame();
  EXPECT_EQ(View(rider)->transform()->parent(), otherView->transform());
  // The link counts as handled even though no block was found.
  EXPECT_TRUE(rider.componentsBattleViewParentComp()->Executed);
}

// Setting the component triggers the view, not a change of its values: two equal settings play the
// clip twice, one with false stops it once, and the fourth frame adds nothing.
TEST_F(MovementTest, AnimatorParametersArePlayedAndStopped) {
  GameEntity unit = Unit({0, 0, 0});
  const int attack = engine::StringToHash("attack1");
  unit.AddComponentsBaseAnimIdComp(attack, true);
  Frame();
  unit.ReplaceComponentsBaseAnimIdComp(attack, true);  // the same values play it again
  Frame();
  unit.ReplaceComponentsBaseAnimIdComp(attack, false);
  Frame();
  Frame();  // nothing new
  EXPECT_EQ(View(unit)->played, (std::vector<int>{attack, attack}));
  EXPECT_EQ(View(unit)->stopped, (std::vector<int>{attack}));
}

TEST_F(MovementTest, AViewAskedForByNameIsSpawnedAndLinked) {
  GameEntity token = game().CreateEntity();
  token.AddComponentsTransformPosComp(Vector3{4, 0, 2});
  token.AddComponentsBaseCreateGameObjCmdComp(std::string("NinjaToken"));
  Frame();
  EXPECT_EQ(field->spawned, std::vector<std::string>{"NinjaToken"});
  // The request is removed once it is served, so a later run does not spawn a second view.
  EXPECT_FALSE(token.hasComponentsBaseCreateGameObjCmdComp());
  StandInView* view = BattleFieldDouble::ViewOf(token.componentsBaseViewComp()->View);
  ASSERT_NE(view, nullptr);
  // The link goes both ways: the entity holds the view and the view knows its entity. The view is
  // also placed at the entity's position.
  EXPECT_EQ(view->entity, token);
  EXPECT_EQ(view->transform()->position(), (Vector3{4, 0, 2}));
}

}  // namespace
}  // namespace game::test
