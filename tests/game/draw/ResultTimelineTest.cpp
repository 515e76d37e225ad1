// The draw result screens stepped through their timelines: the reveal points of the one-, three-,
// ten- and thirty-card results, the draw-again offer at the balance edge, the skip, and the
// fly-ins each path raises.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/TavernData.h"
#include "engine/audio/AudioManager.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/ListenerType.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/draw/UITavernSoldierThirty.h"
#include "ui/draw/UITavernSoldierThree.h"
#include "ui/draw/UITavernTenBuyTips.h"
#include "ui/draw/UITavernTenItems.h"

namespace game::test {
namespace {

// One simulated frame, 10 ms. The 15 ms margins in ExpectTimeline are one and a half of these, so
// a change here shifts the frames on which each reveal point is checked.
constexpr float kDt = 0.01f;

// Shipped cards: soldiers of quality 1 (1001), 2 (1004), 3 (1007) and 4 (1011); heroes of
// quality 1 (10001), 2 (10002) and 3 (10301).
constexpr CardResult Soldier(std::int32_t id, std::int32_t level = 1) { return {false, id, level}; }
// A hero card carries level 0, while Soldier defaults to level 1. The hero queue test relies on
// that difference when it compares soldierDatas.
constexpr CardResult Hero(std::int32_t id) { return {true, id, 0}; }

// Shown by its own flag (its block may still be hidden).
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
// Both overloads treat null as not shown, so EXPECT_FALSE(Shown(x)) also passes for an object that
// does not exist. Tests that need the object assert its existence separately.
bool Shown(const engine::GameObject* g) { return g && g->activeSelf(); }

enum class Result { One, Three, Ten, Thirty };

// Shared fixture of the result screens. clock_ holds the seconds since the current timeline began
// and moves with Frame, so expected times are absolute from that start. The helpers open a screen,
// bring it to its time zero, step it forward and read its widgets, the audio history and the
// recorded fly-in events.
class ResultTimelineTest : public HomeScreenTest {
 protected:
  // The base setup may fail an assertion, which returns from the base function alone; the check
  // keeps the rest from running on a half-built home screen. The audio reset makes Played count
  // from zero in each test, and flyIns starts listening before a result screen can raise anything.
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    engine::AudioManager::Reset();
    RegisterDrawScreens();
    flyIns.OnListener(
        {ListenerType::OnTopLayerPlayerExpChangeEff, ListenerType::OnTopLayerExpChangeEff});
  }
  void TearDown() override {
    engine::AudioManager::Reset();
    HomeScreenTest::TearDown();
  }

  // Frames of 10 ms until `seconds` have passed since the timeline's start.
  void RunTo(float seconds) {
    while (clock_ + 1e-4f < seconds) Frame();
  }
  // The engine step and clock_ must advance together, or later RunTo calls would stop at the wrong
  // moment. RunTo allows 1e-4 s of slack because a sum of many 0.01f steps can end a hair under
  // its target, and without it an extra frame would run.
  void Frame() {
    engine::PlayerLoop::Step(kDt);
    clock_ += kDt;
  }

  // A moment of a timeline: not yet 15 ms before `at`, done 15 ms after it.
  struct Point {
    // Seconds from the timeline's start, not from the previous point.
    float at;
    std::string what;
    // Evaluated twice, so it must read state without changing it. It has to be false just before
    // the moment and still true just after it, which suits a lasting change or an animation longer
    // than the margin.
    std::function<bool()> done;
  };
  // Time only runs forward, so points must be listed in ascending order; a second point at the
  // same time would fail its "before" check. Whole frames round the margins up: for a point at 2.0
  // s the targets 1.985 and 2.015 are met at 1.99 and 2.02, so the change may land on any frame
  // from 2.00 to 2.02.
  void ExpectTimeline(const std::vector<Point>& points) {
    for (const Point& p : points) {
      RunTo(p.at - 0.015f);
      EXPECT_FALSE(p.done()) << p.what << " before " << p.at << " s";
      RunTo(p.at + 0.015f);
      EXPECT_TRUE(p.done()) << p.what << " at " << p.at << " s";
    }
  }

  // Reaches the wanted balance by adding or removing the difference, and does nothing when it
  // already matches. From 500 to 0 it removes 500. The removed amount is narrowed to 32 bits, so
  // the excess must fit in that range.
  static void SetBalance(std::int32_t item, std::int64_t want) {
    auto& items = Mgr().ItemListData();
    const std::int64_t now = items.GetItemNum(item);
    if (want > now) items.AddItemNum(item, want - now, false, false);
    if (want < now) items.DelItemNum(item, static_cast<std::int32_t>(now - want));
  }
  // The cards as the draw leaves them: heroes added to the player's cards.
  static void Grant(const std::vector<CardResult>& cards) {
    // Each hero card is added separately, so a hero drawn twice is added twice and its copy count
    // grows. Heroes missing from the table are skipped, as with 10999, which is still shown by the
    // one-card result.
    for (const CardResult& c : cards)
      if (c.isHero && EntityData_HeroCfgMgr::Instance().GetDataByID(c.soldierId))
        Mgr().AddHeroData({c.soldierId, SoldierType::Soldier, 1, 0, 0, false});
  }

  template <class T>
  static T* Open() {
    return engine::UIManager::Open<T>(engine::UILayer::PopUp);
  }
  template <class T>
  static T* Get() {
    // The tests read a null result as "this screen is not open".
    return engine::UIManager::Get<T>();
  }
  // The ten- and thirty-card results deal their cards first; the timeline starts once the
  // reveal sequence exists. Returns the time the dealing took.
  template <class T>
  float Deal(T* screen) {
    // Steps the engine directly, leaving clock_ alone, since dealing is not part of the reveal
    // timeline. The 10 s cap ends the loop if the sequence is never created; the timing checks of
    // the callers then fail instead of the test hanging. A null screen returns 0 at once.
    float dealt = 0.f;
    while (screen && !screen->ShowSeq && dealt < 10.f) {
      engine::PlayerLoop::Step(kDt);
      dealt += kDt;
    }
    // Time zero is the end of the frame in which ShowSeq appeared, so the expected reveal times do
    // not depend on how long the dealing took.
    clock_ = 0.f;
    return dealt;
  }
  UITavernTenItems* OpenTen(const std::vector<CardResult>& cards, std::int32_t price,
                            std::function<void()> again = nullptr) {
    // The grant has to come before SetData, because the screen's copy counts describe the player's
    // cards after the draw: a hero owned with 3 fragments and drawn once is listed with 4.
    Grant(cards);
    auto* ten = Open<UITavernTenItems>();
    if (ten) ten->SetData(cards, std::move(again), price);
    dealTime_ = Deal(ten);
    return ten;
  }
  // Unlike OpenTen this grants nothing; the hands passed to it here hold soldiers, which Grant
  // would ignore. A hand with heroes would need a Grant call first.
  UITavernSoldierThirty* OpenThirty(const std::vector<CardResult>& cards, std::int32_t price,
                                    std::function<void()> again = nullptr) {
    auto* thirty = Open<UITavernSoldierThirty>();
    if (thirty) thirty->SetData(cards, std::move(again), price);
    dealTime_ = Deal(thirty);
    return thirty;
  }
  // A player's tap on a shown control, and a frame for it to act.
  void Tap(const engine::Component* c) {
    // Stricter than Shown: every parent must be active too, so a button inside a block that is
    // still hidden cannot be tapped. A failed assertion leaves Tap but not the calling test, which
    // goes on with its own checks.
    ASSERT_TRUE(c && c->gameObject()->activeInHierarchy());
    ASSERT_TRUE(engine::InputDriver::TapElement(c->gameObject()));
    Frame();
  }
  static int Played(std::string_view clip) {
    // Counts exact clip names over everything played since the last audio reset, so a value of 1
    // also rules out a repeated sound.
    int n = 0;
    for (const auto& r : engine::AudioManager::History()) n += r.clip == clip ? 1 : 0;
    return n;
  }
  // Covers the whole test so far, since the tests here do not clear the recorded events between
  // screens.
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& s : flyIns.seen) n += s.name == name ? 1 : 0;
    return n;
  }

  // A result screen as its draw opens it with plain soldier cards, the ten and thirty dealt;
  // its three buttons. `end` is when its reveal ends.
  struct Buttons {
    // Shown alone when no further draw is offered. When one is, left closes the result and right
    // draws again. All three stay null if the screen failed to open, which callers catch by
    // asserting right.
    engine::Button* confirm = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    float end = 0.f;
  };
  Buttons OpenResult(Result result, std::int32_t price, std::function<void()> again) {
    // A generic lambda, because it only needs the three button members that the four screens have
    // under the same names.
    auto buttons = [](auto* s, float end) {
      return s ? Buttons{s->BtnConfirm, s->BtnLeft, s->BtnRight, end} : Buttons{};
    };
    // The one- and three-card timelines start with SetData, so the clock is zeroed here; for ten
    // and thirty cards Deal zeroes it again after the dealing.
    clock_ = 0.f;
    switch (result) {
      case Result::One: {
        auto* s = Open<UITavernSoldier>();
        if (s) s->SetData(Soldier(1004), std::move(again), price, true, 1, 12);
        return buttons(s, 2.6f);
      }
      case Result::Three: {
        auto* s = Open<UITavernSoldierThree>();
        if (s) s->SetData({Soldier(1001), Soldier(1002), Soldier(1003)}, std::move(again), price);
        return buttons(s, 2.6f);
      }
      case Result::Ten:
        return buttons(OpenTen(std::vector<CardResult>(10, Soldier(1001)), price, std::move(again)),
                       2.6f);
      case Result::Thirty:
        return buttons(
            OpenThirty(std::vector<CardResult>(30, Soldier(1001)), price, std::move(again)), 5.73f);
    }
    // Each enumerator returns above; this covers a value outside the enumeration and gives the
    // caller null buttons.
    return {};
  }

  // Three heroes sit at positions 2, 6 and 9, with 10002 twice, so the hero queue holds three
  // entries and includes a duplicate.
  static std::vector<CardResult> TenCards() {
    return {Soldier(1001), Soldier(1004), Hero(10002),   Soldier(1007), Soldier(1011),
            Soldier(1002), Hero(10002),   Soldier(1003), Soldier(1005), Hero(10001)};
  }
  static std::vector<CardResult> ThirtyCards() {
    std::vector<CardResult> cards;
    // Ids cycle through 1001 to 1008 and levels through 1 to 3. Card 8 is 1001 at level 3, and the
    // pairs repeat from card 24, which equals card 0, so the hand mixes distinct and duplicate
    // cards.
    for (int i = 0; i < 30; ++i) cards.push_back(Soldier(1001 + i % 8, 1 + i % 3));
    return cards;
  }

  // Seconds since the timeline's start. Tests that open a one- or three-card screen directly
  // depend on it being 0 at that moment, or reset it themselves.
  float clock_ = 0.f;
  float dealTime_ = 0.f;
  // Keeps both experience events in the order they were raised, with the value each carried.
  EventRecorder flyIns;
};

// ---- reveal points --------------------------------------------------------------------------

struct OneCardCase {
  const char* name;
  CardResult card;
  int frame;    // entry of frameList lit at 2.0 s, -1 for none
  // 2.0 s for a card without a frame; a lit frame at 2.0 s moves the results back to 2.6 s.
  float endAt;  // results shown
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const OneCardCase& c, std::ostream* os) { *os << c.name; }

class OneCardTimeline : public ResultTimelineTest,
                        public ::testing::WithParamInterface<OneCardCase> {};

TEST_P(OneCardTimeline, RevealsAtItsPoints) {
  const OneCardCase& c = GetParam();
  Grant({c.card});
  auto* one = Open<UITavernSoldier>();
  ASSERT_TRUE(one);
  one->SetData(c.card, nullptr, 280, true, 1, 0);
  EXPECT_TRUE(Shown(one->ImgCardBack.Get()));
  EXPECT_FALSE(Shown(one->ItemSoldier.Get()));
  EXPECT_FLOAT_EQ(one->AnimatorBuyCard->transform()->localPosition().y, -650.f);
  // True if any frame is lit. The timeline checks the expected frame itself, so this mainly proves
  // that a Common card, whose entry is -1, ends with none.
  auto frameLit = [one] {
    for (const auto& f : one->frameList)
      if (Shown(f.Get())) return true;
    return false;
  };
  // The card object starts at y -650 and has to reach 400 by 0.5 s. The comparison leaves 0.001
  // for rounding at the end of the move, yet still fails on the frame checked before that moment.
  std::vector<Point> points = {
      {0.5f, "card-buy object at its place",
       [one] { return one->AnimatorBuyCard->transform()->localPosition().y >= 400.f - 1e-3f; }},
      {UITavernSoldier::kBackHiddenAt, "back hidden", [one] { return !Shown(one->ImgCardBack); }},
      {UITavernSoldier::kCardShownAt, "card shown", [one] { return Shown(one->ItemSoldier); }},
  };
  // Added before the results point to keep the list ascending. A frameless card skips it, which
  // leaves 2.0 s free for its own results point.
  if (c.frame >= 0)
    points.push_back({2.0f, "frame lit", [one, f = c.frame] {
                        return Shown(one->frameList[static_cast<std::size_t>(f)].Get());
                      }});
  points.push_back({c.endAt, "results shown",
                    [one] { return Shown(one->SoldierContent) && Played("getCard") == 1; }});
  ExpectTimeline(points);
  EXPECT_EQ(frameLit(), c.frame >= 0);
  // A hero card goes on to the hero reveal over the result, which stays open (the reveal shows
  // only heroes of the table).
  EXPECT_EQ(Get<UITavernHero>() != nullptr,
            c.card.isHero && EntityData_HeroCfgMgr::Instance().GetDataByID(c.card.soldierId));
  EXPECT_EQ(Get<UITavernSoldier>(), one);
}

// The frame index is the quality minus 2: soldier 1004 of quality 2 lights entry 0, hero 10301 of
// quality 3 entry 1, and soldier 1011 of quality 4 entry 2. Quality 1 has no entry.
INSTANTIATE_TEST_SUITE_P(Cards, OneCardTimeline,
                         ::testing::Values(OneCardCase{"CommonSoldier", Soldier(1001, 2), -1, 2.0f},
                                           OneCardCase{"RareSoldier", Soldier(1004), 0, 2.6f},
                                           OneCardCase{"LegendarySoldier", Soldier(1011), 2, 2.6f},
                                           OneCardCase{"CommonHero", Hero(10001), -1, 2.0f},
                                           OneCardCase{"EpicHero", Hero(10301), 1, 2.6f},
                                           // Shown as hero 10401, a Legendary.
                                           OneCardCase{"UnknownHero", Hero(10999), 2, 2.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTimelineTest, ThreeCardsAreDealtAFifthOfASecondApart) {
  auto* three = Open<UITavernSoldierThree>();
  ASSERT_TRUE(three);
  three->SetData({Soldier(1001), Soldier(1004), Soldier(1011)}, nullptr, 1000);
  ASSERT_EQ(three->cardList.size(), 3u);
  auto slot = [three](int k) { return three->cardList[static_cast<std::size_t>(k)].Get(); };
  auto cell = [slot](int k) { return Shown(slot(k)->Find("ItemSoldier")->gameObject()); };
  auto frame = [slot](int k, int quality) {
    // The name list starts at quality 2, so quality 4 reads index 2. Passing quality 1 would index
    // before its start.
    return Shown(slot(k)->Find(UITavernSoldierThree::kFrameNames[quality - 2])->gameObject());
  };
  // The three cards run the same steps 0.2 s apart, merged here by time: faces appear at 1.33,
  // 1.53 and 1.73 s, and frames at 2.0 s plus 0.2 s per slot, giving 2.2 and 2.4. Slot 0 would
  // have been due at 2.0 s, but its card is Common.
  ExpectTimeline({
      {0.2f, "slot 1 shown", [slot] { return Shown(slot(1)->gameObject()); }},
      {0.4f, "slot 2 shown", [slot] { return Shown(slot(2)->gameObject()); }},
      {0.5f, "slot 0 at its target",
       [slot] { return slot(0)->localPosition().x <= -300.f + 1e-3f; }},
      {1.33f, "card 0 shown", [cell] { return cell(0); }},
      {1.53f, "card 1 shown", [cell] { return cell(1); }},
      {1.73f, "card 2 shown", [cell] { return cell(2); }},
      {2.2f, "Rare frame of slot 1", [frame] { return frame(1, 2); }},
      {2.4f, "Legendary frame of slot 2", [frame] { return frame(2, 4); }},
      {2.6f, "results shown",
       [three] { return Shown(three->SoldierContent) && Played("getCard") == 1; }},
  });
  EXPECT_FLOAT_EQ(slot(2)->localPosition().x, 300.f);
  // A Common card has no frame.
  for (int q = 2; q <= 4; ++q) EXPECT_FALSE(frame(0, q)) << q;
  EXPECT_EQ(three->msoldiers.size(), 3u);
}

TEST_F(ResultTimelineTest, TenCardsTurnOverOneAfterAnother) {
  SetBalance(ConstValue::ITEM_GEM, 0);
  auto* ten = OpenTen(TenCards(), 2800);
  ASSERT_TRUE(ten);
  // Ten waits of 0.1 s while the cards are dealt face down.
  EXPECT_GE(dealTime_, 1.f - 1e-3f);
  // The upper bound leaves twenty frames over the ten waits, two for each, since a wait can end
  // only on a frame boundary.
  EXPECT_LT(dealTime_, 1.2f);
  ASSERT_EQ(ten->items.size(), 10u);
  EXPECT_FALSE(Shown(ten->otherUi));
  EXPECT_EQ(ten->tenDrawPrice->text(), "2800");
  EXPECT_EQ(ten->ItemNum->text(), "x200");  // ten draws of 20 honour
  // A cell turns by narrowing its x scale. The threshold just below 1 ignores rounding while the
  // cell is at rest and catches the first frames of the turn.
  auto turning = [ten](std::size_t k) { return ten->items[k]->all->localScale().x < 0.999f; };
  // The first point joins several conditions: beforehand it is enough that one is false, but
  // afterwards all must hold. Cell 0 is included, so the loop below starts at 1; cell 9 is due at
  // 0.5 + 9 * 0.16 = 1.94 s.
  std::vector<Point> points = {{0.5f, "cells shown, skip offered, cell 0 turns", [ten, turning] {
                                  return Shown(ten->SkillBtn) && Shown(ten->items[0]) &&
                                         Shown(ten->items[9]) && !Shown(ten->AnimatorBuyCard) &&
                                         turning(0);
                                }}};
  for (std::size_t k = 1; k < 10; ++k)
    points.push_back({0.5f + 0.16f * static_cast<float>(k), "cell " + std::to_string(k) + " turns",
                      [turning, k] { return turning(k); }});
  // Starting the hero queue empties heroResult, so the empty list together with an open hero
  // screen shows that the queue was taken over. After a skip the list keeps its entries.
  points.push_back({2.6f, "results shown, hero queue started", [ten] {
                      return Shown(ten->otherUi) && !Shown(ten->SkillBtn) &&
                             ten->heroResult.empty() && Get<UITavernHero>() != nullptr;
                    }});
  ExpectTimeline(points);
}

TEST_F(ResultTimelineTest, ThirtyCardsPopOneAfterAnother) {
  auto* thirty = OpenThirty(ThirtyCards(), 3000);
  ASSERT_TRUE(thirty);
  // Thirty waits of 0.06 s.
  EXPECT_GE(dealTime_, 1.8f - 1e-3f);
  // Thirty waits get forty frames of allowance in total.
  EXPECT_LT(dealTime_, 2.2f);
  ASSERT_EQ(thirty->_soldierItems.size(), 30u);
  EXPECT_TRUE(Shown(thirty->ActionPanel));
  // Any scale other than exactly 1 counts, whether the pop grows or shrinks the cell. Cells start
  // 0.16 s apart from 0.63 s, so cell 1 is due at 0.79 s and cell 29 at 0.63 + 29 * 0.16 = 5.27 s.
  auto popping = [thirty](std::size_t k) {
    return thirty->_soldierItems[k]->all->localScale().x != 1.f;
  };
  ExpectTimeline({
      {0.63f, "cells shown, skip offered",
       [thirty] { return Shown(thirty->SkillBtn) && Shown(thirty->_soldierItems[29]); }},
      {0.79f, "cell 1 pops", [popping] { return popping(1); }},
      {5.27f, "last cell pops", [popping] { return popping(29); }},
      {5.73f, "results shown",
       [thirty] { return Shown(thirty->otherUi) && !Shown(thirty->SkillBtn); }},
  });
}

// ---- draw again at the balance edge ---------------------------------------------------------

struct OfferCase {
  const char* name;
  Result screen;
  std::int32_t price;
  std::int64_t balance;  // gems for one and ten cards, cash for three and thirty
  bool offered;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class DrawAgainOffer : public ResultTimelineTest,
                       public ::testing::WithParamInterface<OfferCase> {};

// The balance is set before the screen opens, and a callback is given in every case, so only price
// and balance vary. The flags are read without waiting for the reveal to end, which works because
// Shown looks at each button's own flag. The two-button pair and the single confirm button must
// exclude each other.
TEST_P(DrawAgainOffer, NeedsTheWholePrice) {
  const OfferCase& c = GetParam();
  const bool gems = c.screen == Result::One || c.screen == Result::Ten;
  SetBalance(gems ? ConstValue::ITEM_GEM : ConstValue::ITEM_MONEY, c.balance);
  const Buttons b = OpenResult(c.screen, c.price, [] {});
  ASSERT_TRUE(b.right);
  engine::Button *confirm = b.confirm, *left = b.left, *right = b.right;
  EXPECT_EQ(Shown(right), c.offered);
  EXPECT_EQ(Shown(left), c.offered);
  EXPECT_EQ(Shown(confirm), !c.offered);
}

// Each screen is tried at exactly the price and at one less. Price 0 differs by screen: one card
// takes it as no offer even with 5000 gems, while three cards still offer the draw at a balance of
// 0.
INSTANTIATE_TEST_SUITE_P(
    Balances, DrawAgainOffer,
    ::testing::Values(OfferCase{"OneCardAtPrice", Result::One, 280, 280, true},
                      OfferCase{"OneCardOneShort", Result::One, 280, 279, false},
                      // The box and reward forms pass no price: never another draw.
                      OfferCase{"OneCardNoPrice", Result::One, 0, 5000, false},
                      OfferCase{"ThreeCardsAtPrice", Result::Three, 1000, 1000, true},
                      OfferCase{"ThreeCardsOneShort", Result::Three, 1000, 999, false},
                      OfferCase{"ThreeCardsNoPrice", Result::Three, 0, 0, true},
                      OfferCase{"TenCardsAtPrice", Result::Ten, 2800, 2800, true},
                      OfferCase{"TenCardsOneShort", Result::Ten, 2800, 2799, false},
                      OfferCase{"ThirtyCardsAtPrice", Result::Thirty, 9000, 9000, true},
                      OfferCase{"ThirtyCardsOneShort", Result::Thirty, 9000, 8999, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- skip -----------------------------------------------------------------------------------

TEST_F(ResultTimelineTest, SkipDoesNothingWhileTheTenCardsAreDealt) {
  // The steps of OpenTen are spelled out because OpenTen would run through the dealing, which is
  // the phase under test.
  Grant(TenCards());
  auto* ten = Open<UITavernTenItems>();
  ASSERT_TRUE(ten);
  ten->SetData(TenCards(), nullptr, 2800);
  Frame();
  // Called directly, as the skip button is not shown until 0.5 s into the reveal and Tap would
  // refuse it.
  ten->OnSkipClick();
  EXPECT_FALSE(Shown(ten->otherUi));
  for (const auto& cell : ten->items) EXPECT_FALSE(Shown(cell.Get()));
  // The dealing and the reveal go on as if nothing was pressed.
  Deal(ten);
  ExpectTimeline({{2.6f, "results shown", [ten] { return Shown(ten->otherUi); }}});
  EXPECT_TRUE(Get<UITavernHero>());
}

TEST_F(ResultTimelineTest, SkipShowsEveryTenCardAndNoHeroReveal) {
  auto* ten = OpenTen(TenCards(), 2800);
  ASSERT_TRUE(ten);
  RunTo(0.8f);  // two cells turning, the others still face down
  Tap(ten->SkillBtn);
  for (const auto& cell : ten->items) {
    EXPECT_TRUE(Shown(cell.Get()));
    EXPECT_TRUE(Shown(cell->Content));
    EXPECT_FALSE(Shown(cell->Back));
    EXPECT_FLOAT_EQ(cell->all->localScale().x, 1.f);
  }
  EXPECT_TRUE(Shown(ten->otherUi));
  EXPECT_FALSE(Shown(ten->SkillBtn));
  // Runs well past 2.6 s, when an unskipped reveal would have opened the first hero, to show that
  // nothing left of the sequence still fires.
  RunTo(4.f);
  EXPECT_FALSE(Get<UITavernHero>());
  // The three heroes remain queued because the skip bypasses the step that hands them on.
  EXPECT_EQ(ten->heroResult.size(), 3u);
}

TEST_F(ResultTimelineTest, SkipShowsEveryThirtyCardWithTheResults) {
  auto* thirty = OpenThirty(ThirtyCards(), 3000);
  ASSERT_TRUE(thirty);
  // Called directly because the button itself appears only at 0.63 s.
  thirty->OnSkipClick();  // before 0.63 s the cells are not shown yet: the skip shows them
  for (const auto& cell : thirty->_soldierItems) {
    EXPECT_TRUE(Shown(cell.Get()));
    EXPECT_TRUE(Shown(cell->Content));
    EXPECT_FLOAT_EQ(cell->all->localScale().x, 1.f);
  }
  EXPECT_TRUE(Shown(thirty->otherUi));
  EXPECT_FALSE(Shown(thirty->SkillBtn));
  // Goes beyond the regular end at 5.73 s, so a leftover step that hid the results or brought back
  // the skip button would be noticed.
  RunTo(6.f);
  EXPECT_TRUE(Shown(thirty->otherUi));
  EXPECT_FALSE(Shown(thirty->SkillBtn));
}

// ---- the ten-card result's hero queue -------------------------------------------------------

TEST_F(ResultTimelineTest, TheHeroQueueCountsCopiesAfterTheGrant) {
  // Hero 10001 was owned with 3 fragments; hero 10002 is new and comes twice.
  Mgr().AddHeroData({10001, SoldierType::Soldier, 1, 0, 0, false});
  // The first add above creates the card and these three become fragments. The draw's own grant in
  // OpenTen adds one more, which gives the 4 expected below.
  for (int i = 0; i < 3; ++i) Mgr().AddHeroData({10001, SoldierType::Soldier, 1, 0, 0, false});
  auto* ten = OpenTen({Hero(10002), Soldier(1001), Hero(10001), Hero(10002)}, 2800);
  ASSERT_TRUE(ten);
  std::vector<std::int32_t> ids;
  for (const auto& h : ten->heroResult) ids.push_back(h.soldierId);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{10002, 10001, 10002}));
  // New hero first copy 0 (shown as new), owned hero 4, new hero second copy 1.
  EXPECT_EQ(ten->tavernHeroDataList, (std::vector<std::int32_t>{0, 4, 1}));
  // soldierDatas covers the whole hand in deal order, soldiers included, while heroResult and
  // tavernHeroDataList hold heroes alone and share an index with each other.
  EXPECT_EQ(ten->soldierDatas[0], (SoldierData{10002, SoldierType::Soldier, 0, 0, 0, false}));
  EXPECT_EQ(ten->soldierDatas[1], (SoldierData{1001, SoldierType::Soldier, 1, 0, 0, false}));
  // At the end of the reveal the heroes are shown one after another, in deal order.
  RunTo(2.7f);
  // The expected copies repeat tavernHeroDataList. Only the entry with 0 copies is presented as
  // new, so the second 10002 with 1 copy is not.
  for (const auto& [id, copies] : {std::pair{10002, 0}, std::pair{10001, 4}, std::pair{10002, 1}}) {
    SCOPED_TRACE(id);
    UITavernHero* hero = Get<UITavernHero>();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->_bossData.soldierId, id);
    ASSERT_TRUE(hero->otherData);
    EXPECT_EQ(hero->otherData->SlefMaxNum, copies);
    EXPECT_EQ(hero->isNew, copies == 0);
    // Gives the hero reveal time to bring up its confirm button, which Tap requires to be active.
    RunTo(clock_ + 3.5f);
    Tap(hero->BtnConfirm);
    // One more frame after the one inside Tap, so the queue can open the next hero before the loop
    // looks for it.
    Frame();
  }
  EXPECT_FALSE(Get<UITavernHero>());
}

TEST_F(ResultTimelineTest, ABatchWithoutHeroesOpensNoHeroReveal) {
  auto* ten = OpenTen(std::vector<CardResult>(10, Soldier(1004)), 2800);
  ASSERT_TRUE(ten);
  // Past the 2.6 s end of the reveal, the moment at which a hand with heroes would open the hero
  // screen.
  RunTo(3.f);
  EXPECT_TRUE(Shown(ten->otherUi));
  EXPECT_FALSE(Get<UITavernHero>());
}

// ---- one-card forms -------------------------------------------------------------------------

TEST_F(ResultTimelineTest, TheOneCardFormsShowCountAndHonour) {
  auto* one = Open<UITavernSoldier>();
  ASSERT_TRUE(one);
  one->SetData(Hero(10002), 0, 1);  // reward form, one copy
  const std::string name = one->ItemSoldier->txt_name->text();
  // The honour row is the parent of the number text, so the parent's flag is the one that tells
  // whether the row is on.
  EXPECT_FALSE(Shown(one->ItemNum->transform()->parent()->gameObject()));
  EXPECT_EQ(one->cardData, (SoldierData{10002, SoldierType::Soldier, 1, 0, 0, false}));
  // The same open screen is filled again, so each call must replace what the last one left;
  // otherwise the suffix or the hidden row would carry over.
  one->SetData(Hero(10002), 0, 2);  // two copies: "x2" right after the name
  EXPECT_EQ(one->ItemSoldier->txt_name->text(), name + "x2");
  one->SetData(
      Soldier(1004, 3), [] {}, 280, true, 1, 5);  // the gem draw: honour row on
  EXPECT_TRUE(Shown(one->ItemNum->transform()->parent()->gameObject()));
  // One draw gives 20 honour, in line with the "x200" of the ten-card result.
  EXPECT_EQ(one->ItemNum->text(), "x20");
  EXPECT_EQ(one->drawPrice->text(), "280");
  EXPECT_EQ(one->cardData.level, 3);
}

// ---- fly-ins --------------------------------------------------------------------------------

struct FlyInCase {
  const char* name;
  Result screen;
  bool again;  // the draw-again button, else close
  int playerExp;
  int honour;
};
void PrintTo(const FlyInCase& c, std::ostream* os) { *os << c.name; }

class FlyIns : public ResultTimelineTest, public ::testing::WithParamInterface<FlyInCase> {};

// One experience fly-in per batch: the card obtained tip raises it for the ten- and thirty-card
// results (and the three), never the result as well.
TEST_P(FlyIns, OnePerBatch) {
  const FlyInCase& c = GetParam();
  // Both balances far exceed the price of 280, so each screen offers the left and right buttons
  // that the cases tap.
  SetBalance(ConstValue::ITEM_GEM, 100000);
  SetBalance(ConstValue::ITEM_MONEY, 100000);
  Mgr().TavernData().SetPlayerExp(40);
  int againRuns = 0;
  auto again = [&againRuns] { ++againRuns; };
  // The draw granted and saved everything before the result opened.
  const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
  const std::int32_t exp = Mgr().PlayerData().PlayerExp();
  const Buttons b = OpenResult(c.screen, 280, again);
  ASSERT_TRUE(b.right);
  // Waits out the reveal so the buttons' block is visible and tappable, and so the next check
  // proves that nothing flew in before a button was pressed.
  RunTo(b.end + 0.1f);
  ASSERT_TRUE(flyIns.seen.empty());
  Tap(c.again ? b.right : b.left);
  EXPECT_TRUE(Get<UITavernGetCardTips>());
  RunTo(clock_ + 2.5f);  // the tip flies the cards off and closes
  EXPECT_FALSE(Get<UITavernGetCardTips>());
  EXPECT_EQ(againRuns, c.again ? 1 : 0);
  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes);
  EXPECT_EQ(Mgr().PlayerData().PlayerExp(), exp);
  EXPECT_EQ(Count(ListenerType::OnTopLayerPlayerExpChangeEff), c.playerExp);
  EXPECT_EQ(Count(ListenerType::OnTopLayerExpChangeEff), c.honour);
}

// Honour flies only on the gem screens, one and ten cards. Drawing again from one card raises
// nothing, while the batch results raise their experience on both paths.
INSTANTIATE_TEST_SUITE_P(
    Paths, FlyIns,
    ::testing::Values(FlyInCase{"OneCardClose", Result::One, false, 1, 1},
                      FlyInCase{"OneCardAgain", Result::One, true, 0, 0},
                      FlyInCase{"ThreeCardsClose", Result::Three, false, 1, 0},
                      FlyInCase{"ThreeCardsAgain", Result::Three, true, 1, 0},
                      FlyInCase{"TenCardsClose", Result::Ten, false, 1, 1},
                      FlyInCase{"TenCardsAgain", Result::Ten, true, 1, 1},
                      FlyInCase{"ThirtyCardsClose", Result::Thirty, false, 1, 0},
                      FlyInCase{"ThirtyCardsAgain", Result::Thirty, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultTimelineTest, TheBatchExperienceIsFlownOnceWithWhatTheDrawGranted) {
  Mgr().TavernData().SetPlayerExp(40);
  SetBalance(ConstValue::ITEM_GEM, 0);
  auto* ten = OpenTen(TenCards(), 2800);
  ASSERT_TRUE(ten);
  // The skip shows the results at once, which makes the confirm button reachable; with 0 gems it
  // is the button on offer.
  ten->OnSkipClick();
  Tap(ten->BtnConfirm);
  ASSERT_EQ(Count(ListenerType::OnTopLayerPlayerExpChangeEff), 1);
  for (const auto& s : flyIns.seen) {
    // Only the experience event is compared with 40, because the honour fly-in is recorded in the
    // same list with a value of its own.
    if (s.name == ListenerType::OnTopLayerPlayerExpChangeEff) EXPECT_EQ(s.value, 40);
  }
}

TEST_F(ResultTimelineTest, TheOneCardResultFliesOnlyWhatItWasGiven) {
  auto* box = Open<UITavernSoldier>();
  ASSERT_TRUE(box);
  // The third argument is a bool in this form and a number of copies in the reward form used
  // further down, so 0 or 1 in its place would not mean the same.
  box->SetData(Soldier(1001), 0, false);  // a box card worth no experience, no honour row
  Frame();
  Tap(box->BtnConfirm);
  EXPECT_TRUE(Get<UITavernGetCardTips>());
  EXPECT_TRUE(flyIns.seen.empty());
  // Lets the first tip finish before the second screen opens. The recorded events are kept, so the
  // size of 1 checked at the end also confirms that the box card raised nothing in the meantime.
  RunTo(clock_ + 2.f);
  auto* reward = Open<UITavernSoldier>();
  ASSERT_TRUE(reward);
  reward->SetData(Hero(10002), 7, 2);
  Frame();
  Tap(reward->BtnConfirm);
  ASSERT_EQ(flyIns.seen.size(), 1u);
  EXPECT_EQ(flyIns.seen[0].name, ListenerType::OnTopLayerPlayerExpChangeEff);
  EXPECT_EQ(flyIns.seen[0].value, 7);
}

TEST_F(ResultTimelineTest, ClosingMidRevealHandsTheCardsOnAtOnce) {
  auto* three = Open<UITavernSoldierThree>();
  ASSERT_TRUE(three);
  // A price of 0 is covered by any balance, so the three-card result shows its pair of buttons and
  // BtnLeft is there to close it.
  three->SetData({Soldier(1001), Soldier(1004), Soldier(1011)}, nullptr, 0);
  RunTo(0.3f);  // one card dealt, two still to come
  Tap(three->BtnLeft);
  EXPECT_TRUE(Get<UITavernGetCardTips>());
  EXPECT_FALSE(Get<UITavernSoldierThree>());
  RunTo(clock_ + 2.f);

  // A hero card closed before its reveal ends never reaches the hero reveal.
  Grant({Hero(10301)});
  auto* one = Open<UITavernSoldier>();
  ASSERT_TRUE(one);
  one->SetData(Hero(10301), 0, 1);
  // The clock still carries the time of the three-card part, so it is zeroed to count from this
  // card's SetData.
  clock_ = 0.f;
  RunTo(1.f);
  Tap(one->BtnConfirm);
  EXPECT_TRUE(Get<UITavernGetCardTips>());
  // Beyond the 2.6 s at which this hero's reveal would have ended, so a sequence that outlived the
  // closed screen would have opened the hero reveal by now.
  RunTo(3.f);
  EXPECT_FALSE(Get<UITavernSoldier>());
  EXPECT_FALSE(Get<UITavernHero>());
}

// ---- the ten-draw prompt --------------------------------------------------------------------

TEST_F(ResultTimelineTest, TheTenDrawPromptDrawsOnlyWhenConfirmed) {
  EntityData_PoolCfg pool{};
  pool.TenConsecutiveDrawsPrice = 2800;
  int draws = 0;
  // The refusal comes first because draws is shared by both rounds: it must still be 0 after
  // closing and reach exactly 1 after confirming.
  for (bool confirm : {false, true}) {
    auto* tips = Open<UITavernTenBuyTips>();
    ASSERT_TRUE(tips);
    tips->SetData(pool, [&draws] { ++draws; });
    EXPECT_EQ(tips->txt_tips_Confirm->text(), "2800");
    Tap(confirm ? tips->btn_tips_ok : tips->btn_tips_close);
    EXPECT_FALSE(Get<UITavernTenBuyTips>());
    // Leaves a frame for a callback that runs after the prompt has closed, so a late draw would
    // still be counted.
    Frame();
    EXPECT_EQ(draws, confirm ? 1 : 0);
  }
}

}  // namespace
}  // namespace game::test
