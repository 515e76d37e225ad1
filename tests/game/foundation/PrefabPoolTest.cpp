/*
 * Follows pooled objects through being handed out, returned, reused and destroyed behind the
 * pool's back. The fixture registers a prefab and gives the pool two parents, one for active
 * objects and one for idle ones, before anything is spawned. Destruction is deferred to the next
 * step, so several tests check both the pending state and the state after stepping, and hold
 * objects through handles that turn false once the object is gone.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/PrefabPool.h"

namespace game {
namespace {

class Marker : public engine::Cloneable<Marker, engine::MonoBehaviour> {};

// Exposes the handed-out entries.
struct OpenPool : PrefabPool<Marker> {
  size_t OutEntries() const { return _outPoolObjs.size(); }
};

class PrefabPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerLoop::Reset();
    engine::Prefabs::Register("Marker",
                              [](engine::GameObject& root) { root.AddComponent<Marker>(); });
    spawnRoot = engine::GameObject::Create("Spawn");
    poolRoot = engine::GameObject::Create("Pool");
    // A position away from the origin shows whether a spawned object really takes its place from
    // the spawn root.
    spawnRoot->transform()->SetPosition({5, 0, 0});
    pool.SpawnRoot = spawnRoot->transform();
    pool.PoolRoot = poolRoot->transform();
    pool.PrefabName = "Marker";
  }
  void TearDown() override { engine::PlayerLoop::Reset(); }

  test::LogCapture log;
  engine::GameObject* spawnRoot = nullptr;
  engine::GameObject* poolRoot = nullptr;
  OpenPool pool;
};

TEST_F(PrefabPoolTest, SpawnPlacesUnderSpawnRootAndRecycleReuses) {
  Marker* a = pool.Spawn();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->parent(), spawnRoot->transform());
  EXPECT_FLOAT_EQ(a->transform()->position().x, 5.f);
  EXPECT_TRUE(pool.Recycle(a));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->parent(), poolRoot->transform());
  Marker* again = pool.Spawn();
  // The pool returns the very same object, active again, instead of building a second one.
  EXPECT_EQ(again, a);
  EXPECT_EQ(pool.Spawn() == a, false);  // a new one when the pool is empty
}

TEST_F(PrefabPoolTest, RecycleOfNullAndForeignObjects) {
  EXPECT_FALSE(pool.Recycle(nullptr));
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  engine::Handle<Marker> foreign = stray->AddComponent<Marker>();
  // An object the pool never handed out is refused and also destroyed, so a caller must not go on
  // using it after a false result.
  EXPECT_FALSE(pool.Recycle(foreign.Get()));
  EXPECT_TRUE(foreign.IsPendingDestroy());
  engine::PlayerLoop::Step(1.f / 30);
  EXPECT_FALSE(foreign);
}

TEST_F(PrefabPoolTest, SecondRecycleIsRefusedAndLeavesThePoolIntact) {
  engine::Handle<Marker> a = pool.Spawn();
  ASSERT_TRUE(pool.Recycle(a.Get()));
  // A repeated return is refused too, but here the object must survive: it is already idle in the
  // pool, and destroying it would leave a dead entry to be handed out later.
  EXPECT_FALSE(pool.Recycle(a.Get()));
  engine::PlayerLoop::Step(1.f / 30);
  ASSERT_TRUE(a);  // still alive, still idle
  EXPECT_FALSE(a.IsPendingDestroy());
  EXPECT_EQ(pool.IdleCount(), 1u);
  Marker* next = pool.Spawn();
  EXPECT_EQ(next, a.Get());
  EXPECT_TRUE(next->gameObject()->activeSelf());
  EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(PrefabPoolTest, IdleObjectDestroyedElsewhereIsNotHandedOut) {
  engine::Handle<Marker> a = pool.Spawn();
  pool.Recycle(a.Get());
  engine::Destroy(a->gameObject());
  engine::PlayerLoop::Step(1.f / 30);
  Marker* b = pool.Spawn();
  // The pool skips the dead idle entry and builds a new object. The pointer is not compared with
  // the old one, because freed memory may be reused at the same address.
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(PrefabPoolTest, HandedOutObjectDestroyedElsewhereIsNoLongerCounted) {
  engine::Handle<Marker> a = pool.Spawn();
  engine::Handle<Marker> b = pool.Spawn();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(pool.OutCount(), 2u);
  engine::Destroy(a->gameObject());
  // An object marked for destruction stops counting immediately, before the step that removes it.
  EXPECT_EQ(pool.OutCount(), 1u);  // waiting to be destroyed
  EXPECT_FALSE(pool.IsOut(a.Get()));
  engine::PlayerLoop::Step(1.f / 30);
  ASSERT_FALSE(a);
  EXPECT_EQ(pool.OutCount(), 1u);
  ASSERT_NE(pool.Spawn(), nullptr);
  EXPECT_EQ(pool.OutCount(), 2u);
  // The list held the dead entry and b; without the clean-up the new object would make it three.
  EXPECT_EQ(pool.OutEntries(), 2u);  // the dead entry was dropped
  EXPECT_TRUE(pool.Recycle(b.Get()));
  EXPECT_EQ(pool.OutCount(), 1u);
}

TEST_F(PrefabPoolTest, MissingTemplateGivesNull) {
  // Neither a pool with no prefab name set nor one with an unregistered name can build anything,
  // and both answer with null.
  PrefabPool<Marker> empty;
  EXPECT_EQ(empty.Spawn(), nullptr);
  empty.PrefabName = "NoSuchAsset";
  EXPECT_EQ(empty.Spawn(), nullptr);
}

}  // namespace
}  // namespace game
