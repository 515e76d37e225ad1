/*
 * Checks the helpers shared by the game's screens: grants and costs, weighted picks, the daily
 * reset, adverts, purchases, toasts and small UI utilities. Most tests drive UIHelp directly and
 * read the result from the real data managers or from the stored record. Adverts and payments go
 * through a fake SDK whose callbacks the test runs by hand, so an answer can come late, twice or
 * not at all. Time has two sources: now_ sets the calendar clock for the daily reset, and
 * PlayerLoop::Step moves the frames that toasts and the advert time-out depend on.
 */
#include <gtest/gtest.h>

#include "config/ConstValue.h"
#include "data/BoxSlotData.h"
#include "data/DailyPackData.h"
#include "data/DailyQuestData.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "foundation/ListenerType.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

using RW = UIHelp::RewardWeight;

class UIHelpTest : public DataTest {
 protected:
  ItemListData& Items() { return Mgr().ItemListData(); }
};

// An amount of zero or less must leave no trace: no notice and no change in the stored text.
TEST_F(UIHelpTest, GrantsIgnoreZeroAndNegativeAmounts) {
  EventRecorder events;
  events.OnListener({ListenerType::OnRefreshMoneyText, ListenerType::OnRefreshGemText,
                     ListenerType::OnTopLayerExpChangeEff});
  // The comma operator calls Mgr() before Stored(), so anything the first access to the manager
  // stores is already part of the text compared later.
  const std::string before = (Mgr(), Stored());
  UIHelp::AddMoney(0);
  UIHelp::AddMoney(-20);
  UIHelp::AddGem(-1);
  UIHelp::AddHonor(0);
  UIHelp::AddItemPass(-3);
  UIHelp::AddHeroBox(0);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(Stored(), before);
  UIHelp::AddMoney(20);
  // With false the 4 honor are added, but none of the notices recorded here is raised.
  UIHelp::AddHonor(4, false);
  EXPECT_EQ(Items().GetMoneyNum(), 1520);
  EXPECT_EQ(Items().GetHonorNum(), 4);
  EXPECT_EQ(events.Names(), std::vector<std::string>{"OnRefreshMoneyText"});
}

// A cost is all or nothing: 399 gems against 400 answer false and stay untouched. The listener
// hears of refusals as well as successes, so the answers list holds one entry for each call that
// passed it.
TEST_F(UIHelpTest, CostsSpendOnlyWhatIsCovered) {
  Items().AddItemNum(ConstValue::ITEM_GEM, 399, true, false);
  std::vector<bool> answers;
  auto listener = [&](bool ok) { answers.push_back(ok); };
  UIHelp::CostGem(400, "test", listener);
  EXPECT_EQ(Items().GetGemNum(), 399);
  UIHelp::AddGem(1);
  UIHelp::CostGem(400, "test", listener);
  EXPECT_EQ(Items().GetGemNum(), 0);
  UIHelp::AddGem(400);
  UIHelp::CostGem(400, "test");  // without a listener it spends too
  EXPECT_EQ(Items().GetGemNum(), 0);
  UIHelp::CostMoney(-50, "test", listener);  // a negative cost never adds
  EXPECT_EQ(Items().GetMoneyNum(), 1500);
  UIHelp::CostMoney(1500, "test", listener);
  // No honor was granted in this test, so even a cost of 1 is refused.
  UIHelp::CostHonor(1, "test", listener);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(StoredRecord().Cash, 0);
}

// The pick is the first entry whose running sum is above r. The sums here are 1, 1 and 4, so r = 1
// passes over the zero-weight entry and lands on index 2, while r = 4 is above nothing and gives
// -1.
TEST_F(UIHelpTest, WeightedPickWalksTheRunningSum) {
  const std::vector<RW> w = {{11, 1.f, 0, 0}, {12, 0.f, 0, 0}, {13, 3.f, 0, 0}};
  for (auto [r, index] : {std::pair{0.f, 0}, {0.99f, 0}, {1.f, 2}, {3.99f, 2}, {4.f, -1}})
    EXPECT_EQ(UIHelp::PickIndex(w, r), index) << r;
  EXPECT_EQ(UIHelp::PickIndex({}, 0.f), -1);
  EXPECT_EQ(UIHelp::PickIndex({{1, 0.f, 0, 0}}, 0.f), -1);
  // The drawn forms: defValue / the first entry when nothing is hit.
  EXPECT_EQ(UIHelp::RandomIndex(-7, {}), -7);
  EXPECT_EQ(UIHelp::RandomIndex(-7, {{5, 0.f, 0, 0}}), -7);
  EXPECT_EQ(UIHelp::RandomIndex({{5, 0.f, 2, 3}, {6, 0.f, 0, 0}}), (RW{5, 0.f, 2, 3}));
  int thirds = 0;
  // Weight 3 out of 4 should hit about 300 times in 400 draws. The standard deviation is below 9,
  // so the bounds of 50 either way leave ample room for chance.
  for (int i = 0; i < 400; ++i) thirds += UIHelp::RandomIndex(-1, w) == 13;
  EXPECT_GT(thirds, 250);
  EXPECT_LT(thirds, 350);
}

// The reset follows the calendar and not the time passed: the last check comes 86395 seconds after
// the first reset, less than a day, and still resets because midnight has come.
TEST_F(UIHelpTest, DailyResetComesAtEachUtcMidnight) {
  constexpr std::int64_t kMidnight = 1773187200;  // 2026-03-11 00:00:00 UTC
  // Before the first check of a run, the saved leave time tells which day was last seen.
  Mgr().saveData.Offline_Stamp = kMidnight - 60;  // left at 23:59:00
  Mgr().DailyQuestData().activeCount = 40;
  now_ = kMidnight + 5;
  EXPECT_TRUE(UIHelp::IsNextDay());
  EXPECT_EQ(UIHelp::UpdateTime, kMidnight + 5);
  EXPECT_EQ(Mgr().DailyQuestData().activeCount, 0);
  now_ = kMidnight + 65;
  EXPECT_FALSE(UIHelp::IsNextDay());
  now_ = kMidnight + 86399;
  EXPECT_FALSE(UIHelp::IsNextDay());
  now_ = kMidnight + 86400;
  EXPECT_TRUE(UIHelp::IsNextDay());
}

TEST_F(UIHelpTest, DailyResetIsStoredWithItsTimeAndResetsThePacks) {
  constexpr std::int64_t kMidnight = 1773187200;  // 2026-03-11 00:00:00 UTC
  Mgr().saveData.Offline_Stamp = kMidnight - 60;
  Mgr().DailyPackData().UpdateRewardStateById(5001);  // taken yesterday
  now_ = kMidnight + 5;
  // Counted after the claim, so only the writes of the reset itself are compared; the new time and
  // the cleared packs must share one write.
  const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
  ASSERT_TRUE(UIHelp::IsNextDay());
  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes + 1);
  const SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Offline_Stamp, kMidnight + 5);
  for (const auto& [id, pack] : stored.Daily_Supply) EXPECT_EQ(pack.Claim1, 0) << id;
  const auto quests = stored.Daily_Quest_List;

  // A crash: no leave handler ran. The next run on the same day does not reset again.
  Restart();
  // UpdateTime is static and does not belong to the managers, so UIHelp is reset as well. The
  // check must then rely on the stored time.
  UIHelp::ResetForTests();
  now_ = kMidnight + 3600;
  // Claimed again on purpose: a second reset would set the state back to 0.
  Mgr().DailyPackData().UpdateRewardStateById(5001);
  EXPECT_FALSE(UIHelp::IsNextDay());
  EXPECT_EQ(Mgr().DailyPackData().dailyitem.find(5001)->state, 1);
  EXPECT_EQ(StoredRecord().Daily_Quest_List, quests);
}

TEST_F(UIHelpTest, DailyResetNearTheEndOfThe32BitClock) {
  // Left on 2038-01-18; the next midnight lies past the 32-bit range. Worked out in 32 bits
  // it would wrap negative and reset at every check.
  Mgr().saveData.Offline_Stamp = 2147480000;
  now_ = 2147480100;
  EXPECT_FALSE(UIHelp::IsNextDay());
  EXPECT_FALSE(UIHelp::IsNextDay());
}

// A new save has 0 as its leave time, which lies days before now_, so the first check resets; the
// second finds the time just set.
TEST_F(UIHelpTest, ANewGameResetsAtItsFirstCheck) {
  ASSERT_EQ(Mgr().GetLastOfflineStamp(), 0);
  EXPECT_TRUE(UIHelp::IsNextDay());
  EXPECT_FALSE(UIHelp::IsNextDay());
}

// A request made while another is pending is answered false at once and never reaches the SDK. The
// first answer settles a request, and later callbacks for it neither call the listener nor send an
// event.
TEST_F(UIHelpTest, RewardedAdvertsOneAtATime) {
  FakeSdk sdk;
  ISdkFacade::Register(&sdk);
  std::vector<bool> answers;
  UIHelp::WatchVideo("victoryUI", [&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(UIHelp::IsVideoPending());
  UIHelp::WatchVideo("TroopBox", [&](bool ok) { answers.push_back(ok); });  // refused
  EXPECT_EQ(sdk.rewardRequests, 1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  sdk.rewardOk();
  sdk.rewardOk();  // a second answer runs nothing
  sdk.rewardFail();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(sdk.EventNames(), (std::vector<std::string>{"watch_video", "watch_video_success"}));
  EXPECT_EQ(sdk.events[1].second, (ISdkFacade::EventParams{{"type", "victoryUI"}, {"level", "1"}}));

  UIHelp::WatchVideo("CapoBox", [&](bool ok) { answers.push_back(ok); });
  sdk.rewardFail();
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(sdk.EventNames().back(), "rewardAd_not_fill");
  EXPECT_FALSE(UIHelp::IsVideoPending());

  // Without a facade no advert can be shown.
  ISdkFacade::Register(nullptr);
  UIHelp::WatchVideo("DailyPack", [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers.back(), false);
}

// A request that is given up gets no answer, not even false, so neither first nor second appears
// in the list. Callbacks belong to their own request: a late one cannot settle the request that
// followed it.
TEST_F(UIHelpTest, AnUnansweredAdvertIsGivenUpAfterItsTimeOutOrOnReturn) {
  FakeSdk sdk;
  ISdkFacade::Register(&sdk);
  std::vector<std::string> answers;
  auto listen = [&](const char* name) {
    return [&answers, name](bool ok) { answers.push_back(std::string(name) + (ok ? "+" : "-")); };
  };
  UIHelp::WatchVideo("victoryUI", listen("first"));
  // Copied now, because the next request replaces the callback held by the fake SDK.
  auto firstOk = sdk.rewardOk;
  for (int i = 0; i < 59; ++i) engine::PlayerLoop::Step(1.f);
  UIHelp::WatchVideo("TroopBox", listen("early"));  // within the time-out: refused
  EXPECT_EQ(sdk.rewardRequests, 1);
  engine::PlayerLoop::Step(1.f);
  UIHelp::WatchVideo("CapoBox", listen("second"));  // 60 s on: allowed
  EXPECT_EQ(sdk.rewardRequests, 2);
  firstOk();  // the late answer of the first request
  EXPECT_EQ(answers, std::vector<std::string>{"early-"});
  EXPECT_TRUE(UIHelp::IsVideoPending());

  // Back in the game without an answer: the request is given up at once.
  engine::Application::RaiseFocusChanged(false);
  engine::Application::RaiseFocusChanged(true);
  EXPECT_FALSE(UIHelp::IsVideoPending());
  auto secondOk = sdk.rewardOk;
  UIHelp::WatchVideo("DailyPack", listen("third"));
  EXPECT_EQ(sdk.rewardRequests, 3);
  secondOk();
  sdk.rewardOk();
  EXPECT_EQ(answers, (std::vector<std::string>{"early-", "third+"}));
}

// The listener's gems and the quest progress must land in one write, so that storage never holds
// one without the other. A failed advert leaves the quest as it was and shows a toast.
TEST_F(UIHelpTest, AWatchedAdvertCountsForItsQuestAndAFailedOneSaysSo) {
  FakeSdk sdk;
  ISdkFacade::Register(&sdk);
  auto& quests = Mgr().DailyQuestData();
  QuestItemData advert;
  advert.id = 108;
  advert.type = QuestType::Advertising;
  advert.MaxPassCount = 2;
  quests.questitemdata.Set(108, advert);
  // A reset during the test would clear the quest progress and add a write of its own.
  Mgr().saveData.Offline_Stamp = now_;  // no daily reset due
  UIHelp::WatchVideo("victoryUI", [](bool ok) {
    EXPECT_TRUE(ok);
    UIHelp::AddGem(5);
  });
  const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
  sdk.rewardOk();
  EXPECT_EQ(quests.questitemdata.find(108)->passCount, 1);
  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes + 1);  // reward and quest
  EXPECT_EQ(StoredRecord().Daily_Quest_List.find(108)->Cnt, 1);
  EXPECT_EQ(StoredRecord().Gem, 5);

  UIHelp::WatchVideo("victoryUI", [](bool ok) { EXPECT_FALSE(ok); });
  sdk.rewardFail();
  EXPECT_EQ(quests.questitemdata.find(108)->passCount, 1);
  auto* text = engine::GameObject::Find("UIRoot/ToastNode/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "No ad available now.");
}

TEST_F(UIHelpTest, PurchasesForwardTheAnswer) {
  FakeSdk sdk;
  ISdkFacade::Register(&sdk);
  std::string ok, err;
  UIHelp::PayForProduct(
      "4001", "9.99", "pass", [&](const std::string& a) { ok = a; },
      [&](const std::string& e) { err = e; });
  EXPECT_EQ(sdk.payArgs, (std::vector<std::string>{"4001", "9.99", "pass"}));
  sdk.payOk("sku=4001");
  EXPECT_EQ(ok, "sku=4001");
  // The success callback is left empty, since only the failure path runs here.
  UIHelp::PayForProduct("1", "1", "x", {}, [&](const std::string& e) { err = e; });
  sdk.payFail("cancelled");
  EXPECT_EQ(err, "cancelled");
  // The row form looks the product up.
  const auto* row = EntityData_IAPCfgMgr::Instance().GetDataByID(4001);
  ASSERT_NE(row, nullptr);
  UIHelp::PayForProduct(4001);
  EXPECT_EQ(sdk.payArgs[0], "4001");
  EXPECT_EQ(sdk.payArgs[2], row->Name);
  sdk.payArgs.clear();
  // An unknown product id ends before the SDK is called.
  UIHelp::PayForProduct(-12345);
  EXPECT_TRUE(sdk.payArgs.empty());
  ISdkFacade::Register(nullptr);
  err.clear();
  // Without a facade the caller still gets an error text, so a screen waiting for the answer is
  // not left hanging.
  UIHelp::PayForProduct("1", "1", "x", {}, [&](const std::string& e) { err = e; });
  EXPECT_FALSE(err.empty());
}

// The slot is redrawn once per grant and not once per chest: a grant of 2 and a grant of 1 make
// two refreshes, and the negative grant makes none.
TEST_F(UIHelpTest, ChestGrantsRedrawTheSlotAndOpenTheGuide) {
  FakeScreens screens;
  IBoardService::Register(&screens);
  IDrawService::Register(&screens);
  UIHelp::AddHeroBox(2);
  UIHelp::AddSoldierBox(1);
  UIHelp::AddSoldierBox(-1);
  EXPECT_EQ(screens.boxSlotRefreshes, 2);
  EXPECT_EQ(screens.guideHome, 2);
  EXPECT_EQ(Mgr().BoxSlotData().heroStageBox.Cnt, 2);
}

// Setting a handler replaces whatever the button had, including a listener added directly. One
// click therefore gives 10 and not 11, and a null button is ignored.
TEST_F(UIHelpTest, ButtonsKeepOneHandler) {
  auto* go = engine::GameObject::Create("Btn");
  auto* btn = go->AddComponent<engine::Button>();
  int first = 0, second = 0;
  btn->onClick.AddListener([&] { ++first; });
  UIHelp::OnBtnClick(
      btn, [&] { ++second; }, false);
  UIHelp::OnBtnClick(
      btn, [&] { second += 10; }, true);
  btn->onClick.Invoke();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 10);
  UIHelp::OnBtnClick(nullptr, [] {});
}

// The second toast starts 1.0 s after the first and runs beside it, so each keeps its own 2.6 s.
TEST_F(UIHelpTest, ToastsFadeInShowAndGo) {
  UIHelp::Toast("first");
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(0.1f);
  UIHelp::Toast("second");
  // Each toast has a canvas of its own with the same object name, so counting those canvases
  // counts the toasts alive.
  auto toasts = [] {
    int n = 0;
    engine::UIManager::Root()->ForEachInChildren<engine::Canvas>(
        [&](engine::Canvas& c) { n += c.gameObject()->name() == "ToastNode"; });
    return n;
  };
  EXPECT_EQ(toasts(), 2);
  auto* text = engine::GameObject::Find("UIRoot/ToastNode/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "first");
  EXPECT_EQ(text->GetComponent<engine::Text>()->fontSize, 40);
  // Fade in 0.2 s, show 2 s, fade out 0.2 s, wait 0.2 s: 2.6 s in all.
  for (int i = 0; i < 14; ++i) engine::PlayerLoop::Step(0.1f);  // 2.4 s after the first
  EXPECT_EQ(toasts(), 2);
  // 2.7 s after the first toast, which has ended; the second is 1.7 s old.
  for (int i = 0; i < 3; ++i) engine::PlayerLoop::Step(0.1f);
  EXPECT_EQ(toasts(), 1);
  // 3.7 s in all, just past the second toast's end at 3.6 s.
  for (int i = 0; i < 10; ++i) engine::PlayerLoop::Step(0.1f);
  EXPECT_EQ(toasts(), 0);
}

// The Image gives the panel something for the pointer check to hit. A frame is stepped after each
// move before the check is made, and 500 pixels away from the centre lies outside the 200-wide
// panel.
TEST_F(UIHelpTest, PointerOverTheUiIsSeen) {
  engine::RectTransform* panel = engine::UI::CreateElement(
      "Panel", engine::UIManager::LayerRoot(engine::UILayer::Common), {0.f, 0.f}, {200.f, 200.f});
  panel->gameObject()->AddComponent<engine::Image>();
  engine::PlayerLoop::Step(0.1f);
  const engine::Vector2 centre = engine::UI::ScreenCenter(panel);
  engine::InputDriver::Move(centre.x, centre.y);
  engine::PlayerLoop::Step(0.1f);
  EXPECT_TRUE(UIHelp::CheckGuiRaycastObjects());
  engine::InputDriver::Move(centre.x + 500.f, centre.y + 500.f);
  engine::PlayerLoop::Step(0.1f);
  EXPECT_FALSE(UIHelp::CheckGuiRaycastObjects());
}

// Of the two jumps only Arena raises a tab change, with value 5.
TEST_F(UIHelpTest, NamesJumpsAndTimes) {
  EXPECT_EQ(UIHelp::GetItemNameById(-1), "");
  EventRecorder events;
  events.OnListener({ListenerType::OnChangeMainTab});
  UIHelp::JumpUI(UIHelp::JumpDes::Arena);
  UIHelp::JumpUI(UIHelp::JumpDes::Main);
  ASSERT_EQ(events.seen.size(), 1u);
  EXPECT_EQ(events.seen[0].value, 5);

  const std::tm t = UIHelp::ConvertIntDatetime(kNoon);
  EXPECT_EQ(UIHelp::ConvertDateTimeInt(t), kNoon);
  // The arguments are days ahead and the hour, so this is the next local midnight.
  const std::tm tomorrow = UIHelp::SetNewDateTime(1, 0);
  EXPECT_EQ(tomorrow.tm_hour, 0);
  EXPECT_EQ(tomorrow.tm_min, 0);
  const std::int64_t start = UIHelp::ConvertDateTimeInt(tomorrow);
  EXPECT_GT(start, kNoon);
  // The extra hour allows for a local day of 25 hours when daylight saving time ends.
  EXPECT_LE(start, kNoon + 86400 + 3600);
}

}  // namespace
}  // namespace game::test
