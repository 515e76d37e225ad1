// The map's box slot on its own: which box it shows for the two queues, its countdown text and
// when it rebuilds.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "data/BoxSlotData.h"
#include "engine/scene/Scene.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/draw/DrawService.h"
#include "ui/home/ItemBoxSlot.h"

namespace game::test {
namespace {

class BoxSlotTest : public HomeScreenTest {
 protected:
  static BoxSlotData& Boxes() { return Mgr().BoxSlotData(); }
  // `count` boxes of a kind, the first opening `left` seconds from now.
  void SetQueue(bool hero, std::int32_t count, std::int64_t left) {
    StageBox& box = hero ? Boxes().heroStageBox : Boxes().soldierStageBox;
    box.Cnt = count;
    box.OpenStamp = static_cast<std::int32_t>(now_ + left);
  }
  // The pictures shown, in the order EmptyBox, BoxBg, TroopBox, CapoBox, BoxTimeBg.
  static std::string Shown(const ItemBoxSlot& slot) {
    std::string out;
    for (const auto* h :
         {&slot.EmptyBox, &slot.BoxBg, &slot.TroopBox, &slot.CapoBox, &slot.BoxTimeBg})
      out += Active(*h) ? "1" : "0";
    return out;
  }
};

TEST_F(BoxSlotTest, ShowsTheFirstStateThatApplies) {
  struct Case {
    const char* name;
    std::int32_t troops;
    std::int64_t troopLeft;
    std::int32_t capos;
    std::int64_t capoLeft;
    const char* shown;  // EmptyBox, BoxBg, TroopBox, CapoBox, BoxTimeBg
    std::optional<std::int32_t> countdown;
  };
  const Case cases[] = {
      {"both ready: the capo box", 1, -5, 2, 0, "01010", std::nullopt},
      {"troop ready, capo waiting: no countdown", 1, 0, 1, 300, "01100", std::nullopt},
      {"troop at exactly 0 is ready", 3, 0, 0, 0, "01100", std::nullopt},
      {"both waiting, equal: the capo box", 1, 400, 1, 400, "00011", 400},
      {"both waiting, troop sooner", 1, 399, 1, 400, "00101", 399},
      {"both waiting, capo sooner", 1, 500, 1, 400, "00011", 400},
      {"capo waiting alone", 0, -100, 1, 90, "00011", 90},
      {"troop waiting alone", 1, 70, 0, -100, "00101", 70},
      {"no box (stamps in the past)", 0, -10, 0, -10, "10000", std::nullopt},
  };
  ItemBoxSlot* slot = ItemBoxSlot::Build("BtnBoxSlot", Canvas());
  ASSERT_TRUE(slot);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetQueue(false, c.troops, c.troopLeft);
    SetQueue(true, c.capos, c.capoLeft);
    slot->shortBoxTime = -7;
    slot->RefreshBoxSlot();
    EXPECT_EQ(Shown(*slot), c.shown);
    EXPECT_EQ(slot->shortBoxTime, c.countdown.value_or(-7));  // unchanged unless counting
  }
}

TEST_F(BoxSlotTest, CountdownTexts) {
  struct Case {
    std::int64_t seconds;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{36000, "10:00:00"}, Case{3600, "01:00:00"}, Case{3661, "01:01:01"},
                        Case{3599, "59:59"}, Case{60, "01:00"}, Case{59, "59"}, Case{5, "05"},
                        Case{0, std::nullopt}, Case{-61, std::nullopt}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ItemBoxSlot::TimeText(c.seconds), c.text);
  }
}

// The text moves from the next tick on, by the stored time (also after a pause); the look is
// decided only at a rebuild: on "OnSelectedTab" with the map tab, on RefreshBoxSlot, on activation.
TEST_F(BoxSlotTest, TicksByTheStoredTimeAndRebuildsOnlyWhenAsked) {
  SetQueue(false, 1, 65);
  SetQueue(true, 0, 0);
  ItemBoxSlot* slot = ItemBoxSlot::Build("BtnBoxSlot", Canvas());
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->BoxTime->text(), "");  // written by the tick only
  now_ += 1;
  StepReal(1.f);
  EXPECT_EQ(slot->BoxTime->text(), "01:04");
  now_ += 600;  // the game was away: one tick shows the stored time, not a second less
  StepReal(1.f);
  EXPECT_EQ(slot->BoxTime->text(), "01:04");  // 0 or less: the last text stays
  EXPECT_EQ(Shown(*slot), "00101");           // still waiting until a rebuild

  EventListenerManager::Instance().Trigger(ListenerType::OnSelectedTab,
                                           EventArgs::Of(std::string("UIMainShop")));
  EXPECT_EQ(Shown(*slot), "00101");
  EventListenerManager::Instance().Trigger(ListenerType::OnSelectedTab,
                                           EventArgs::Of(std::string(ItemBoxSlot::kMapTab)));
  EXPECT_EQ(Shown(*slot), "01100");

  SetQueue(false, 0, 0);
  DrawService::Register();  // what the box grants and the box screen call
  IDrawService::Get()->RefreshBoxSlot();
  EXPECT_EQ(Shown(*slot), "10000");

  SetQueue(true, 1, 30);
  slot->gameObject()->SetActive(false);
  slot->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(*slot), "00011");
  EXPECT_EQ(slot->shortBoxTime, 30);

  // A destroyed slot is forgotten (no rebuild through a dangling slot).
  engine::Destroy(slot->gameObject());
  Step();
  ItemBoxSlot::RefreshAll();
}

}  // namespace
}  // namespace game::test
