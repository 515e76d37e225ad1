/*
 * Exercises the entity component system from generated accessors up to nested system lists. A
 * macro list of components yields the indices, entity methods and matchers that the tests use.
 * Changes made through an entity handle update the context's groups; groups feed collectors and
 * entity indices, and a reactive system handles what its collector gathered between two runs. The
 * context lives in the fixture, so each test starts with fresh entities, while groups obtained
 * from it are shared by every user of the same matcher. Much of the checking is about order, stale
 * handles and changes made during a walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ecs/Collector.h"
#include "engine/ecs/Context.h"
#include "engine/ecs/EntityIndex.h"
#include "engine/ecs/EntityRef.h"
#include "engine/ecs/Generate.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/Systems.h"

using namespace engine::ecs;

namespace {

struct Pos {
  float x = 0;
};
struct Key {
  int value = 0;
};
struct Hits {
  std::vector<int> list;
};
struct Tag {};
struct Dead {};

// The order of this list fixes the component indices: Pos 0, Key 1, Hits 2, Tag 3, Dead 4. DATA
// entries carry a value, FLAG entries are only present or absent. Inserting a line shifts the
// later indices and breaks the numbers checked in the first test.
#define TEST_COMPONENTS(DATA, FLAG) \
  DATA(Pos, pos, Pos)               \
  DATA(Key, key, Key)               \
  DATA(Hits, hits, Hits)            \
  FLAG(Tag, Tag)                    \
  FLAG(Dead, Dead)

struct L {
  ECS_LOOKUP_ENUM(TEST_COMPONENTS)
};

struct E : EntityRef {
  using Lookup = L;
  using EntityRef::EntityRef;
  ECS_ENTITY_ACCESSORS(TEST_COMPONENTS)
};

struct M {
  using Lookup = L;
  ECS_MATCHERS(TEST_COMPONENTS)
};

class EcsTest : public ::testing::Test {
 protected:
  E New() { return E(&ctx, ctx.CreateEntity()); }
  // Reads the values in the group's walk order, so comparing the result checks both membership and
  // order. Entities in the group must have a Pos, as the pointer is not checked.
  std::vector<float> Xs(Group& g) {
    std::vector<float> out;
    for (E e : GroupOf<E>(g).GetEntities()) out.push_back(e.pos()->x);
    return out;
  }
  Context ctx{"Test", ECS_COMPONENT_INFOS(TEST_COMPONENTS)};
};

TEST_F(EcsTest, GeneratedTableFollowsTheList) {
  EXPECT_EQ(L::TotalComponents, 5);
  EXPECT_EQ(L::Hits, 2);
  EXPECT_EQ(ctx.componentInfos()[L::Dead].name, "Dead");
  EXPECT_EQ(ctx.IndexOfType(typeid(Hits)), L::Hits);
  // A type outside the list gives -1, which is not a valid index.
  EXPECT_EQ(ctx.IndexOfType(typeid(int)), -1);
}

TEST_F(EcsTest, CreationIndicesAreConsecutiveAndRestartAfterReset) {
  EXPECT_EQ(New().creationIndex(), 0);
  EXPECT_EQ(New().creationIndex(), 1);
  E third = New();
  EXPECT_EQ(third.creationIndex(), 2);
  third.AddPos(1.f);
  Group& g = ctx.GetGroup(M::Pos());
  // Reset destroys the entities and restarts numbering but keeps the group object, so the
  // reference taken above stays usable.
  ctx.Reset();
  EXPECT_EQ(ctx.count(), 0);
  EXPECT_EQ(g.count(), 0);
  EXPECT_FALSE(third);
  E again = New();
  EXPECT_EQ(again.creationIndex(), 0);
  again.AddPos(2.f);
  EXPECT_EQ(g.count(), 1);  // the group still follows the context
}

TEST_F(EcsTest, CreatedHandlersRunInsideCreate) {
  std::vector<int> seen;
  const int id = ctx.AddEntityCreatedHandler([&](Context& c, Entity e) {
    seen.push_back(c.CreationIndexOf(e));
    // The component is added before CreateEntity returns, so the caller receives an entity that
    // already has its key: 0 * 10 for the first, 1 * 10 for the second.
    c.Add<Key>(e, L::Key, Key{c.CreationIndexOf(e) * 10});
  });
  E a = New();
  E b = New();
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(b.key()->value, 10);
  EXPECT_EQ(a.key()->value, 0);
  ctx.RemoveEntityCreatedHandler(id);
  EXPECT_FALSE(New().hasKey());
}

TEST_F(EcsTest, StaleHandleStaysInvalidAfterItsSlotIsReused) {
  E old = New();
  old.AddPos(1.f);
  old.isTag(true);
  ASSERT_TRUE(old.Destroy());
  E reuse = New();
  reuse.AddPos(7.f);
  // Precondition of the test: without reuse of the slot, the checks below would not show that the
  // index alone does not identify an entity.
  ASSERT_EQ(reuse.handle().index, old.handle().index);  // same storage
  EXPECT_FALSE(old);
  EXPECT_TRUE(reuse);
  EXPECT_EQ(old.pos(), nullptr);
  EXPECT_FALSE(old.isTag());
  EXPECT_FALSE(old.AddKey(3));  // refused, and the new entity is untouched
  EXPECT_FALSE(old.Destroy());
  EXPECT_FALSE(reuse.hasKey());
  EXPECT_EQ(reuse.pos()->x, 7.f);
  // A default handle belongs to no context, and asking it must be harmless.
  EXPECT_FALSE(E().isEnabled());
  EXPECT_TRUE(E().isNone());
}

TEST_F(EcsTest, AddReplaceRemoveRules) {
  E e = New();
  EXPECT_TRUE(e.ReplacePos(1.f));  // adds when absent
  EXPECT_FALSE(e.AddPos(2.f));     // present: error, unchanged
  EXPECT_EQ(e.pos()->x, 1.f);
  EXPECT_TRUE(e.ReplacePos(3.f));
  EXPECT_EQ(e.pos()->x, 3.f);
  EXPECT_TRUE(e.RemovePos());
  EXPECT_FALSE(e.RemovePos());  // absent: error
  EXPECT_FALSE(e.hasPos());
  // Outside the indices 0 to 4, so it is refused and not used to reach into storage.
  EXPECT_FALSE(e.RemoveComponent(99));
  EXPECT_FALSE(e.AddComponent<Tag>(L::Tag, Tag{}));  // a flag has no data
}

TEST_F(EcsTest, RemovedComponentObjectIsReusedWithItsCapacity) {
  E e = New();
  e.AddHits(Hits{{1, 2, 3, 4, 5, 6, 7, 8}});
  // The address of the vector's buffer serves as proof: it can match at the end only if the same
  // buffer is used again.
  const int* storage = e.hits()->list.data();
  e.RemoveHits();
  Hits* pooled = e.PooledComponent<Hits>(L::Hits);
  ASSERT_NE(pooled, nullptr);
  // Old contents are still in the pooled object, so they must be cleared by hand. Clearing keeps
  // the capacity, and one element fits without a new allocation.
  pooled->list.clear();
  pooled->list.push_back(9);
  e.AddHits(*pooled);  // the pooled object itself: nothing is copied
  EXPECT_EQ(e.hits()->list, (std::vector<int>{9}));
  EXPECT_EQ(e.hits()->list.data(), storage);
}

TEST_F(EcsTest, GroupsKeepCreationOrderAndCount) {
  Group& g = ctx.GetGroup(Matcher::AllOf({L::Pos}).NoneOf({L::Dead}));
  E a = New(), b = New(), c = New();
  // Components are added in the order c, a, b on purpose, to tell creation order from joining
  // order.
  c.AddPos(3.f);
  a.AddPos(1.f);
  b.AddPos(2.f);
  EXPECT_EQ(Xs(g), (std::vector<float>{1, 2, 3}));
  b.isDead(true);
  EXPECT_EQ(Xs(g), (std::vector<float>{1, 3}));
  b.isDead(false);
  // An entity that rejoins returns to its place by creation and not to the end.
  EXPECT_EQ(Xs(g), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(g.count(), 3);
  // An equal matcher built anew finds the existing group, so identity is by content.
  EXPECT_EQ(&ctx.GetGroup(Matcher::AllOf({L::Pos}).NoneOf({L::Dead})), &g);  // cached

  // A group made late takes the existing members, in creation order too.
  Group& any = ctx.GetGroup(Matcher::AnyOf({L::Key, L::Tag}));
  c.isTag(true);
  a.AddKey(1);
  a.isTag(true);  // already a member: still once
  EXPECT_EQ(any.count(), 2);
  // c joined first, but a was created earlier and so comes first.
  EXPECT_EQ(any.GetEntities()[0], a.handle());
  a.RemoveKey();
  // Losing Key does not end membership, because Tag alone still satisfies AnyOf.
  EXPECT_TRUE(any.ContainsEntity(a.handle()));
}

TEST_F(EcsTest, GroupWalkIsASnapshotSafeUnderChange) {
  Group& g = ctx.GetGroup(M::Pos());
  std::vector<E> made;
  for (int i = 0; i < 4; ++i) {
    made.push_back(New());
    made.back().AddPos(static_cast<float>(i));
  }
  std::vector<int> visited;
  for (E e : GroupOf<E>(g).GetEntities()) {
    visited.push_back(e.creationIndex());
    if (e.creationIndex() == 0) {
      made[1].RemovePos();  // leaves the group; the walk still has it
      made[3].Destroy();    // destroyed: the walk skips it
      // The slot freed by Destroy may be taken by this new entity, so the walk has to compare
      // whole handles and not only slot indices.
      New().AddPos(9.f);    // joins; the walk does not see it
      New().AddPos(10.f);
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
  // Entity 0 and entity 2 remain, followed by the two made during the walk.
  EXPECT_EQ(Xs(g), (std::vector<float>{0, 2, 9, 10}));
  EXPECT_EQ(g.count(), 4);

  // An unchanged group hands out the same buffer; a nested walk of a changed one gets another.
  auto s1 = g.GetEntities();
  auto s2 = g.GetEntities();
  EXPECT_EQ(s1.begin(), s2.begin());
  New().AddPos(11.f);
  auto s3 = g.GetEntities();
  // The earlier snapshots are still held, so their buffer must not be overwritten; that is why s1
  // keeps 4 entries while s3 has 5.
  EXPECT_NE(s3.begin(), s1.begin());
  EXPECT_EQ(s1.size(), 4u);
  EXPECT_EQ(s3.size(), 5u);
}

TEST_F(EcsTest, CollectorRules) {
  Group& g = ctx.GetGroup(M::Pos());
  Collector added(g, GroupEvent::Added);
  Collector removed(g, GroupEvent::Removed);
  E a = New(), b = New();
  b.AddPos(1.f);
  a.AddPos(2.f);
  // A replace reaches the Added collector but not the Removed one, and an entity already collected
  // is not listed twice.
  a.ReplacePos(2.f);  // an equal value is a replace too, collected once
  ASSERT_EQ(added.count(), 2);
  EXPECT_EQ(added.collectedEntities()[0], b.handle());  // insertion order
  EXPECT_EQ(removed.count(), 0);
  // Destroying an entity takes it out of its groups, which raises Removed.
  b.Destroy();
  EXPECT_EQ(removed.count(), 1);

  added.ClearCollectedEntities();
  // Collecting began with construction; no Activate call was needed first.
  a.ReplacePos(5.f);
  added.Activate();  // activation keeps what was collected
  EXPECT_EQ(added.count(), 1);
  added.Deactivate();  // deactivation clears and stops collecting
  EXPECT_EQ(added.count(), 0);
  // Changes made while inactive are lost and do not turn up after the next Activate.
  a.ReplacePos(6.f);
  EXPECT_EQ(added.count(), 0);
  added.Activate();
  a.ReplacePos(7.f);
  EXPECT_EQ(added.count(), 1);
}

TEST_F(EcsTest, FlagSetTwiceNotifiesOnce) {
  Collector c(ctx.GetGroup(M::Tag()), GroupEvent::Added);
  E e = New();
  e.isTag(true);
  c.ClearCollectedEntities();
  e.isTag(true);
  // Setting a flag to the value it has raises no event, so code that wants a new notification must
  // clear the flag first.
  EXPECT_EQ(c.count(), 0);
  e.isTag(false);
  e.isTag(false);
  e.isTag(true);
  EXPECT_EQ(c.count(), 1);
}

TEST_F(EcsTest, PrimaryIndexFollowsTheKeyComponent) {
  E early = New();
  early.AddKey(5);
  ctx.AddEntityIndex(std::make_unique<PrimaryEntityIndex<int>>(
      "Key", ctx.GetGroup(M::Key()),
      [](Context& c, Entity e) { return c.Get<Key>(e, L::Key)->value; }));
  auto* index = static_cast<PrimaryEntityIndex<int>*>(ctx.GetEntityIndex("Key"));
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->GetEntity(5), early.handle());  // existing members are indexed
  EXPECT_TRUE(index->GetEntity(6).IsNull());       // a miss gives nothing

  E other = New();
  other.AddKey(5);  // duplicate: an error, the first keeps the key
  EXPECT_EQ(index->GetEntity(5), early.handle());
  early.ReplaceKey(8);
  // The refused duplicate still has key 5 but does not move up when the first owner leaves it. For
  // the same reason the size below is 0 although that entity exists.
  EXPECT_TRUE(index->GetEntity(5).IsNull());
  EXPECT_EQ(index->GetEntity(8), early.handle());
  early.Destroy();
  EXPECT_TRUE(index->GetEntity(8).IsNull());
  EXPECT_EQ(index->size(), 0u);
  // The name is taken, so the second index is refused and the first one stays.
  EXPECT_FALSE(ctx.AddEntityIndex(std::make_unique<PrimaryEntityIndex<int>>(
      "Key", ctx.GetGroup(M::Key()), [](Context&, Entity) { return 0; })));
}

// Records what it handles and tags it again, so that the next run gets it once more.
struct PosReactive : ReactiveSystem<PosReactive, E> {
  explicit PosReactive(Context& c) : ReactiveSystem(c.GetGroup(M::Tag()), GroupEvent::Added) {}
  // Applied when the system runs and not when an entity is collected, so a change made in between
  // counts.
  bool Filter(E e) { return !e.isDead(); }
  void ExecuteOn(std::span<const E> entities) {
    for (const E& e : entities) {
      handled.push_back(e.creationIndex());
      // Clearing comes first because setting a flag that is already set raises no event.
      e.isTag(false);
      e.isTag(true);  // collected again for the next run
    }
  }
  std::vector<int> handled;
};

TEST_F(EcsTest, ReactiveSystemHandlesWhatWasCollectedBetweenRuns) {
  PosReactive sys(ctx);
  E a = New(), b = New(), c = New();
  b.isTag(true);
  a.isTag(true);
  c.isTag(true);
  c.isDead(true);  // filtered out at the run
  sys.Execute();
  // Order of tagging, b then a, and not order of creation. c was collected but is dead by now.
  EXPECT_EQ(sys.handled, (std::vector<int>{1, 0}));
  sys.handled.clear();
  sys.Execute();  // what the run itself changed
  EXPECT_EQ(sys.handled, (std::vector<int>{1, 0}));
  sys.handled.clear();
  // Also discards the entities that the second run had tagged again.
  sys.Deactivate();
  sys.Execute();
  EXPECT_TRUE(sys.handled.empty());
  a.isTag(false);
  a.isTag(true);
  sys.Execute();  // deactivated: nothing collected
  EXPECT_TRUE(sys.handled.empty());
  sys.Activate();
  // A destroyed entity must not be handed to the next run; tagging b again gives that run its one
  // entity.
  a.Destroy();
  b.isTag(false);
  b.isTag(true);
  sys.Execute();
  EXPECT_EQ(sys.handled, (std::vector<int>{1}));
}

// Takes part in all four steps and writes one line for each, so the shared log shows the order
// across systems.
struct Recorder : IInitializeSystem, IExecuteSystem, ICleanupSystem, ITearDownSystem {
  Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  void Initialize() override { log.push_back(name + ".init"); }
  void Execute() override { log.push_back(name + ".exec"); }
  void Cleanup() override { log.push_back(name + ".clean"); }
  void TearDown() override { log.push_back(name + ".down"); }
  // A reference, so the log has to outlive the systems; the test declares it before the list that
  // owns them.
  std::vector<std::string>& log;
  std::string name;
};
// Implements a single step, to show that a list calls a system only for the steps it supports.
struct CleanupOnly : ICleanupSystem {
  explicit CleanupOnly(std::vector<std::string>& log) : log(log) {}
  void Cleanup() override { log.push_back("c.clean"); }
  std::vector<std::string>& log;
};

TEST_F(EcsTest, SystemListsRunEachStepInOrderThroughNestedLists) {
  // Declared before root, and so destroyed after it.
  std::vector<std::string> log;
  Systems root;
  auto inner = std::make_unique<Systems>();
  inner->Add(std::make_unique<Recorder>(log, "b"));
  inner->Add(std::make_unique<PosReactive>(ctx));
  root.Add(std::make_unique<Recorder>(log, "a"), "A");
  root.Add(std::move(inner), "Inner");
  root.Add(std::make_unique<CleanupOnly>(log), "C");
  std::vector<std::string> monitored;
  // The monitor sees the direct children of root: a nested list is reported once per step as
  // "Inner", without the systems inside it.
  root.SetMonitor([&](std::string_view n, Systems::Step) { monitored.emplace_back(n); });

  root.Initialize();
  root.Execute();
  root.Cleanup();
  root.TearDown();
  // Tear-down runs in the order of adding, the same as initialisation, and not in reverse.
  EXPECT_EQ(log, (std::vector<std::string>{"a.init", "b.init", "a.exec", "b.exec", "a.clean",
                                           "b.clean", "c.clean", "a.down", "b.down"}));
  // "A" and "Inner" appear in each of the four steps, "C" only in cleanup: 4 * 2 + 1 = 9 entries.
  EXPECT_EQ(monitored, (std::vector<std::string>{"A", "Inner", "A", "Inner", "A", "Inner", "C", "A",
                                                 "Inner"}));

  // Activation reaches the reactive system in the nested list.
  auto* reactive =
      dynamic_cast<PosReactive*>(dynamic_cast<Systems*>(root.SystemAt(1))->SystemAt(1));
  root.DeactivateReactiveSystems();
  // Entity 0, tagged while the nested system is inactive. Activating later does not catch up on
  // it, so only entity 1 is handled at the end.
  New().isTag(true);
  root.Execute();
  EXPECT_TRUE(reactive->handled.empty());
  root.ActivateReactiveSystems();
  New().isTag(true);
  root.Execute();
  EXPECT_EQ(reactive->handled, (std::vector<int>{1}));
}

}  // namespace
