// A crash at any write of a player action leaves the stored record wholly before or wholly
// after the action, and every action writes once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "data/BagManager.h"
#include "data/BattlePassData.h"
#include "data/BoxSlotData.h"
#include "data/DailyPackData.h"
#include "data/DailyQuestData.h"
#include "data/FirstRechargeData.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopData.h"
#include "data/TavernData.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

constexpr std::int64_t kDay = 86400;
// 2026-12-02 12:00:00 UTC, inside the first shipped battle pass season.
constexpr std::int64_t kInSeason = 1796212800;

// Runs each action whole once, to learn the record before and after it and the number of writes,
// then again for each write with the store stopped there. The runs can be compared because Begin
// gives them the same clock, random seeds and empty store; an action that depended on something
// else would give records that match neither.
class ActionCrashTest : public DataTest {
 protected:
  // setup may be null, action may not. Both run again for each replay, so what they need to
  // remember goes into the fixture passed to them.
  struct Case {
    const char* name;
    std::function<void(ActionCrashTest&)> setup;
    std::function<void(ActionCrashTest&)> action;
  };
  struct Outcome {
    std::string before, after;
    std::uint64_t writes = 0;
  };

  static engine::KeyValueStore& Store() { return engine::PlayerPrefs::Store(); }

  // A new game on an empty store, past its first daily reset, brought to the case's start.
  void Begin(const Case& c) {
    Fresh();
    // Closed before its directory is removed, so that the Open below starts from an empty store.
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.string()));
    // Assigned in place, so the fakes lose what an earlier run left in them, such as an advert
    // callback, while the registered addresses stay the same.
    sdk = FakeSdk{};
    screens = FakeScreens{};
    ISdkFacade::Register(&sdk);
    IBoardService::Register(&screens);
    IDrawService::Register(&screens);
    // Some cases move the clock, so it goes back before the daily reset is asked for.
    now_ = kNoon;
    engine::Random::Seed(7);
    // Takes the day's reset now, so that its changes do not count as part of the action.
    UIHelp::IsNextDay();
    if (c.setup) c.setup(*this);
    // Seeded again so that the action's draws do not depend on how many numbers the reset and
    // setup used.
    engine::Random::Seed(11);
  }

  Outcome RunClean(const Case& c) {
    Outcome out;
    Begin(c);
    out.before = Stored();
    // The setup may write too, so the action's share is the difference of two counts.
    const std::uint64_t from = Store().WriteCount();
    c.action(*this);
    out.writes = Store().WriteCount() - from;
    out.after = Stored();
    return out;
  }

  // The stored record found by the next run after a crash that let `writes` writes through.
  std::string RunCrashing(const Case& c, std::uint64_t writes) {
    Begin(c);
    // Armed after Begin, so the setup's writes do not use up the allowance. With writes = 0 the
    // action's first write is the one that stops.
    Store().InjectFault(writes, engine::KeyValueStore::Fault::Stop);
    c.action(*this);
    Restart();
    return Stored();
  }

  void CheckAtomic(const Case& c) {
    SCOPED_TRACE(c.name);
    const Outcome clean = RunClean(c);
    // With equal records the crash check below would prove nothing about atomicity.
    ASSERT_TRUE(clean.before != clean.after) << "the action changes nothing";
    EXPECT_EQ(clean.writes, 1u);
    // n writes get through before the stop, so n = 0 loses the first one. n equal to clean.writes
    // is left out, because that run would be the clean one.
    for (std::uint64_t n = 0; n < clean.writes; ++n) {
      const std::string found = RunCrashing(c, n);
      EXPECT_TRUE(found == clean.before || found == clean.after)
          << "a crash after write " << n << " leaves a record between the two";
    }
    // The next run reads what it finds.
    EXPECT_EQ(Mgr().saveData, StoredRecord());
  }

  // The first running quest of the day, completed.
  static std::int32_t CompleteAQuest() {
    auto& quests = Mgr().DailyQuestData();
    for (auto& [id, q] : quests.questitemdata)
      if (q.state == 0) {
        // Progress goes in by quest type, and MaxPassCount of it completes the quest in one step.
        quests.UpdateState(q.type, q.MaxPassCount);
        return id;
      }
    ADD_FAILURE() << "no running quest";
    return 0;
  }

  FakeScreens screens;

 public:
  // Public because the case lambdas are written inside a class derived from this one, and C++ does
  // not let them reach protected members through an ActionCrashTest&.
  FakeSdk sdk;
  // Carries the quest's id from a case's setup to its action.
  std::int32_t quest = 0;
  void SetNow(std::int64_t t) { now_ = t; }
  std::int64_t Now() const { return now_; }
};

TEST_F(ActionCrashTest, EveryActionIsWhollyBeforeOrAfterACrashAtAnyWrite) {
  const std::vector<Case> cases = {
      {"quest reward", [](ActionCrashTest& t) { t.quest = CompleteAQuest(); },
       [](ActionCrashTest& t) { Mgr().DailyQuestData().GetRewardById(t.quest); }},
      {"quest chest of two items",
       [](ActionCrashTest&) {
         for (int i = 0; i < 2; ++i) Mgr().DailyQuestData().GetRewardById(CompleteAQuest());
       },
       [](ActionCrashTest&) { Mgr().DailyQuestData().GetQuestTreasureAward(30); }},
      {"advert pack of two items, with the advert's quest",
       [](ActionCrashTest&) { Mgr().DailyPackData().WatchAdForPack(5003); },
       [](ActionCrashTest& t) { t.sdk.rewardOk(); }},
      {"pack bought with real money", nullptr,
       [](ActionCrashTest&) { Mgr().DailyPackData().UpdateRewardStateById(5001); }},
      {"battle pass reward",
       [](ActionCrashTest& t) {
         t.SetNow(kInSeason);
         UIHelp::AddItemPass(100);
       },
       [](ActionCrashTest&) { Mgr().BattlePassData().ReceiveAward(1, 1); }},
      {"shop purchase in gems", [](ActionCrashTest&) { UIHelp::AddGem(200); },
       [](ActionCrashTest&) { Mgr().ShopData().BuySuccess(3001); }},
      {"soldier box of six soldiers", nullptr,
       [](ActionCrashTest&) { Mgr().ItemListData().AddItemNum(540001, 2); }},
      {"hero box of two heroes", nullptr,
       [](ActionCrashTest&) { Mgr().ItemListData().AddItemNum(530001, 2); }},
      {"daily reset",
       [](ActionCrashTest&) { Mgr().DailyQuestData().GetRewardById(CompleteAQuest()); },
       [](ActionCrashTest& t) {
         t.SetNow(t.Now() + kDay);
         UIHelp::IsNextDay();
       }},
      {"first purchase", nullptr,
       [](ActionCrashTest&) { Mgr().FirstRechargeData().UpdateState(1, true); }},
      {"first-purchase hero arriving",
       [](ActionCrashTest&) { Mgr().FirstRechargeData().UpdateState(1, true); },
       [](ActionCrashTest&) { Mgr().FirstRechargeData().GrantPendingHero(); }},
      // The screens' actions, made of the data operations they use, each in one scope.
      {"cash recruit", [](ActionCrashTest&) { UIHelp::AddMoney(5000); },
       [](ActionCrashTest&) {
         // Gathers the saves of the calls below into one at the end of the lambda. Without it,
         // calls that save would write on their own, and a crash could fall between paying and
         // getting the soldier.
         GameDataMgr::SaveScope recruit;
         const auto* row = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(0);
         ASSERT_NE(row, nullptr);
         auto& player = Mgr().PlayerData();
         // Read before the count rises, since the growing price depends on that count.
         const std::int32_t price = BagManager::Instance().CostMoney(row);
         player.SetBuyCardCount(player.BuyCardCount() + 1);
         UIHelp::CostMoney(price, "recruit");
         Mgr().GetASoldierById(BagManager::Instance().GetCardId(*row), row->SoldierLevel);
         Mgr().DailyQuestData().UpdateState(QuestType::GetSoldier, 1);
       }},
      {"tavern draw", nullptr,
       [](ActionCrashTest&) {
         GameDataMgr::SaveScope draw;
         auto& tavern = Mgr().TavernData();
         tavern.SetHeroPoolFirst(false);
         tavern.SetTavernExp(tavern.TavernExp() + 100);
         tavern.SetDefaultGuarantee(tavern.DefaultGuarantee() + 1);
         tavern.AddGuarantee10Num(true);
         Mgr().AddHeroData({10001, SoldierType::Soldier, 1, 0, 0, false});
         tavern.SetPlayerExp(Mgr().ItemListData().AddPlayerExp(0, 10001, 0));
         Mgr().DailyQuestData().UpdateState(QuestType::PubGemsCard, 1);
       }},
      {"tavern energy chest",
       [](ActionCrashTest&) {
         Mgr().TavernData().SetTavernExp(60);
         // Saves the experience now, so that it belongs to the record before the action.
         Mgr().TavernData().SaveData();
       },
       [](ActionCrashTest&) {
         GameDataMgr::SaveScope chest;
         ASSERT_TRUE(Mgr().TavernData().AddOpenBox(0));
         Mgr().ItemListData().AddItemNum(200001, 50);  // chest 0's "200001:50"
       }},
      {"stage chest opened", [](ActionCrashTest&) { UIHelp::AddSoldierBox(1); },
       [](ActionCrashTest&) {
         GameDataMgr::SaveScope open;
         ASSERT_TRUE(Mgr().BoxSlotData().DeductTroopNum(1));
         Mgr().ItemListData().AddItemNum(540001, 1);
         Mgr().DailyQuestData().UpdateState(QuestType::OpenSoldierTreasure, 1);
       }},
  };
  for (const auto& c : cases) CheckAtomic(c);
}

TEST_F(ActionCrashTest, ScopesNestAndWriteOnlyWhenAsked) {
  // Brings up the game data first, so that writes made while it starts are not counted.
  Mgr();
  const std::uint64_t from = Store().WriteCount();
  {
    GameDataMgr::SaveScope outer;
    UIHelp::AddMoney(10);
    {
      GameDataMgr::SaveScope inner;
      UIHelp::AddGem(5);
    }
    EXPECT_EQ(Store().WriteCount(), from);  // the inner end does not write
  }
  // One write carries both the money and the gems.
  EXPECT_EQ(Store().WriteCount(), from + 1);
  EXPECT_EQ(StoredRecord().Gem, 5);
  {
    GameDataMgr::SaveScope nothing;
    UIHelp::CostGem(1000, "refused");  // a refused spend changes and writes nothing
  }
  EXPECT_EQ(Store().WriteCount(), from + 1);
  UIHelp::AddGem(1);  // outside a scope: written at once
  EXPECT_EQ(Store().WriteCount(), from + 2);
}

}  // namespace
}  // namespace game::test
