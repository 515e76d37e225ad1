/*
 * Exercises EventDispatcher, which keeps handler slots for each event id and calls them on Send.
 * Handlers are compared by object and method, so an equal one can be built anew to remove the one
 * that was added. Removal empties a slot instead of erasing it, so handlers may change the list
 * while a send is walking it: removals count at once, additions from the next send on. Each test
 * has its own dispatcher, so no listeners carry over.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "LogCapture.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventPayloads.h"
#include "foundation/GlobalEvent.h"
#include "foundation/StatEvent.h"

namespace game {
namespace {

struct Listener {
  std::vector<float> seen;
  int plain = 0;
  void OnHp(EventId, const ChangeHpData& d) { seen.push_back(d.ChangeValue); }
  void OnPing(EventId) { ++plain; }
};

using HpHandler = EventHandler<ChangeHpData>;

TEST(EventDispatcher, SendToUnusedIdCreatesNothing) {
  EventDispatcher d;
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, -3.f});
  d.Send(GlobalEvent::SpawnBullet);
  EXPECT_FALSE(d.HasEventData(GlobalEvent::ChangeHp));
  EXPECT_FALSE(d.HasEventData(GlobalEvent::SpawnBullet));
  Listener l;
  // Removing from an id that was never used must not create an entry for it either.
  d.RemoveHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&Listener::OnHp>(&l));
  EXPECT_FALSE(d.HasEventData(GlobalEvent::ChangeHp));
}

TEST(EventDispatcher, DuplicatesAndNullSlots) {
  EventDispatcher d;
  Listener l;
  auto h = HpHandler::Bind<&Listener::OnHp>(&l);
  d.AddHandler(GlobalEvent::ChangeHp, h);
  d.AddHandler(GlobalEvent::ChangeHp, h);
  // Adding twice made two registrations, and this removal takes away one of them, which is why the
  // send below still arrives once.
  d.RemoveHandler(GlobalEvent::ChangeHp, h);
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, -1.f});
  EXPECT_EQ(l.seen, (std::vector<float>{-1.f}));
  d.RemoveHandler(GlobalEvent::ChangeHp, h);
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, -2.f});
  EXPECT_EQ(l.seen.size(), 1u);

  // add, remove, add: two slots, the first empty; one call per send
  EventDispatcher e;
  Listener m;
  auto hm = HpHandler::Bind<&Listener::OnHp>(&m);
  e.AddHandler(GlobalEvent::ChangeHp, hm);
  e.RemoveHandler(GlobalEvent::ChangeHp, hm);
  // The removal left an empty slot, and this add appends a new one instead of filling it. Hence
  // two slots but one live handler.
  e.AddHandler(GlobalEvent::ChangeHp, hm);
  EXPECT_EQ(e.SlotCount(GlobalEvent::ChangeHp), 2u);
  EXPECT_EQ(e.LiveHandlerCount(GlobalEvent::ChangeHp), 1u);
  e.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, 4.f});
  EXPECT_EQ(m.seen, (std::vector<float>{4.f}));
}

TEST(EventDispatcher, HandlerIdentityIsObjectAndMethod) {
  EventDispatcher d;
  Listener a, b;
  d.AddHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&Listener::OnHp>(&a));
  d.AddHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&Listener::OnHp>(&b));
  // The newly bound handler equals the stored one because object and method both match. The
  // handler of a has the same method but another object, so it stays.
  d.RemoveHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&Listener::OnHp>(&b));
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, 1.f});
  EXPECT_EQ(a.seen.size(), 1u);
  EXPECT_EQ(b.seen.size(), 0u);
}

struct SelfRemover {
  EventDispatcher* d = nullptr;
  int calls = 0;
  Listener* toAdd = nullptr;
  // Changes the slots of the very event that is being sent. Clearing toAdd makes sure a repeated
  // call would not register the same listener again.
  void OnHp(EventId id, const ChangeHpData&) {
    ++calls;
    d->RemoveHandler(id, HpHandler::Bind<&SelfRemover::OnHp>(this));
    if (toAdd) d->AddHandler(id, HpHandler::Bind<&Listener::OnHp>(toAdd));
    toAdd = nullptr;
  }
};

TEST(EventDispatcher, RemovalAndAdditionDuringASend) {
  EventDispatcher d;
  Listener later, added;
  SelfRemover self{&d, 0, &added};
  // self takes slot 0 and later slot 1. During the first send self empties slot 0 and added goes
  // into slot 2, which that send no longer reaches; later is still called from slot 1.
  d.AddHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&SelfRemover::OnHp>(&self));
  d.AddHandler(GlobalEvent::ChangeHp, HpHandler::Bind<&Listener::OnHp>(&later));
  // Grow the list well past a first allocation while a handler runs.
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, 1.f});
  EXPECT_EQ(self.calls, 1);
  EXPECT_EQ(later.seen.size(), 1u);
  EXPECT_EQ(added.seen.size(), 0u);  // added during the send: waits for the next one
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{{}, 2.f});
  EXPECT_EQ(self.calls, 1);
  EXPECT_EQ(later.seen.size(), 2u);
  EXPECT_EQ(added.seen, (std::vector<float>{2.f}));
}

TEST(EventDispatcher, HandlerRemovingALaterOneDuringSendSkipsIt) {
  EventDispatcher d;
  Listener victim;
  auto hv = HpHandler::Bind<&Listener::OnHp>(&victim);
  int firstCalls = 0;
  // A lambda cannot be compared with another, so the pair in braces gives the handler its
  // identity, here the address of a local variable.
  d.AddHandler(GlobalEvent::ChangeHp,
               HpHandler({&firstCalls, nullptr}, [&](EventId id, const ChangeHpData&) {
                 ++firstCalls;
                 // Empties the slot of victim before the send gets to it, so the walk passes over
                 // it.
                 d.RemoveHandler(id, hv);
               }));
  d.AddHandler(GlobalEvent::ChangeHp, hv);
  d.Send(GlobalEvent::ChangeHp, ChangeHpData{});
  EXPECT_EQ(firstCalls, 1);
  EXPECT_TRUE(victim.seen.empty());
}

TEST(EventDispatcher, PayloadlessHandlersAndMismatchedKinds) {
  test::LogCapture log;
  EventDispatcher d;
  Listener l;
  d.AddHandler(GlobalEvent::SpawnBullet, EventHandler<>::Bind<&Listener::OnPing>(&l));
  d.Send(GlobalEvent::SpawnBullet);
  EXPECT_EQ(l.plain, 1);
  // A send with a payload to a handler without one is refused with an error, not run.
  d.Send(GlobalEvent::SpawnBullet, SpawnBulletData{});
  EXPECT_EQ(l.plain, 1);
  EXPECT_EQ(log.Count(LogKind::Error), 1u);
}

TEST(EventDispatcher, EventIdsAreDistinct) {
  // A set drops equal ids, so four remaining elements mean that no two constants collide.
  std::set<EventId> ids{GlobalEvent::ChangeVel, GlobalEvent::ChangeHp, GlobalEvent::SpawnBullet,
                        StatEvent::Change};
  EXPECT_EQ(ids.size(), 4u);
  // A newly drawn id must neither fall on one of the constants nor come back on the next call.
  EventId fresh = EventEnumBase::AutoIndex();
  EXPECT_EQ(ids.count(fresh), 0u);
  EXPECT_NE(EventEnumBase::AutoIndex(), fresh);
}

TEST(EventDispatcher, StatPayloadCarriesTheFlag) {
  EventDispatcher d;
  StatChangeData got{};
  int x = 0;
  // The payload arrives by reference, so it is copied into got to be read after the send.
  d.AddHandler(StatEvent::Change,
               EventHandler<StatChangeData>({&x, nullptr},
                                            [&](EventId, const StatChangeData& s) { got = s; }));
  d.Send(StatEvent::Change, StatChangeData{static_cast<StatFlag>(7), 12.5f});
  EXPECT_EQ(static_cast<int>(got.StatFlag), 7);
  // 12.5 is exact in binary, so plain equality is enough.
  EXPECT_EQ(got.Value, 12.5f);
}

}  // namespace
}  // namespace game
