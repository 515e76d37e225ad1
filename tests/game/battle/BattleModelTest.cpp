/*
 * Checks the entity model under the battle simulation: the component table, ids, stale handles,
 * validity, the component accessors and the destroy flag's listeners. Tests create entities in the
 * fixture's own contexts, where a hook numbers each one on creation, change them through the
 * accessors and read the outcome back through lookups, a collector or the field double's views.
 * Destroy flags work in two steps: setting one only marks the entity, and its listeners are called
 * when GameEventSystems executes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameEventSystems.h"
#include "engine/scene/Scene.h"
#include "foundation/EventPayloads.h"
#include "game/battle/BattleTestSupport.h"

namespace game::test {
namespace {

using Lookup = GameComponentsLookup;
using engine::Vector3;

class BattleModelTest : public BattleTest {};

TEST_F(BattleModelTest, TheLookupTableHoldsTheComponentsInTheirPlaces) {
  // Places are pinned by number, so a component inserted or moved in the table shows up here.
  EXPECT_EQ(Lookup::componentNames[0], "ComponentsBaseAnimIdComp");
  EXPECT_EQ(Lookup::componentNames[Lookup::ComponentsBattleStatsComp], "ComponentsBattleStatsComp");
  EXPECT_EQ(Lookup::componentNames[29], "ComponentsTagMorphComp");
  EXPECT_EQ(Lookup::componentNames[40], "ComponentsBaseDestroyFlagListener");
  EXPECT_EQ(Lookup::componentNames[41], "SystemsBattleDeadFlag");
  EXPECT_EQ(Lookup::componentTypes[6], &typeid(Components::Battle::AtkComp));
  EXPECT_EQ(game().contextName(), "Game");
  EXPECT_EQ(contexts.input.contextName(), "Input");

  std::set<int> flags;
  // An entry without makePool has no data to store, so this gathers the places of the pure flags.
  for (int i = 0; i < Lookup::TotalComponents; ++i)
    if (!game().componentInfos()[static_cast<std::size_t>(i)].makePool) flags.insert(i);
  EXPECT_EQ(flags, (std::set<int>{2, 13, 14, 16, 18, 24, 25, 26, 27, 28, 30, 31, 41}));
  // Addresses are compared, not contents: every call must hand out the same matcher object.
  EXPECT_EQ(&GameMatcher::ComponentsBattleStatsComp(), &GameMatcher::ComponentsBattleStatsComp());
}

TEST_F(BattleModelTest, IdsAreCreationIndicesAndStartAtZeroAgainAfterAReset) {
  GameEntity a = game().CreateEntity();
  GameEntity b = game().CreateEntity();
  EXPECT_EQ(a.componentsBaseIdComp()->Value, 0);
  EXPECT_EQ(b.componentsBaseIdComp()->Value, 1);
  EXPECT_EQ(Entity(1), b);
  // Ids that were not given out, negative ones included, answer with the none entity.
  EXPECT_TRUE(Entity(-1).isNone());
  EXPECT_TRUE(Entity(2).isNone());

  // The reset drops the entities and restarts the numbering but keeps the id hook: the next entity
  // gets 0 without a new SubscribeId().
  game().Reset();
  EXPECT_TRUE(Entity(1).isNone());
  GameEntity c = game().CreateEntity();
  EXPECT_EQ(c.componentsBaseIdComp()->Value, 0);
  EXPECT_EQ(Entity(0), c);
  EXPECT_EQ(field->GetEntity(0), c);

  // Each context counts by itself, so an id names an entity only within its own context.
  InputEntity in = contexts.input.CreateEntity();
  EXPECT_EQ(in.componentsBaseIdComp()->Value, 0);
  EXPECT_EQ(ContextsExtensions::GetEntityWithComponentsBaseIdComp(contexts.input, 0), in);
}

TEST_F(BattleModelTest, AStaleEntityNeverReachesTheOneThatReusesItsStorage) {
  GameEntity old = game().CreateEntity();
  old.AddComponentsTransformPosComp(Vector3{1, 0, 0});
  const ChangeHpData hit{old.handle(), -5.f};  // a payload kept past the entity's end
  old.Destroy();
  GameEntity fresh = game().CreateEntity();
  // The rest proves something only if the storage really is reused: both handles then share an
  // index and must still be told apart.
  ASSERT_EQ(fresh.handle().index, old.handle().index);

  EXPECT_FALSE(GameEntityEx::IsValid(old));
  EXPECT_TRUE(GameEntityEx::IsValid(fresh));
  // A write through the stale entity reports false and leaves the new owner of the storage
  // untouched.
  EXPECT_FALSE(old.ReplaceComponentsTransformPosComp(Vector3{2, 0, 0}));
  EXPECT_FALSE(fresh.hasComponentsTransformPosComp());
  // An entity rebuilt from the stored handle is just as stale.
  EXPECT_FALSE(GameEntity(&game(), hit.Target));
}

TEST_F(BattleModelTest, IsValidNeedsALiveEntityWithAnIdAndNeitherFlag) {
  auto live = [&] { return game().CreateEntity(); };
  // Each entity below breaks one condition only, so a check missing from IsValid fails on its own
  // line.
  GameEntity destroyed = live();
  destroyed.Destroy();
  GameEntity noId = live();
  noId.RemoveComponentsBaseIdComp();
  GameEntity flagged = live();
  flagged.isComponentsBaseDestroyFlag(true);
  GameEntity dead = live();
  dead.AddComponentsTransformPosComp(Vector3{});
  dead.isSystemsBattleDeadFlag(true);

  EXPECT_TRUE(GameEntityEx::IsValid(live()));
  EXPECT_FALSE(GameEntityEx::IsValid(GameEntity()));
  EXPECT_FALSE(GameEntityEx::IsValid(destroyed));
  EXPECT_FALSE(GameEntityEx::IsValid(noId));
  EXPECT_FALSE(GameEntityEx::IsValid(flagged));
  EXPECT_FALSE(GameEntityEx::IsValid(dead));
  EXPECT_TRUE(dead.hasComponentsTransformPosComp());  // a dead unit keeps its components
}

TEST_F(BattleModelTest, AddAndReplaceTakeTheFieldsInDeclarationOrder) {
  GameEntity e = game().CreateEntity();
  e.AddComponentsBaseAnimIdComp(77, true);
  e.AddComponentsBattleAtkComp(2001, std::vector<int>{2001, 2012});
  e.AddComponentsTransformLerpDestComp(Vector3{1, 0, 0}, Vector3{5, 0, 0}, 2.f, false);
  EXPECT_EQ(e.componentsBaseAnimIdComp()->ParamerId, 77);
  EXPECT_TRUE(e.componentsBaseAnimIdComp()->IsPlay);
  EXPECT_EQ(e.componentsBattleAtkComp()->SkillID, 2001);
  EXPECT_EQ(e.componentsBattleAtkComp()->SkillSlots, (std::vector<int>{2001, 2012}));
  EXPECT_EQ(e.componentsTransformLerpDestComp()->Dest.x, 5.f);

  // A list changed in place and replaced with itself reaches the groups.
  engine::ecs::Collector collected(*game().GetGroup(GameMatcher::ComponentsBattleAtkComp()).group(),
                                   engine::ecs::GroupEvent::Added);
  // Starts the count from nothing, so that only the replacement below is seen.
  collected.ClearCollectedEntities();
  auto* atk = e.componentsBattleAtkComp();
  // Writing through the pointer tells no group; the replace that follows does.
  atk->SkillSlots[1] = 0;
  // The argument is the component held by the entity itself, so the old value must not be lost
  // before the new one is read.
  e.ReplaceComponentsBattleAtkComp(*atk);
  EXPECT_EQ(collected.count(), 1);
  EXPECT_EQ(e.componentsBattleAtkComp()->SkillSlots, (std::vector<int>{2001, 0}));
}

class DestroyFlagTest : public BattleTest {
 protected:
  // The position is there for Link(), which moves a new view to it.
  GameEntity Unit() {
    GameEntity e = game().CreateEntity();
    e.AddComponentsTransformPosComp(Vector3{3, 0, 4});
    return e;
  }
  // Built before SetUp() runs; contexts belongs to the base class and so already exists.
  GameEventSystems events{contexts};
};

TEST_F(DestroyFlagTest, EveryListenerIsToldOnceInTheNextRun) {
  GameEntity e = Unit();
  StandInView* first = field->AddView(e);
  // The second view takes the first one's place as ViewComp, but both stay on the listener list.
  StandInView* second = field->AddView(e);
  EXPECT_EQ(first->transform()->position().x, 3.f);  // linking placed the view

  e.isComponentsBaseDestroyFlag(true);
  EXPECT_EQ(first->destroyFlagsHeard, 0);  // told when the events run, not at once
  events.Execute();
  EXPECT_EQ(first->destroyFlagsHeard, 1);
  EXPECT_EQ(second->destroyFlagsHeard, 1);  // each took itself out during the walk

  // Linked after the flag was set, so only a new event could reach it.
  StandInView* third = field->AddView(e);
  e.isComponentsBaseDestroyFlag(true);  // already set: no second event
  events.Execute();
  EXPECT_EQ(first->destroyFlagsHeard, 1);
  EXPECT_EQ(third->destroyFlagsHeard, 0);
}

TEST_F(DestroyFlagTest, AListenerWhoseObjectIsGoneIsSkipped) {
  GameEntity e = Unit();
  StandInView* gone = field->AddView(e);
  StandInView* kept = field->AddView(e);
  // The view has no code to leave the list when its object goes, so the run meets a dead entry
  // ahead of the live one and must carry on.
  engine::DestroyImmediate(gone->gameObject());
  e.isComponentsBaseDestroyFlag(true);
  events.Execute();
  EXPECT_EQ(kept->destroyFlagsHeard, 1);
}

// Implements the listener interface without being a scene component.
struct PlainListener : IComponentsBaseDestroyFlagListener {
  void OnComponentsBaseDestroyFlag(GameEntity) override {}
};

TEST_F(DestroyFlagTest, OnlySceneComponentsCanListen) {
  GameEntity e = Unit();
  PlainListener plain;
  // The refusal is reported as false, and no empty listener component is left on the entity.
  EXPECT_FALSE(e.AddComponentsBaseDestroyFlagListener(&plain));
  EXPECT_FALSE(e.hasComponentsBaseDestroyFlagListener());

  StandInView* v = field->AddView(e);
  // With false the emptied component stays; by default it goes with its last listener, as the
  // second removal shows.
  EXPECT_TRUE(e.RemoveComponentsBaseDestroyFlagListener(v, false));
  EXPECT_TRUE(e.hasComponentsBaseDestroyFlagListener());  // kept, empty, when asked
  EXPECT_TRUE(e.componentsBaseDestroyFlagListener()->value.empty());
  // Puts the view back on the list, so that the default removal has a listener to take off.
  field->Link(ViewRef(v), e);
  EXPECT_TRUE(e.RemoveComponentsBaseDestroyFlagListener(v));
  EXPECT_FALSE(e.hasComponentsBaseDestroyFlagListener());
}

}  // namespace
}  // namespace game::test
