// The battle pass rows: what a tap on each reward slot does (claim, toast, detail), claims on
// the free and premium tracks with one write each, the claim marks moving on, the chained
// level-up replay after medals, and a taken slot staying inert after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "data/BattlePassData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/data/FixtureTables.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UiBattlePassItem.h"

namespace game::test {
namespace {

constexpr std::int64_t kSeasonOne = 1796083200;  // 2026-12-01 00:00:00 UTC, shipped season 1
constexpr std::int64_t kDay = 86400;

// The screen's side of a row: the reward details it was asked for.
class FakeView : public IBattlePassView {
 public:
  struct Detail {
    const EntityData_ItemCfg* cfg;
    std::int64_t num;
    int pointer;
  };
  void ShowItemContent(engine::Vector3, const EntityData_ItemCfg& cfg, std::int64_t num,
                       int index) override {
    details.push_back({&cfg, num, index});
  }
  std::vector<Detail> details;
};

class BattlePassRowTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    now_ = kSeasonOne + 5 * kDay;
    ISdkFacade::Register(&sdk);
  }
  static BattlePassData& Pass() { return Mgr().BattlePassData(); }
  static std::shared_ptr<BattlePassItem> ItemOf(int level) {
    auto* item = Pass().ItemDictionary.find(level);
    return item ? *item : nullptr;
  }
  // The pass at `level` (shown up to it), premium bought or not, nothing taken.
  static void SetPass(int level, bool vip) {
    BattlePassData& pass = Pass();
    pass.Level = level;
    pass.lastLevel = level;
    pass.IsVIP = vip;
    for (auto& [lv, item] : pass.ItemDictionary) item->IsReceive1 = item->IsReceive2 = false;
  }
  // A live row of `level` (0: the title row) bound as the screen binds it.
  UiBattlePassItem* Row(int level) {
    // Six places whose slot buttons never overlap, clear of the toast box.
    constexpr float kY[] = {800.f, 500.f, -100.f, -400.f, -700.f, 320.f};
    auto* row =
        UiBattlePassItem::Build("Row" + std::to_string(level), Canvas(), {0.f, kY[rows_++ % 6]});
    row->gameObject()->SetActive(true);
    Bind(row, level);
    return row;
  }
  void Bind(UiBattlePassItem* row, int level) {
    row->InitItem(level == 0 ? nullptr : ItemOf(level), Pass().GetAvailableLv(), &view);
  }
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    engine::UIManager::Root()->ForEachInChildren<engine::Text>([&](engine::Text& t) {
      const engine::Transform* parent = t.transform()->parent();
      if (parent && parent->gameObject()->name() == "ToastNode") texts.push_back(t.text());
    });
    return texts;
  }
  static std::uint64_t Writes() { return engine::PlayerPrefs::Store().WriteCount(); }
  static std::int64_t Money() { return Mgr().ItemListData().GetMoneyNum(); }
  // A parameter of the last analytics event.
  std::string LastParam(const std::string& key) const {
    if (sdk.events.empty()) return "?";
    for (const auto& [k, v] : sdk.events.back().second)
      if (k == key) return v;
    return "?";
  }

  FakeView view;
  FakeSdk sdk;
  int rows_ = 0;
};

TEST_F(BattlePassRowTest, SlotTapsRouteByLevelReachedTakenAndPremium) {
  enum Outcome { None, Claim };
  struct Case {
    const char* what;
    bool vip;
    bool takenFree, takenPremium;  // of level 1
    int level, slot;
    Outcome outcome;
    const char* toast;  // nullptr: none
    int pointer;        // 0: no detail
  };
  // Pass level 3; level 1 pays cash on both tracks, level 5 has two pairs on each.
  const Case cases[] = {
      {"claimable free", false, false, false, 1, 0, Claim, nullptr, 0},
      {"claimable premium, pass bought", true, false, false, 1, 2, Claim, nullptr, 0},
      {"claimable premium, no pass", false, false, false, 1, 2, None, "UiBattlePass/Tip2", 3},
      {"claimable row, its free taken", true, true, false, 1, 0, None, nullptr, 0},
      {"free taken", false, true, false, 1, 0, None, "UiBattlePass/AlreadyGet", 0},
      {"premium taken", true, true, true, 1, 2, None, "UiBattlePass/AlreadyGet", 0},
      {"reached, not the claimable row", false, false, false, 2, 0, None, nullptr, 0},
      {"reached premium, not claimable", true, false, false, 2, 2, None, nullptr, 0},
      {"premium not bought, not claimable", false, true, false, 2, 2, None, "UiBattlePass/Tip2", 3},
      {"above, first free pair", false, false, false, 5, 0, None, "UiBattlePass/Tip1", 1},
      {"above, second free pair", false, false, false, 5, 1, None, "UiBattlePass/Tip1", 2},
      {"above, premium bought", true, false, false, 5, 3, None, "UiBattlePass/Tip1", 2},
      {"above, no pass", false, false, false, 5, 2, None, "UiBattlePass/Tip2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPass(3, c.vip);
    ItemOf(1)->IsReceive1 = c.takenFree;
    ItemOf(1)->IsReceive2 = c.takenPremium;
    UiBattlePassItem* row = Row(c.level);
    view.details.clear();
    const auto toasts = Toasts().size();
    const auto writes = Writes();
    const std::int64_t money = Money();
    const bool wasTaken = c.slot < 2 ? row->data->IsReceive1 : row->data->IsReceive2;

    Tap(row->Items[c.slot].Get());

    const bool taken = c.slot < 2 ? row->data->IsReceive1 : row->data->IsReceive2;
    if (c.outcome == Claim) {
      EXPECT_TRUE(taken);
      EXPECT_EQ(Writes(), writes + 1);
      EXPECT_EQ(Money(), money + row->itemNums[c.slot]);
    } else {
      EXPECT_EQ(taken, wasTaken);
      EXPECT_EQ(Writes(), writes);
      EXPECT_EQ(Money(), money);
    }
    const auto shown = Toasts();
    if (c.toast) {
      ASSERT_EQ(shown.size(), toasts + 1);
      EXPECT_EQ(shown.back(), Tr(c.toast));
    } else {
      EXPECT_EQ(shown.size(), toasts);
    }
    if (c.pointer) {
      ASSERT_EQ(view.details.size(), 1u);
      EXPECT_EQ(view.details[0].pointer, c.pointer);
      EXPECT_EQ(view.details[0].cfg, row->itemCfgs[c.slot]);
      EXPECT_EQ(view.details[0].num, row->itemNums[c.slot]);
    } else {
      EXPECT_TRUE(view.details.empty());
    }
    engine::Destroy(row->gameObject());
    Step();
  }
}

TEST_F(BattlePassRowTest, ClaimsMoveTheMarksAndAreKeptInTheRecord) {
  // Without the pass: the free claim moves the marks to level 2.
  SetPass(3, false);
  UiBattlePassItem* one = Row(1);
  UiBattlePassItem* two = Row(2);
  EXPECT_TRUE(Active(one->ReceiveMarks[0]));
  EXPECT_FALSE(Active(one->ReceiveMarks[2]));
  EXPECT_TRUE(Active(one->LockMarks[2]));
  EXPECT_FALSE(Active(two->ReceiveMarks[0]));
  Tap(one->Items[0].Get());
  EXPECT_TRUE(Active(one->GetMarks[0]));
  EXPECT_FALSE(Active(one->ReceiveMarks[0]));
  EXPECT_TRUE(Active(two->ReceiveMarks[0]));
  EXPECT_EQ(two->availableLv, 2);
  EXPECT_EQ(RecordOnDisk().KorvaPass_Reward.find(1)->Claim1, 2);
  ASSERT_EQ(sdk.EventNames().back(), "claimPassReward");
  EXPECT_EQ(LastParam("purchased"), "0");
  EXPECT_EQ(LastParam("passLevel"), "3");

  // With the pass bought the screen binds its rows again: level 1's premium is due first, and a
  // free claim on a claimable row keeps the marks on its premium slots.
  Pass().BuyVip();
  SetPass(3, true);
  Bind(one, 1);
  Bind(two, 2);
  Tap(one->Items[0].Get());
  EXPECT_TRUE(Active(one->ReceiveMarks[2]));
  EXPECT_FALSE(Active(two->ReceiveMarks[0]));
  const auto writes = Writes();
  Tap(one->Items[2].Get());
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_TRUE(Active(one->GetMarks[2]));
  EXPECT_FALSE(Active(one->ReceiveMarks[2]));
  EXPECT_TRUE(Active(two->ReceiveMarks[0]));
  EXPECT_TRUE(Active(two->ReceiveMarks[2]));
  const SaveData disk = RecordOnDisk();
  EXPECT_EQ(disk.KorvaPass_Reward.find(1)->Claim1, 2);
  EXPECT_EQ(disk.KorvaPass_Reward.find(1)->Claim2, 2);
  EXPECT_EQ(LastParam("purchased"), "1");
}

TEST_F(BattlePassRowTest, AClaimThatIsNotDueIsRefused) {
  SetPass(3, false);
  UiBattlePassItem* one = Row(1);
  UiBattlePassItem* two = Row(2);
  const auto writes = Writes();
  const std::int64_t money = Money();
  two->ReceiveAward(1);  // level 1 comes first
  one->ReceiveAward(2);  // premium not bought
  EXPECT_FALSE(two->data->IsReceive1);
  EXPECT_FALSE(one->data->IsReceive2);
  EXPECT_EQ(Writes(), writes);
  EXPECT_EQ(Money(), money);
}

TEST_F(BattlePassRowTest, MedalsClaimedReplayTheLevelUpsOneAfterTheOther) {
  // Level 1's free reward is 500 medals: from level 1 they reach level 5 (110 + 120 + 130 + 140).
  LoadShippedConfigEdited([](const std::string& table, std::string& text) {
    if (table != "BattlePassLevel") return;
    const std::string from = "1001,1,1,100,100001;2500,";
    text.replace(text.find(from), from.size(), "1001,1,1,100,300001;500,");
  });
  SetPass(1, false);
  std::vector<UiBattlePassItem*> rows;
  for (int level = 1; level <= 6; ++level) rows.push_back(Row(level));
  const auto writes = Writes();
  Tap(rows[0]->Items[0].Get());
  EXPECT_EQ(Writes(), writes + 1);  // the claim and its four level-ups in one write
  EXPECT_EQ(Pass().Level, 5);
  EXPECT_EQ(Pass().Exp, 0);
  EXPECT_EQ(RecordOnDisk().KorvaPass_Level, 5);
  EXPECT_EQ(rows[1]->availableLv, 2);
  EXPECT_FALSE(Active(rows[1]->ReceiveMarks[0]));  // not shown until its level-up plays

  // The screen replays from the level last shown: each badge starts the next as it scales.
  std::vector<float> started(rows.size(), -1.f);
  const float start = engine::Time::time();
  EventListenerManager::Instance().Trigger(ListenerType::OnBattlePassLvUp,
                                           EventArgs::Of(Pass().lastLevel + 1));
  EXPECT_LT(rows[0]->ProcessBar->localScale().y, 1.f);  // level 1's rope fills at once
  while (engine::Time::time() - start < 3.f) {
    Step();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (started[i] < 0.f && Active(rows[i]->LvUpEff)) started[i] = engine::Time::time() - start;
  }
  EXPECT_LT(started[0], 0.f);
  EXPECT_LT(started[5], 0.f);  // above the pass level
  EXPECT_NEAR(started[1], 0.5f, 0.05f);
  for (int i = 2; i <= 4; ++i) {
    SCOPED_TRACE(i + 1);
    const float gap = started[i] - started[i - 1];  // one level every 0.5 s, give or take a frame
    EXPECT_GE(gap, 0.5f - 0.02f);
    EXPECT_LE(gap, 0.5f + 0.07f);
  }
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(rows[i]->IndexBg->localScale().x, 1.f);
  EXPECT_TRUE(Active(rows[1]->ReceiveMarks[0]));  // the claimable level's marks came with it
  EXPECT_FALSE(Active(rows[2]->ReceiveMarks[0]));
  EXPECT_EQ(Writes(), writes + 1);
}

TEST_F(BattlePassRowTest, ATakenSlotStaysInertAfterARestart) {
  for (const bool vip : {false, true}) {
    SCOPED_TRACE(vip ? "pass bought" : "free track");
    Restart();
    SetPass(2, false);
    if (vip) Pass().BuyVip();
    Tap(Row(1)->Items[0].Get());
    ASSERT_TRUE(ItemOf(1)->IsReceive1);

    Restart();
    Pass().lastLevel = Pass().Level;
    UiBattlePassItem* row = Row(1);
    EXPECT_TRUE(Active(row->GetMarks[0]));
    EXPECT_FALSE(Active(row->ReceiveMarks[0]));
    EXPECT_FALSE(Active(row->LockMarks[0]));
    EXPECT_EQ(Active(row->ReceiveMarks[2]), vip);  // the premium reward is still due
    const auto toasts = Toasts().size();
    const auto writes = Writes();
    const std::int64_t money = Money();
    Tap(row->Items[0].Get());
    EXPECT_TRUE(row->data->IsReceive1);
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(Money(), money);
    // Not the claimable row on the free track: told it is taken; a claimable row stays silent.
    EXPECT_EQ(Toasts().size(), toasts + (vip ? 0 : 1));
    engine::Destroy(row->gameObject());
    Step();
  }
}

TEST_F(BattlePassRowTest, RowsShowTheirRewardsAndTheTitleItsRope) {
  SetPass(0, false);
  UiBattlePassItem* title = Row(0);
  EXPECT_TRUE(Active(title->TitleRoot));
  EXPECT_FALSE(Active(title->Root));
  EXPECT_FALSE(Active(title->TitleRope));
  title->UpdateState(1);
  EXPECT_TRUE(Active(title->TitleRope));

  UiBattlePassItem* one = Row(1);   // one pair a track, cash
  UiBattlePassItem* five = Row(5);  // two pairs a track, a special row
  EXPECT_FALSE(Active(one->Items[1]));
  EXPECT_FALSE(Active(one->Items[3]));
  EXPECT_EQ(one->ItemIcons[0]->sprite().name, "ItemIcon_Money_Few");  // the free track's pile
  EXPECT_EQ(one->ItemIcons[2]->sprite().name, "ItemIcon_Money");
  EXPECT_EQ(one->ItemNumTexts[2]->text(), "x7500");
  EXPECT_EQ(five->ItemNumTexts[1]->text(), "x30");
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_TRUE(Active(five->Items[slot]));
    EXPECT_EQ(Active(five->SpItemEffs[slot]), slot >= 2);
    EXPECT_TRUE(Active(five->LockMarks[slot]));  // level 0: nothing reached
    EXPECT_FALSE(Active(one->ReceiveMarks[slot]));
  }
  EXPECT_EQ(five->IndexText->text(), "5");
  // Taps and events of the title row do nothing.
  EventListenerManager::Instance().Trigger(ListenerType::OnBattlePassLvUp, EventArgs::Of(1));
  EventListenerManager::Instance().Trigger(ListenerType::OnGetBattlePassItem, EventArgs::Of(0));
  EXPECT_TRUE(Active(title->TitleRoot));
}

}  // namespace
}  // namespace game::test
