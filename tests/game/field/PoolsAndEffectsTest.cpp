// The view pools by asset name and the effects made from the effect table.
#include <gtest/gtest.h>

#include "battle/field/EffectsManager.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "game/field/ViewTestSupport.h"

namespace game::test {
namespace {

// Takes views from the pools by asset name, hands them back or destroys them, and makes effects
// from table rows on top of the same pools. Destruction, queued loads and the end of an effect
// take frames to happen, so the tests step frames before they look at the outcome. Out and idle
// counts show whether a view is in use, kept for reuse or gone.
class PoolsAndEffectsTest : public ViewTest {
 protected:
  static Manager::EffectsManager& Effects() { return Manager::EffectsManager::Instance(); }
};

TEST_F(PoolsAndEffectsTest, APoolIsMadeOnFirstSpawnAndHandsBackWhatItTookBack) {
  Base::View* view = pools->Spawn("TEST_UNIT");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ABName, "test_unit");
  // The root object keeps the spelling of the first request, while the view's own ABName is in
  // lower case.
  EXPECT_EQ(view->transform()->parent()->gameObject()->name(), "__SpawnRoot_TEST_UNIT");
  EXPECT_EQ(view->transform()->parent()->parent(), pools->transform());
  EXPECT_TRUE(pools->Recycle(view, view->ABName)) << "names match without regard to case";
  EXPECT_FALSE(view->gameObject()->activeSelf());
  // The same pointer comes back, so the recycled view was reused and no second one was made.
  EXPECT_EQ(pools->Spawn("test_unit"), view);
}

TEST_F(PoolsAndEffectsTest, AViewWithoutAPoolIsDestroyedSoonAfterItsRecycle) {
  Base::View* view = pools->Spawn("test_unit");
  // A handle can still be asked after the view is destroyed; the raw pointer could not be.
  const engine::Handle<Base::View> h(view);
  EXPECT_FALSE(pools->Recycle(view, "no_such_pool"));
  Frame();
  EXPECT_FALSE(h.IsAlive());
}

TEST_F(PoolsAndEffectsTest, AQueuedSpawnArrivesWithTheBatchOrAtOnceWhenLoaded) {
  std::vector<int> got;
  int loads = 0;
  auto spawn = [&](const char* name, int data) {
    // A null view would be recorded as the negative number, so a failed spawn of 1 would show up
    // as -1 in the list.
    pools->AsyncSpawn<int>(
        name, data, [&](Base::View* v, const int& d) { got.push_back(v ? d : -d); },
        [&] { ++loads; });
  };
  spawn("test_unit", 1);
  EXPECT_TRUE(got.empty()) << "nothing before the batch starts";
  bool done = false;
  // Starts the queued batch. The loop below gives it at most three frames, so a load that does not
  // finish fails the test and does not hang it.
  pools->LoadAsync([&] { done = true; });
  for (int i = 0; i < 3 && !done; ++i) Frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(got, std::vector<int>({1}));
  // No second LoadAsync is needed: the template is there, so both callbacks run inside the call.
  spawn("test_unit", 2);
  EXPECT_EQ(got, std::vector<int>({1, 2})) << "an asset loaded already reports during the call";
  EXPECT_EQ(loads, 2);
}

// The start-up's preload: the template stands before the first battle, no model is left in
// the scene.
TEST_F(PoolsAndEffectsTest, AQueuedLoadWithoutASpawnCallbackLoadsTheTemplateOnly) {
  int loads = 0;
  pools->AsyncSpawn<int>("test_unit", 0, {}, [&] { ++loads; });
  pools->LoadAsync();
  for (int i = 0; i < 3 && loads == 0; ++i) Frame();
  EXPECT_EQ(loads, 1);
  ViewPrefabPool* pool = pools->PoolOf("test_unit");
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->Template);
  // Neither out nor idle: the load made the template but no view from it.
  EXPECT_EQ(pool->OutCount() + pool->IdleCount(), 0u);
}

TEST_F(PoolsAndEffectsTest, AFailedLoadCountsButSpawnsNothing) {
  int loads = 0, views = 0;
  // The spawn callback is not called at all, not even with a null view, while the load callback
  // still runs once.
  pools->AsyncSpawn<int>(
      "missing_model", 0, [&](Base::View*, const int&) { ++views; }, [&] { ++loads; });
  pools->LoadAsync();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(loads, 1) << "loading bars keep counting";
  EXPECT_EQ(views, 0);
  EXPECT_EQ(pools->Spawn("missing_model"), nullptr) << "no view from no template";
  // The failed name has a pool all the same, and the spawn that returned null is not counted as
  // out.
  EXPECT_EQ(pools->PoolOf("missing_model")->OutCount(), 0u);
}

TEST_F(PoolsAndEffectsTest, ViewsUnderADestroyedTruckAreTakenBackFirst) {
  engine::GameObject* truck = engine::GameObject::Create("truck");
  const GameEntity old = Unit(false);
  Base::View* unit = Linked<PlayerView>("test_unit", old);
  unit->transform()->SetParent(truck->transform(), false);
  // Has to come before the truck is destroyed, since a child goes with its parent. The returned 1
  // is the number of views taken back.
  EXPECT_EQ(pools->RecycleViewsUnder(truck), 1);
  engine::Destroy(truck);
  Frame();
  const engine::Handle<Base::View> kept(unit);
  ASSERT_TRUE(kept.IsAlive());
  EXPECT_TRUE(pools->PoolOf("test_unit")->IsIdle(unit));

  // The old entity's end does not reach the view in its next life.
  const GameEntity next = Unit(false);
  ASSERT_EQ(Linked<PlayerView>("test_unit", next), unit);
  Kill(old);
  EXPECT_TRUE(pools->PoolOf("test_unit")->IsOut(unit));
  EXPECT_EQ(unit->SelfEntity(), next);
}

TEST_F(PoolsAndEffectsTest, AnEndedEffectLeavesItsPool) {
  Effects().CreateEffects(kFx, engine::Vector3{1, 2, 3}, 0.1f);
  ViewPrefabPool* pool = pools->PoolOf("test_fx");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->OutCount(), 1u);
  // Six frames are enough to outlast the effect's life of 0.1.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(pool->OutCount(), 0u);
  EXPECT_EQ(pool->IdleCount(), 0u) << "destroyed, not returned";
  Effects().CreateEffects(kFx, engine::Vector3{}, 1.f);
  EXPECT_EQ(pool->OutCount(), 1u) << "the pool goes on with a new one";
}

TEST_F(PoolsAndEffectsTest, ANewerPoolManagerReplacesTheOlder) {
  const engine::Handle<engine::GameObject> older(pools->gameObject());
  // The instance changes as soon as the component is added, while the older object goes only with
  // the next frame.
  auto* newer = engine::GameObject::Create("GameManager")->AddComponent<Manager::PoolManager>();
  EXPECT_EQ(Manager::PoolManager::Instance(), newer);
  Frame();
  EXPECT_FALSE(older.IsAlive());
}

TEST_F(PoolsAndEffectsTest, TheEffectSwitchTurnsOffOnlyTheRowsThatAskForIt) {
  field->state = StageState::Battle;
  GameDataMgr::Instance().PlayerData().SetIsEffectOn(false);
  const GameEntity caster = Unit(false);
  auto* view = Linked<PlayerView>("test_unit", caster);
  Manager::EffectsManager::PreloadList preload;
  auto& game = Contexts::sharedInstance().game;
  // Counted after the caster is made, so a missile entity would be the only thing to raise it.
  const int entities = static_cast<int>(game.count());
  // The switched row is tried by four roads: at a point, as a missile, on a view and as a preload.
  // None may leave an effect, a list entry or an entity behind.
  Effects().CreateEffects(kSwitched, engine::Vector3{}, 1.f);
  Effects().CreateEffects(Contexts::sharedInstance(), kSwitched, engine::Vector3{},
                          engine::Vector3{0, 0, 5}, 3.f);
  EXPECT_FALSE(Effects().CreateEffects(kSwitched, view, nullptr, 1.f));
  Effects().PreloadEffect(kSwitched, preload);
  EXPECT_EQ(LiveEffects(), 0);
  EXPECT_TRUE(preload.empty());
  EXPECT_EQ(static_cast<int>(game.count()), entities) << "no missile entity";

  EffectView* made = nullptr;
  // This row does not ask for the switch, so its effect is made with the switch off and hangs on
  // anchor 3 of the view.
  EXPECT_TRUE(Effects().CreateEffects(kHeadFx, view, &made, 1.f));
  EXPECT_EQ(made->transform()->parent(), view->GetAnchorPos(3));
  Effects().PreloadEffect(kFx, preload);
  ASSERT_EQ(preload.size(), 1u);
  EXPECT_FALSE(preload[0].first->gameObject()->activeSelf()) << "hidden";
  // Recycling lets the next preload receive the same view again; the list must recognise it and
  // stay at one entry.
  pools->Recycle(preload[0].first.Get(), preload[0].second);
  Effects().PreloadEffect(kFx, preload);
  EXPECT_EQ(preload.size(), 1u) << "a view recycled and spawned again is listed once";
}

TEST_F(PoolsAndEffectsTest, AnArcingMissileAtAGoneTargetIsRemovedAStraightOneFlies) {
  field->state = StageState::Battle;
  const GameEntity caster = Unit(false);
  auto* view = Linked<PlayerView>("test_unit", caster);
  auto& contexts = Contexts::sharedInstance();
  // No unit made here has the target id 12345, so both missiles start with a target that cannot be
  // found.
  Effects().CreateEffects(contexts, kArc, view, 12345, 5.f);
  Effects().CreateEffects(contexts, kFx, view, 12345, 5.f);
  int straight = 0, flagged = 0;
  std::vector<GameEntity> all;
  contexts.game.GetEntities(all);
  for (const GameEntity& e : all) {
    // The scan covers the caster as well, so the totals of one each also show that it carries
    // neither mark.
    straight += e.hasComponentsTransformFollowTargetComp() ? 1 : 0;
    flagged += e.isComponentsBaseDestroyFlag() ? 1 : 0;
  }
  EXPECT_EQ(straight, 1);
  EXPECT_EQ(flagged, 1);
  // The flag alone does not remove the view; the notification and the frame after it do.
  Notify();
  Frame();
  EXPECT_EQ(LiveEffects(), 1) << "the arcing missile's view went with its entity";
  EXPECT_EQ(Effects().CreateEffect(424242), nullptr);
}

}  // namespace
}  // namespace game::test
