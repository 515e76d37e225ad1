// The card obtained tip: the cards' flights, the close and the draw-again action at the times of
// each form, and one experience fly-in per batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConstKey.h"
#include "data/TavernData.h"
#include "foundation/ListenerType.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UITavernGetCardTips.h"

namespace game::test {
namespace {

// Opens the card tip in its four forms and checks, against engine time, when the cards fly, when
// the tip closes and which effects it raises. Cards builds a batch whose cells and cards match
// index by index, Open shows the tip, and SetData or SetDataGold hands it the batch and the
// closing action. The tests then step the clock and look at the cells through the tip's public
// fields. SetUp registers the draw screens and subscribes the recorder before a test opens a tip;
// the recorder's list keeps growing until a test clears it.
struct Batch {
  std::vector<SoldierData> cells;
  std::vector<CardResult> cards;
};

// `n` soldier cards, the first one a hero when `hero`.
Batch Cards(int n, bool hero = false) {
  Batch b;
  for (int i = 0; i < n; ++i) {
    const bool isHero = hero && i == 0;
    // Ids cycle through 1001, 1002 and 1003, so index 4 gives 1001 + 4 % 3 = 1002, which the name
    // checks rely on. A cell and its card get the same id and the same 0 or 2; the hero's cell
    // differs from a soldier's by its last flag, not by its SoldierType.
    const std::int32_t id = isHero ? 10401 : 1001 + i % 3;
    b.cells.push_back({id, SoldierType::Soldier, isHero ? 0 : 2, 0, 0, !isHero});
    b.cards.push_back({isHero, id, isHero ? 0 : 2});
  }
  return b;
}

class CardTipTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    RegisterDrawScreens();
    effects.OnListener(
        {ListenerType::OnTopLayerExpChangeEff, ListenerType::OnTopLayerPlayerExpChangeEff});
  }
  static UITavernGetCardTips* Open() { return engine::UIManager::Open<UITavernGetCardTips>(); }
  static bool IsOpen() { return engine::UIManager::IsOpen<UITavernGetCardTips>(); }
  // Steps until the cell's flight has begun (it has turned), returning when that was.
  static float FlightStart(const engine::Component* cell, float start) {
    // The rotation on entry is the reference, so call this before the cell has begun to turn. A
    // cell that never turns ends the loop after 5 s, and the result then fails the caller's check
    // instead of hanging the test.
    const engine::Quaternion still = cell->transform()->localRotation();
    while (cell->transform()->localRotation() == still && engine::Time::time() - start < 5.f)
      Step();
    return engine::Time::time() - start;
  }
  EventRecorder effects;
};

// Each form: when its last flight starts and when it closes and runs the action.
TEST_F(CardTipTest, EachFormClosesAfterItsLastFlightAndThenRunsTheAction) {
  struct Case {
    const char* form;
    int cards;
    float lastFlight, close;
  };
  // The times follow one pattern: the last flight starts at (cards - 1) * gap and the tip closes
  // at cards * gap + 1.6. Ten cards at a gap of 0.04 give 0.36 and 2.0, three give 0.08 and 1.72,
  // and thirty at 0.01 give 0.29 and 1.9.
  for (const Case& c : {Case{"ten", 10, 0.36f, 2.0f}, Case{"three", 3, 0.08f, 1.72f},
                        Case{"thirty", 30, 0.29f, 1.9f}, Case{"one", 1, 0.f, 1.6f}}) {
    SCOPED_TRACE(c.form);
    const Batch b = Cards(c.cards);
    UITavernGetCardTips* tip = Open();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->layer(), engine::UILayer::PopUp);
    bool tipGoneFirst = false;
    int actions = 0;
    auto again = [&] {
      ++actions;
      // Sampled while the action runs, so it is true only if the tip had already closed by then.
      tipGoneFirst = !IsOpen();
    };
    const std::string form = c.form;
    if (form == "ten") tip->SetData(b.cells, b.cards, again);
    if (form == "three") tip->SetDataGold(b.cells, b.cards, again, false);
    if (form == "thirty") tip->SetDataGold(b.cells, b.cards, again, true);
    if (form == "one") tip->SetData(b.cells[0], b.cards[0], again);
    // No step lies between handing over the data and this reading, so all times count from the
    // data call.
    const float start = engine::Time::time();
    const engine::Component* last = tip->ItemSoldier.Get();
    if (form == "ten") last = tip->TenItemList.back().Get();
    if (form == "three") last = tip->ThreeItemList.back().Get();
    if (form == "thirty") last = tip->ThirtyItemListParent->GetChild(29);
    EXPECT_TRUE(Active(last));
    EXPECT_NEAR(FlightStart(last, start), c.lastFlight, 0.04f);
    // The two checks bracket the close: still open with no action 0.04 s before, closed with
    // exactly one action at the time itself.
    StepTo(start, c.close - 0.04f);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(actions, 0);
    StepTo(start, c.close);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(tipGoneFirst);
    Step();
  }
}

TEST_F(CardTipTest, ACardFliesSpinningAndShrinkingToItsPointThenTheGemFormsHideIt) {
  const Batch b = Cards(10, true);
  UITavernGetCardTips* tip = Open();
  tip->SetData(b.cells, b.cards, {});
  // Each cell shows its card from its own table: the hero from the hero table.
  EXPECT_EQ(tip->TenItemList[0]->txt_name->text(), Tr("hero/name/10401"));
  EXPECT_EQ(tip->TenItemList[1]->txt_name->text(), Tr("soldier/name/1002"));
  engine::Transform* first = tip->TenItemList[0]->transform();
  const float start = engine::Time::time();
  // The first cell's flight starts at 0, so its flight length measured from start is also its end.
  // The position is read shortly before that, hence the tolerances.
  StepTo(start, UITavernGetCardTips::kFlightSeconds - 0.04f);
  EXPECT_TRUE(Active(first));
  EXPECT_NEAR(first->localPosition().x, UITavernGetCardTips::kFlightTarget.x, 5.f);
  EXPECT_NEAR(first->localPosition().y, UITavernGetCardTips::kFlightTarget.y, 10.f);
  EXPECT_LT(first->localScale().x, 0.2f);
  StepTo(start, UITavernGetCardTips::kFlightSeconds);
  EXPECT_FALSE(Active(first));
  EXPECT_FLOAT_EQ(first->localScale().x, UITavernGetCardTips::kFlightScale);
  // Two full turns end where they began.
  EXPECT_NEAR(first->localEulerAngles().z, 0.f, 0.5f);
  // The tenth card started about 0.36 s after the first, so it is still flying here: cells hide
  // one by one, not as a batch.
  EXPECT_TRUE(Active(tip->TenItemList[9]));
}

TEST_F(CardTipTest, TheCashFormLeavesItsCellsShownAndTheThirtyCopiesAreSmall) {
  const Batch b = Cards(30);
  UITavernGetCardTips* tip = Open();
  tip->SetDataGold(b.cells, b.cards, {}, true);
  engine::Transform* copies = tip->ThirtyItemListParent.Get();
  ASSERT_EQ(copies->childCount(), 30);
  auto* copy = copies->GetChild(4)->gameObject()->GetComponent<ItemSoldier>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->txt_name->text(), Tr("soldier/name/1002"));
  EXPECT_NE(copy->txt_name.Get(), tip->ItemSoldier->txt_name.Get());  // its own controls
  EXPECT_FLOAT_EQ(copy->transform()->localScale().x, UITavernGetCardTips::kThirtyScale);
  // 1.5 s is before the thirty form closes at 1.9 s, so the copies can still be examined.
  StepTo(engine::Time::time(), 1.5f);
  EXPECT_TRUE(Active(copy));
  EXPECT_FALSE(Active(tip->ItemSoldier));  // the template stays hidden
}

TEST_F(CardTipTest, TheMultiDrawsRaiseOneExperienceFlyInWithTheBatchsExperience) {
  Mgr().TavernData().SetPlayerExp(37);
  const auto& honour = ConstantTable::NumValues(ConstKey::PrestigeMedals_EachTime);
  // Guards the honour[1] read below.
  ASSERT_EQ(honour.size(), 2u);
  struct Case {
    const char* form;
    std::vector<std::string> events;
  };
  const std::string exp(ListenerType::OnTopLayerPlayerExpChangeEff);
  const std::string hon(ListenerType::OnTopLayerExpChangeEff);
  for (const Case& c :
       {Case{"ten", {hon, exp}}, Case{"three", {exp}}, Case{"thirty", {exp}}, Case{"one", {}}}) {
    SCOPED_TRACE(c.form);
    // The recorder is shared by all cases; without clearing, the events of an earlier form would
    // count for the next one.
    effects.seen.clear();
    const std::string form = c.form;
    const Batch b = Cards(form == "ten" ? 10 : form == "thirty" ? 30 : form == "one" ? 1 : 3);
    UITavernGetCardTips* tip = Open();
    if (form == "ten") tip->SetData(b.cells, b.cards, {});
    if (form == "three") tip->SetDataGold(b.cells, b.cards, {}, false);
    if (form == "thirty") tip->SetDataGold(b.cells, b.cards, {}, true);
    if (form == "one") tip->SetData(b.cells[0], b.cards[0], {});
    // 2.1 s is past the latest close, 2.0 s for the ten form, so one wait suits every form.
    StepTo(engine::Time::time(), 2.1f);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(effects.Names(), c.events);
    // The player experience is the 37 set above whatever the number of cards, while the honour
    // event, raised by the ten form alone, carries the second constant once for each of its ten
    // cards.
    for (const auto& e : effects.seen)
      EXPECT_EQ(e.value, e.name == exp ? 37 : 10 * honour[1]) << e.name;
  }
}

TEST_F(CardTipTest, MismatchedListsShowOnlyThePairs) {
  Batch b = Cards(3);
  // Leaves three cells but two cards, so the third cell has no partner and must stay hidden.
  b.cards.pop_back();
  UITavernGetCardTips* tip = Open();
  tip->SetDataGold(b.cells, b.cards, {}, false);
  EXPECT_TRUE(Active(tip->ThreeItemList[1]));
  EXPECT_FALSE(Active(tip->ThreeItemList[2]));
  // Closes after two cards' intervals.
  StepTo(engine::Time::time(), 2 * UITavernGetCardTips::kCardInterval + 1.6f);
  // Had the unpaired cell been counted, the tip would stay open one interval longer.
  EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace game::test
