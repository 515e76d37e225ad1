/*
 * Pins down the contract of two string-keyed event buses and the points where they differ. Typed
 * tests run the shared part against each bus through small static adapters: one callback for a
 * name and caller, removal by caller, changes during a dispatch, and one payload object for all
 * callbacks. Plain tests then cover unknown names, callbacks that throw, and the table of event
 * names. Both buses are singletons, so the tests that use them clear the registry before and after
 * to keep listeners from leaking into the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

struct Screen {
  // The virtual destructor makes Screen polymorphic, so the run-time type and the whole object can
  // be found from a base pointer.
  virtual ~Screen() = default;
};
struct TopBar : Screen {};
struct ShopPage : Screen {};

// The two buses share one contract; the typed tests drive both through this adapter.
struct MgrBus {
  // Add takes a callback that reads the payload, Add0 one without parameters. The two names show
  // at the call which overload of the bus is meant.
  static void Add(std::string_view n, Screen* c, std::function<void(const EventArgs&)> f) {
    EventMgr::Instance().AddListener(n, c, std::move(f));
  }
  static void Add0(std::string_view n, Screen* c, std::function<void()> f) {
    EventMgr::Instance().AddListener(n, c, std::move(f));
  }
  static void Remove(Screen* c) { EventMgr::Instance().RemoveListener(c); }
  static void Trigger(std::string_view n, const EventArgs& a = {}) {
    EventMgr::Instance().Trigger(n, a);
  }
};
struct ElmBus {
  static void Add(std::string_view n, Screen* c, std::function<void(const EventArgs&)> f) {
    EventListenerManager::Instance().AddEventListener(n, c, std::move(f));
  }
  static void Add0(std::string_view n, Screen* c, std::function<void()> f) {
    EventListenerManager::Instance().AddEventListener(n, c, std::move(f));
  }
  static void Remove(Screen* c) { EventListenerManager::Instance().RemoveEventListener(c); }
  static void Trigger(std::string_view n, const EventArgs& a = {}) {
    EventListenerManager::Instance().Trigger(n, a);
  }
};

template <class Bus>
class StringBus : public ::testing::Test {
 protected:
  void SetUp() override { SingletonRegistry::ResetAll(); }
  void TearDown() override { SingletonRegistry::ResetAll(); }
  test::LogCapture log;
};
using Buses = ::testing::Types<MgrBus, ElmBus>;
// Runs each TYPED_TEST of this suite once with TypeParam as MgrBus and once as ElmBus.
TYPED_TEST_SUITE(StringBus, Buses);

TYPED_TEST(StringBus, DuplicateRegistrationKeepsFirstCallbackAndLogsOnce) {
  TopBar bar;
  std::vector<std::string> calls;
  TypeParam::Add0("OnA", &bar, [&] { calls.push_back("first"); });
  // The key is the pair of name and caller, so this second OnA is refused, while the same caller
  // may still register for OnB.
  TypeParam::Add0("OnA", &bar, [&] { calls.push_back("second"); });
  TypeParam::Add0("OnB", &bar, [&] { calls.push_back("b"); });
  TypeParam::Trigger("OnA");
  TypeParam::Trigger("OnB");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "b"}));
  const bool mgr = std::is_same_v<TypeParam, MgrBus>;
  // The buses report the refusal at different log levels and with different texts. The this-> is
  // needed because log sits in a base class that depends on the template parameter.
  EXPECT_EQ(this->log.CountContaining(mgr ? LogKind::Error : LogKind::Info,
                                      mgr ? "重复注册事件名称OnA" : "重复注册: OnA"),
            1u);
}

TYPED_TEST(StringBus, RemovalByOwnerLeavesOthersInOrder) {
  TopBar bar;
  ShopPage shop;
  TopBar stranger;
  std::vector<std::string> calls;
  TypeParam::Add0("OnA", &shop, [&] { calls.push_back("shop-a"); });
  TypeParam::Add0("OnA", &bar, [&] { calls.push_back("bar-a"); });
  TypeParam::Add0("OnB", &bar, [&] { calls.push_back("bar-b"); });
  TypeParam::Remove(&stranger);  // registered nothing: changes nothing
  TypeParam::Trigger("OnA");
  EXPECT_EQ(calls, (std::vector<std::string>{"shop-a", "bar-a"}));
  calls.clear();
  // Removal is by caller and covers all its names, so bar-b goes along with bar-a.
  TypeParam::Remove(&bar);
  TypeParam::Trigger("OnA");
  TypeParam::Trigger("OnB");
  EXPECT_EQ(calls, (std::vector<std::string>{"shop-a"}));
}

TYPED_TEST(StringBus, DispatchRunsOverASnapshot) {
  TopBar first, second, late;
  std::vector<std::string> calls;
  // This callback changes the list in the middle of a pass. A removal counts at once, so second is
  // skipped although it was registered when the pass began; an addition waits, so late is first
  // heard on the next trigger.
  TypeParam::Add0("OnA", &first, [&] {
    calls.push_back("first");
    TypeParam::Remove(&second);
    TypeParam::Add0("OnA", &late, [&] { calls.push_back("late"); });
  });
  TypeParam::Add0("OnA", &second, [&] { calls.push_back("second"); });
  TypeParam::Trigger("OnA");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // The first callback runs again here: removing second changes nothing, and adding late once more
  // is refused as a duplicate, so late is heard once and not twice.
  TypeParam::Trigger("OnA");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TYPED_TEST(StringBus, CallbackRemovingItselfWhileRunningIsSafe) {
  TopBar bar;
  int calls = 0;
  std::string big(64, 'x');  // a capture that lives on the heap
  TypeParam::Add0("OnA", &bar, [&calls, big, &bar] {
    // Removal drops the registration while its callback is still running. The next line reads the
    // captured string, so the bus must keep the closure alive until the call returns.
    TypeParam::Remove(&bar);
    calls += static_cast<int>(big.size() > 0);
  });
  TypeParam::Trigger("OnA");
  TypeParam::Trigger("OnA");
  EXPECT_EQ(calls, 1);
}

TYPED_TEST(StringBus, OnePayloadObjectReachesEveryCallback) {
  TopBar a, b;
  // Collects addresses, not contents: one entry after two calls shows that both callbacks saw the
  // same object and that no copy was made for either.
  std::set<const EventArgs*> seen;
  std::vector<std::int64_t> amounts;
  for (Screen* s : {static_cast<Screen*>(&a), static_cast<Screen*>(&b)}) {
    TypeParam::Add(ListenerType::OnTopLayerGoldChangeEff, s, [&](const EventArgs& e) {
      seen.insert(&e);
      // The fallback of -1 tells a missing amount apart from the -250 that is sent.
      amounts.push_back(e.GetInteger(0).value_or(-1));
      EXPECT_EQ(e.Get<std::int32_t>(0), nullptr);  // stored as 64-bit
      EXPECT_FALSE(e.GetText(1).has_value());      // no second element
    });
  }
  EventArgs payload = EventArgs::Of(std::int64_t{-250});
  TypeParam::Trigger(ListenerType::OnTopLayerGoldChangeEff, payload);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(*seen.begin(), &payload);
  EXPECT_EQ(amounts, (std::vector<std::int64_t>{-250, -250}));
}

TEST(EventMgr, UnknownNameIsSilentAndExceptionsReachTheRaiser) {
  SingletonRegistry::ResetAll();
  test::LogCapture log;
  EventMgr::Instance().Trigger("Nobody");
  EXPECT_TRUE(log.lines.empty());

  TopBar a, b;
  int later = 0;
  EventMgr::Instance().AddListener("OnA", &a, [] { throw std::runtime_error("boom"); });
  EventMgr::Instance().AddListener("OnA", &b, [&] { ++later; });
  // This bus lets the exception out of Trigger, so the dispatch ends there and the listener
  // registered after it is not called.
  EXPECT_THROW(EventMgr::Instance().Trigger("OnA"), std::runtime_error);
  EXPECT_EQ(later, 0);
  SingletonRegistry::ResetAll();
}

TEST(EventListenerManager, UnknownNameWarnsOnceButEmptiedNameDoesNot) {
  SingletonRegistry::ResetAll();
  test::LogCapture log;
  auto& bus = EventListenerManager::Instance();
  bus.Trigger("Nobody");
  ASSERT_EQ(log.Count(LogKind::Warning), 1u);
  EXPECT_EQ(log.lines[0].second, "[EventListenerManager] Trigger():err : 未注册 Nobody");

  TopBar bar;
  bus.AddEventListener("OnA", &bar, [] {});
  // Taking away the last listener leaves the name known to the bus. The warning is for names that
  // were never registered, so the trigger below logs nothing.
  bus.RemoveEventListener(&bar);
  log.Clear();
  bus.Trigger("OnA");
  EXPECT_TRUE(log.lines.empty());
  SingletonRegistry::ResetAll();
}

TEST(EventListenerManager, ThrowingCallbackEndsDispatchIsLoggedAndRaiserGoesOn) {
  SingletonRegistry::ResetAll();
  test::LogCapture log;
  auto& bus = EventListenerManager::Instance();
  ShopPage shop;
  TopBar bar;
  int second = 0;
  // The braces look like a format placeholder. They must reach the log unchanged, so the message
  // may not be treated as a format string on the way.
  bus.AddEventListener("OnInitShopView", &shop, [] { throw std::runtime_error("bad {0} row"); });
  bus.AddEventListener("OnInitShopView", &bar, [&] { ++second; });
  bus.Trigger("OnInitShopView");
  EXPECT_EQ(second, 0);
  ASSERT_EQ(log.Count(LogKind::Error), 1u);
  // Refers into the captured lines, so it must not be read after a later trigger has added to
  // them.
  const std::string& line = log.lines.back().second;
  // With position 0, rfind can match at the start alone, which makes this a prefix test. The stack
  // trace that follows is not compared.
  EXPECT_EQ(line.rfind("[EventListenerManager] Trigger():Caller:ShopPage EvenetName:OnInitShopView"
                       " \n Exception:bad {0} row\n StackTrace:\n ",
                       0),
            0u)
      << line;
  // Non-standard exceptions are caught as well.
  bus.RemoveEventListener(&shop);
  // The old callback of shop had to be removed first, or this one would be refused as a duplicate.
  // An int does not derive from std::exception, so a handler for that type alone would let it
  // through.
  bus.AddEventListener("OnInitShopView", &shop, [] { throw 42; });
  bus.Trigger("OnInitShopView");
  EXPECT_EQ(log.CountContaining(LogKind::Error, "unknown exception"), 1u);
  SingletonRegistry::ResetAll();
}

TEST(ListenerType, SixtyFourDistinctNamesEachOnOneBus) {
  const auto& all = ListenerType::All();
  std::set<std::string_view> texts, fields;
  for (const auto& e : all) {
    texts.insert(e.text);
    fields.insert(e.field);
    // This one field is named differently from the text it holds, so its text is checked by itself
    // below.
    if (e.field != "UpdatePositionEvent") {
      EXPECT_EQ(e.field, e.text);
    }
  }
  EXPECT_EQ(all.size(), 64u);
  // The buses match on the text, so two fields with equal text would be one event under two names.
  EXPECT_EQ(texts.size(), 64u);
  EXPECT_EQ(fields.size(), 64u);
  EXPECT_EQ(ListenerType::UpdatePositionEvent, "UpdatePosition");
  // These checks tie entries to fixed positions, so an entry inserted ahead of them in the table
  // shifts the indices used here.
  EXPECT_EQ(all[10].field, "OnUpdateTavernRedTips");
  EXPECT_EQ(all[10].bus, ListenerBus::EventMgr);
  EXPECT_EQ(all[51].field, "OnUpdateQuestRedTips");
  EXPECT_EQ(all[63].field, "FirstGetHero");
  EXPECT_EQ(all[1].bus, ListenerBus::EventListenerManager);
  EXPECT_EQ(all[21].bus, ListenerBus::None);
}

TEST(ListenerType, TavernAndQuestRedDotsAreSeparateEvents) {
  SingletonRegistry::ResetAll();
  TopBar tavernButton, questDot;
  int tavern = 0, quest = 0;
  auto& bus = EventMgr::Instance();
  bus.AddListener(ListenerType::OnUpdateTavernRedTips, &tavernButton, [&] { ++tavern; });
  bus.AddListener(ListenerType::OnUpdateQuestRedTips, &questDot, [&] { ++quest; });
  // Raising one event must leave the other counter alone, which holds as long as the two constants
  // carry different texts.
  bus.Trigger(ListenerType::OnUpdateQuestRedTips);
  EXPECT_EQ(tavern, 0);
  EXPECT_EQ(quest, 1);
  bus.Trigger(ListenerType::OnUpdateTavernRedTips);
  EXPECT_EQ(tavern, 1);
  EXPECT_EQ(quest, 1);
  SingletonRegistry::ResetAll();
}

TEST(EventBuses, ListenerHearsOnlyItsOwnBus) {
  SingletonRegistry::ResetAll();
  test::LogCapture log;
  TopBar bar;
  int heard = 0;
  EventMgr::Instance().AddListener("OnA", &bar, [&] { ++heard; });
  // The name is registered on the other bus alone, so this one finds it unknown and warns.
  EventListenerManager::Instance().Trigger("OnA");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(log.Count(LogKind::Warning), 1u);
  SingletonRegistry::ResetAll();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct Base1 {
  virtual ~Base1() = default;
  int a = 0;
};
struct Base2 {
  virtual ~Base2() = default;
  int b = 0;
};
// Two polymorphic bases give a Cell two subobjects at different addresses, so a Base1* and a
// Base2* to the same cell differ as raw pointers.
struct Cell : Base1, Base2 {};

TEST(EventBuses, CallerIsTheWholeObjectWhicheverBaseNamesIt) {
  SingletonRegistry::ResetAll();
  Cell cell;
  int calls = 0;
  EventMgr::Instance().AddListener("OnA", static_cast<Base2*>(&cell), [&] { ++calls; });
  EventListenerManager::Instance().AddEventListener("OnA", static_cast<Base1*>(&cell),
                                                    [&] { ++calls; });
  // Registered through Base2 but removed through Base1. Comparing the addresses as passed would
  // find no match and leave the callback in place, so the bus has to compare complete objects.
  EventMgr::Instance().RemoveListener(static_cast<Base1*>(&cell));
  EventListenerManager::Instance().RemoveEventListener(&cell);
  EventMgr::Instance().Trigger("OnA");
  EventListenerManager::Instance().Trigger("OnA");
  EXPECT_EQ(calls, 0);
  SingletonRegistry::ResetAll();
}

}  // namespace
}  // namespace game
