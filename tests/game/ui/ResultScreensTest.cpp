// The victory and defeat screens and the box flight, driven through their buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "foundation/ListenerType.h"
#include "game/field/FieldTestSupport.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/UIBoxAcquire.h"
#include "ui/battle/UIDefeatLayer.h"
#include "ui/battle/UISoliderUnlock.h"
#include "ui/battle/UIVictoryLayer.h"

namespace game::test {
namespace {

// Drives the victory and defeat screens and the box flight as a player would, and checks what they
// show, what they grant and what reaches the stored record. A test usually takes a snapshot with
// Saved, opens a screen through Open with a stage and a kill count, taps a button and compares the
// record with the snapshot. The fake SDK holds the advert callbacks, so a test decides when an
// advert succeeds or fails. Expected rewards come from the config tables, so they follow changes
// to the shipped data.
class ResultScreensTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    // The real screens in place of the field tests' stand-ins.
    engine::UIManager::Unregister(UIVictoryLayer::kName);
    engine::UIManager::Unregister(UIDefeatLayer::kName);
    RegisterBattleScreens();
    ISdkFacade::Register(&sdk);
    boxAnims.OnListener({ListenerType::OnChangeMainMapBoxAnim});
  }

  static std::int32_t GoldPerKill() { return ConstantTable::NumInt(ConstKey::Enemy_Soldier_Gold); }

  // The screens open as the stage manager opens them: the stage has already moved past the one
  // won.
  template <class Screen, class Data>
  Screen* Open(std::int32_t stageNow, int kills) {
    // The stage won is stageNow - 1: Open(3, 7) shows the reward of stage 2 for seven kills.
    Mgr().PlayerData().SetStage(stageNow);
    stage->State = StageState::Result;
    auto data = std::make_shared<Data>();
    data->enemyDeathNum = kills;
    engine::UIManager::OpenByName(Screen::kName, data);
    Step();
    return engine::UIManager::Get<Screen>();
  }
  // A failed ASSERT in here leaves this helper but not the calling test, which goes on with its
  // next line.
  static void Tap(const engine::Component* c) {
    ASSERT_TRUE(c);
    ASSERT_TRUE(engine::InputDriver::TapElement(c->gameObject()));
    Step();
  }
  // One string covers both visibility and amount: a null cell, an inactive one or one without its
  // text gives "hidden".
  static std::string Shown(const ItemReward* cell) {
    return cell && cell->gameObject()->activeSelf() && cell->TextMoney ? cell->TextMoney->text()
                                                                       : "hidden";
  }
  // The record as the views hold it, written.
  SaveData Saved() {
    // Saving first brings the record up to date with the views. As this can write, take the
    // snapshot before reading Writes().
    Mgr().SaveData();
    SaveData s = StoredRecord();
    s.Cash = Money();
    return s;
  }
  // The cash as the item view holds it (a new game's cash before the record has it).
  static std::int64_t Money() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY); }
  // The count keeps running over the whole test, so compare two readings rather than expecting a
  // fixed total.
  std::uint64_t Writes() const { return engine::PlayerPrefs::Store().WriteCount(); }

  FakeSdk sdk;
  EventRecorder boxAnims;
};

// What one stage kind shows and grants: the cash cell, the special cell and the stored record.
struct StageCase {
  std::int32_t won;  // a shipped stage of that kind
  StageType type;
  // Null for the box stages too: their rewards are counters inside nested records, compared
  // separately through Cnt.
  std::int64_t SaveData::*field;  // where the special reward is kept (null: none)
};

TEST_F(ResultScreensTest, VictoryGrantsTheKillCashAndTheStageRewardByKindInOneWrite) {
  const StageCase cases[] = {
      {1, StageType::Normal, nullptr},      {5, StageType::Coins, nullptr},
      {2, StageType::Gems, &SaveData::Gem}, {7, StageType::Exp, &SaveData::Badge},
      {4, StageType::Medal, nullptr},       {3, StageType::NormalBox, nullptr},
      {8, StageType::GoldBox, nullptr},
  };
  // All cases run in one game and their rewards add up, so the snapshot is taken anew in each pass
  // and the checks compare differences.
  for (const StageCase& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.won));
    const auto* row = EntityData_StageCfgMgr::Instance().GetDataByID(c.won);
    ASSERT_TRUE(row);
    // Stops here if the stage table gives this stage another kind, before the reward checks fail
    // for a less obvious reason.
    ASSERT_EQ(static_cast<StageType>(row->Type), c.type);
    const SaveData before = Saved();
    auto* win = Open<UIVictoryLayer, UIVictoryLayerData>(c.won + 1, 7);
    ASSERT_TRUE(win);
    // A coin stage adds its gold to the cash cell instead of using the special one. If a kill paid
    // 2 and the stage 100, seven kills would show x114.
    const std::int64_t cash = GoldPerKill() * 7 + (c.type == StageType::Coins ? row->Gold : 0);
    EXPECT_EQ(Shown(win->RewardItem.Get()), "x" + std::to_string(cash));
    // Each kind reads its own column of the stage row. Normal and coin stages end at 0, which
    // means the special cell must be hidden.
    const std::int32_t special = c.type == StageType::Gems        ? row->Special_Award
                                 : c.type == StageType::Medal     ? row->Prestige_Award
                                 : c.type == StageType::Exp       ? row->Exp_Award
                                 : c.type == StageType::NormalBox ? row->Solider_Award
                                 : c.type == StageType::GoldBox   ? row->Hero_Award
                                                                  : 0;
    EXPECT_EQ(Shown(win->RewardSpecialItem.Get()),
              special ? "x" + std::to_string(special) : std::string("hidden"));

    // Read after the screen is open, so that the difference covers the claim alone.
    const std::uint64_t writes = Writes();
    Tap(win->BtnBack.Get());
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_FALSE(engine::UIManager::IsOpen<UIVictoryLayer>());
    EXPECT_EQ(stage->State, StageState::None);  // the battle ended
    const SaveData stored = StoredRecord();
    EXPECT_EQ(stored.Cash, Money());
    EXPECT_EQ(Money(), before.Cash + cash);
    EXPECT_EQ(stored.EXP, before.EXP + row->PlayerExp);
    if (c.field) {
      EXPECT_EQ(stored.*c.field, before.*c.field + special);
    }
    // Other kinds add 0 here, so this also proves that they leave the box counters alone.
    EXPECT_EQ(stored.Soldier_Stage_Box.Cnt,
              before.Soldier_Stage_Box.Cnt + (c.type == StageType::NormalBox ? special : 0));
    EXPECT_EQ(stored.Hero_Stage_Box.Cnt,
              before.Hero_Stage_Box.Cnt + (c.type == StageType::GoldBox ? special : 0));
    EXPECT_EQ(boxAnims.Names().back(), "OnChangeMainMapBoxAnim");
  }
  // One event per claim, also for stages without a box: seven cases, seven events.
  EXPECT_EQ(boxAnims.seen.size(), std::size(cases));
}

TEST_F(ResultScreensTest, TheAdvertTriplesTheCashAloneAndGrantsOnce) {
  const auto* row = EntityData_StageCfgMgr::Instance().GetDataByID(2);  // a gem stage
  ASSERT_TRUE(row);
  const SaveData before = Saved();
  auto* win = Open<UIVictoryLayer, UIVictoryLayerData>(3, 7);
  ASSERT_TRUE(win);
  ASSERT_FALSE(sdk.events.empty());
  EXPECT_EQ(sdk.events.front().first, "levelVictory");
  // The event carries the stage the player is on now, 3, and not the stage won, 2.
  EXPECT_EQ(sdk.events.front().second, (ISdkFacade::EventParams{{"level", "3"}}));
  Tap(win->BtnAd.Get());
  ASSERT_EQ(sdk.rewardRequests, 1);
  EXPECT_EQ(sdk.events.back().first, "watch_video");
  EXPECT_EQ(sdk.events.back().second.front().second, UIVictoryLayer::kVideoPlacement);
  // Claimed while the advert runs: the late success grants nothing more.
  Tap(win->BtnBack.Get());
  // Success is reported twice after the claim, and neither call may add to the single cash reward
  // already given.
  auto ok = sdk.rewardOk;
  ok();
  ok();
  Step();
  SaveData stored = Saved();
  EXPECT_EQ(stored.Cash, before.Cash + GoldPerKill() * 7);
  EXPECT_EQ(stored.Gem, before.Gem + row->Special_Award);

  // The advert answered first: cash x3, the gems once; a second claim press is ignored.
  win = Open<UIVictoryLayer, UIVictoryLayerData>(3, 7);
  ASSERT_TRUE(win);
  Tap(win->BtnAd.Get());
  ASSERT_EQ(sdk.rewardRequests, 2);
  const std::uint64_t writes = Writes();
  // The write is counted before any step runs, so the whole grant has to happen inside the
  // callback.
  sdk.rewardOk();
  EXPECT_EQ(Writes(), writes + 1);
  // Called directly, before a step can close the screen. If this second claim paid, the cash would
  // rise by 28 kills' worth instead of 3 x 7 = 21.
  win->GoBack();
  Step();
  const SaveData again = Saved();
  EXPECT_EQ(again.Cash, stored.Cash + 3 * GoldPerKill() * 7);
  EXPECT_EQ(again.Gem, stored.Gem + row->Special_Award);
}

TEST_F(ResultScreensTest, AFailedAdvertLeavesTheScreenOpenAndGrantsNothing) {
  const SaveData before = Saved();
  for (bool victory : {true, false}) {
    // The cast gives both branches the common base type; pointers to the two screens do not
    // convert to each other.
    UIResultLayer* screen =
        victory ? static_cast<UIResultLayer*>(Open<UIVictoryLayer, UIVictoryLayerData>(2, 4))
                : Open<UIDefeatLayer, UIDefeatLayerData>(2, 4);
    ASSERT_TRUE(screen);
    Tap(screen->BtnAd.Get());
    ASSERT_TRUE(sdk.rewardFail);
    sdk.rewardFail();
    Step();
    EXPECT_TRUE(screen->isShown());
    // The claim has to stay open after a failed advert, so the player can still take the plain
    // reward.
    EXPECT_FALSE(screen->claimed());
    EXPECT_EQ(Saved().Cash, before.Cash);
    // The failure leaves the screen up, so it is closed by hand before the next pass.
    engine::UIManager::ClosePanel(screen);
    Step();
  }
}

TEST_F(ResultScreensTest, DefeatGrantsTheKillCashOrThreeTimesItAfterTheAdvert) {
  const std::int64_t start = Saved().Cash;
  auto* lose = Open<UIDefeatLayer, UIDefeatLayerData>(4, 5);
  ASSERT_TRUE(lose);
  EXPECT_EQ(Shown(lose->RewardItem.Get()), "x" + std::to_string(GoldPerKill() * 5));
  EXPECT_EQ(sdk.events.front().first, "levelFail");
  Tap(lose->BtnBack.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIDefeatLayer>());
  EXPECT_EQ(Money(), start + GoldPerKill() * 5);
  // Reads the record without Saved(), which would save by itself; the claim must have written the
  // cash.
  EXPECT_EQ(StoredRecord().Cash, Money());

  lose = Open<UIDefeatLayer, UIDefeatLayerData>(4, 5);
  ASSERT_TRUE(lose);
  Tap(lose->BtnAd.Get());
  ASSERT_TRUE(sdk.rewardOk);
  sdk.rewardOk();
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIDefeatLayer>());
  // Counted from the start of the test: 5 kills from the plain claim plus 3 x 5 from the advert,
  // 20 kills in all.
  EXPECT_EQ(Money(), start + 4 * GoldPerKill() * 5);
  EXPECT_EQ(StoredRecord().Cash, Money());
  EXPECT_TRUE(boxAnims.seen.empty());
}

TEST_F(ResultScreensTest, AnEmptyRecordShowsTheRewardOfOneKill) {
  // The stage won is then 1, a normal stage, so no stage gold is added to the victory cash.
  Mgr().PlayerData().SetStage(2);
  auto* win = engine::UIManager::Open<UIVictoryLayer>();
  auto* lose = engine::UIManager::Open<UIDefeatLayer>();
  ASSERT_TRUE(win && lose);
  EXPECT_EQ(win->moneyNum, GoldPerKill());
  EXPECT_EQ(lose->moneyNum, GoldPerKill());
}

TEST_F(ResultScreensTest, TheResultAnimationOpensOnceThenIdles) {
  auto* win = Open<UIVictoryLayer, UIVictoryLayerData>(2, 1);
  ASSERT_TRUE(win && win->SkeletonAnimation);
  auto& state = win->SkeletonAnimation->AnimationState();
  EXPECT_EQ(state.GetCurrent(0)->animationName, "Start");
  // Set while the opening animation plays and empty again once the idle loop has taken over.
  EXPECT_TRUE(win->endEvent.has_value());
  StepReal(1.2f);
  ASSERT_TRUE(state.GetCurrent(0));
  EXPECT_EQ(state.GetCurrent(0)->animationName, "Idle");
  EXPECT_TRUE(state.GetCurrent(0)->loop);
  EXPECT_FALSE(win->endEvent.has_value());
  const auto sounds = SoundsPlayed();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "win"), sounds.end());
}

TEST_F(ResultScreensTest, AWonStageThatUnlocksASoldierAnnouncesTheFirstSuchRow) {
  // The first row in table order whose unlock stage is the one won.
  std::int32_t won = 0, expected = 0;
  // Stops at the first match because several soldiers may share an unlock stage and the screen
  // announces the first in table order. Rows with 0 are skipped.
  for (const auto& [id, row] : EntityData_SoldierCfgMgr::Instance().Dict())
    if (row.UlockStage > 0) {
      won = row.UlockStage;
      expected = row.ID;
      break;
    }
  ASSERT_GT(won, 0);
  auto* win = Open<UIVictoryLayer, UIVictoryLayerData>(won + 1, 3);
  ASSERT_TRUE(win);
  Tap(win->BtnBack.Get());
  auto* unlock = engine::UIManager::Get<UISoliderUnlock>();
  ASSERT_TRUE(unlock);
  EXPECT_EQ(unlock->layer(), engine::UILayer::PopUp);
  EXPECT_EQ(unlock->GetData<UISoliderUnlockData>()->soldierId, expected);
  // Closed here so that the last check can be true only if the second claim opened it again.
  engine::UIManager::ClosePanel(unlock);
  Step();

  // A stage that unlocks nobody announces nothing.
  win = Open<UIVictoryLayer, UIVictoryLayerData>(won + 2, 3);
  ASSERT_TRUE(win);
  Tap(win->BtnBack.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UISoliderUnlock>());
}

TEST_F(ResultScreensTest, ABoxFliesToTheSlotThenCallsBackAndCloses) {
  for (StageType type : {StageType::NormalBox, StageType::GoldBox}) {
    auto* box = engine::UIManager::Open<UIBoxAcquire>();
    ASSERT_TRUE(box);
    int called = 0;
    // The callback holds a reference to the local counter, so it has to run before this pass of
    // the loop ends.
    box->ShowBoxAnim(type, {10.f, 20.f}, {300.f, 600.f}, [&called] { ++called; });
    engine::GameObject* flying =
        type == StageType::GoldBox ? box->EffectHeroBox.Get() : box->EffectSoldierBox.Get();
    engine::GameObject* other =
        type == StageType::GoldBox ? box->EffectSoldierBox.Get() : box->EffectHeroBox.Get();
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_FALSE(other->activeSelf());
    // After 1.2 s the box is at its target but the callback is still to come; 0.4 s later it must
    // have run exactly once.
    StepReal(0.3f + 0.8f + 0.1f);
    EXPECT_NEAR(flying->transform()->localPosition().x, 300.f, 0.01f);
    EXPECT_EQ(called, 0);
    StepReal(0.4f);
    EXPECT_EQ(called, 1);
    Step();
    EXPECT_FALSE(engine::UIManager::IsOpen<UIBoxAcquire>());
  }
}

}  // namespace
}  // namespace game::test
