// The saved record at the size the shipped content gives it: one whole-record save (serialise
// and commit to the durable store file), the JSON round trip, and the number of store writes
// that each player action makes through the data manager.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ShippedConfig.h"
#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "data/BattlePassData.h"
#include "data/DailyPackData.h"
#include "data/DailyQuestData.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/SaveData.h"
#include "data/ShopData.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/Singleton.h"
#include "foundation/TimeTool.h"

namespace {

namespace fs = std::filesystem;

// The result is kept for the whole process: the benchmarks here share one load, and a failed load
// is not tried again.
bool LoadShippedConfig() {
  static const bool loaded = bench::LoadShippedConfig();
  return loaded;
}

// Builds the path without creating the folder. The process id keeps two runs at the same time from
// deleting each other's store.
fs::path TempDir(const char* what) {
  return fs::temp_directory_path() /
         (std::string("convoy_bench_") + what + "_" + std::to_string(::getpid()));
}

// A record as large as the shipped tables let it grow: six full trucks with heroes, every hero
// in the bag, 200 soldier cards, every item, shop row, daily pack and quest, and the longest
// battle pass season with every reward taken.
game::SaveData ShippedSizeRecord() {
  game::SaveData s;
  // Six trucks of six places make 36. The id and the third field cycle together: k = 0 gives 1001
  // and 1, k = 13 gives 1004 and 4.
  for (int k = 0; k < 36; ++k)
    s.Member_Car_Soldier[static_cast<std::size_t>(k)] = {
        1001 + k % 10, game::SoldierType::Soldier, 1 + k % 10, 0, 0, true};
  for (int t = 0; t < 6; ++t)
    s.Member_Car_Hero[static_cast<std::size_t>(t)] = {
        10001 + t, game::SoldierType::Soldier, 30, 4, 12, true};
  for (int i = 0; i < 200; ++i)
    s.Soldier_Bag.push_back({1001 + i % 10, game::SoldierType::Soldier, 1 + i % 8, 0, 0, true});
  for (const auto& [id, row] : game::EntityData_HeroCfgMgr::Instance().Dict()) {
    s.Hero_Bag.push_back({id, game::SoldierType::Soldier, 30, 4, 12, true});
    s.Unlock_Heroes_New.push_back(id);
  }
  for (const auto& [id, row] : game::EntityData_SoldierCfgMgr::Instance().Dict())
    s.Unlock_Soldiers.push_back(id);
  for (const auto& [id, row] : game::EntityData_ItemCfgMgr::Instance().Dict())
    s.Item_List.Set(id, {id, 1000000000LL + id});
  for (const auto& [id, row] : game::EntityData_ShopCfgMgr::Instance().Dict())
    s.IAP_Item_Purchased.push_back({id, 3});
  for (const auto& [id, row] : game::EntityData_DailyApplyCfgMgr::Instance().Dict())
    s.Daily_Supply.Set(id, {1, 0});
  for (const auto& [id, row] : game::EntityData_DailyQuestCfgMgr::Instance().Dict())
    s.Daily_Quest_List.Set(id, {id, 1, row.QuestTimes});
  // Counts the level rows of each season and takes the largest count. With seasons of 30 and 50
  // rows, longest is 50 and rewards are set for levels 1 to 50.
  std::map<std::int32_t, int> levels;
  for (const auto& [id, row] : game::EntityData_BattlePassLevelCfgMgr::Instance().Dict())
    ++levels[row.Season];
  int longest = 0;
  for (const auto& [season, n] : levels) longest = std::max(longest, n);
  for (int level = 1; level <= longest; ++level) s.KorvaPass_Reward.Set(level, {2, 2});
  for (int i = 0; i < 5; ++i) s.DrawHero_Box.push_back(i);
  for (int i = 1; i <= 30; ++i) s.Player_Level_Reward.push_back(i);
  return s;
}

void BM_SaveDataJsonRoundTrip(benchmark::State& state) {
  if (!LoadShippedConfig()) return state.SkipWithError("Config/Config.data does not load");
  const game::SaveData record = ShippedSizeRecord();
  for (auto _ : state) {
    // The text is built anew in each pass, so writing and parsing are both timed.
    std::string text = record.ToJson();
    auto back = game::SaveData::FromJson(text);
    benchmark::DoNotOptimize(back);
  }
  // The text size counts once per pass, although it is both written and read.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(record.ToJson().size()));
}
BENCHMARK(BM_SaveDataJsonRoundTrip)->Unit(benchmark::kMicrosecond);

// One whole-record save as the data manager makes it: serialise, then commit to the file.
void BM_WholeRecordSave(benchmark::State& state) {
  if (!LoadShippedConfig()) return state.SkipWithError("Config/Config.data does not load");
  const fs::path dir = TempDir("save");
  engine::KeyValueStore store;
  if (!store.Open(dir.string())) return state.SkipWithError("the store file cannot be opened");
  const game::SaveData record = ShippedSizeRecord();
  // ToJson stands inside the loop on purpose: serialising is part of the cost of a save.
  for (auto _ : state) store.SetString(game::GameDataMgr::kSaveKey, record.ToJson());
  state.counters["record_bytes"] = static_cast<double>(record.ToJson().size());
  // The store is closed before its folder is removed, so that no open file is left behind in it.
  store.Close();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_WholeRecordSave)->Unit(benchmark::kMillisecond);

// Store writes per player action, through the real data manager on a temporary store.
struct Action {
  const char* name;
  std::function<void()> setup;
  std::function<void()> act;
};

game::GameDataMgr& Mgr() { return game::GameDataMgr::Instance(); }

// Finishes the first quest still in state 0 by reporting its full MaxPassCount for its type, and
// returns its id so that the caller can claim it. Returns 0 when no such quest is left.
std::int32_t CompleteAQuest() {
  auto& quests = Mgr().DailyQuestData();
  for (auto& [id, q] : quests.questitemdata)
    if (q.state == 0) {
      quests.UpdateState(q.type, q.MaxPassCount);
      return id;
    }
  return 0;
}

const std::vector<Action>& Actions() {
  // Being static, this can be used by the lambdas without a capture: the setup of quest_reward
  // stores the id here and its act claims it.
  static std::int32_t quest = 0;
  static const std::vector<Action> actions = {
      {"quest_reward", [] { quest = CompleteAQuest(); },
       [] { Mgr().DailyQuestData().GetRewardById(quest); }},
      {"quest_chest",
       [] {
         // Two quests are completed and claimed in the setup, so the writes of those claims do not
         // count towards the chest.
         for (int i = 0; i < 2; ++i) Mgr().DailyQuestData().GetRewardById(CompleteAQuest());
       },
       [] { Mgr().DailyQuestData().GetQuestTreasureAward(30); }},
      {"advert_pack", nullptr, [] { Mgr().DailyPackData().GetRewardById(5003); }},
      {"bought_pack", nullptr, [] { Mgr().DailyPackData().UpdateRewardStateById(5001); }},
      {"pass_reward", [] { game::UIHelp::AddItemPass(100); },
       [] { Mgr().BattlePassData().ReceiveAward(1, 1); }},
      {"shop_purchase", [] { game::UIHelp::AddGem(200); },
       [] { Mgr().ShopData().BuySuccess(3001); }},
      {"soldier_box_of_6", nullptr, [] { Mgr().ItemListData().AddItemNum(540001, 2); }},
      {"hero_box_of_2", nullptr, [] { Mgr().ItemListData().AddItemNum(530001, 2); }},
      {"first_purchase", nullptr, [] { Mgr().FirstRechargeData().UpdateState(1, true); }},
      {"daily_reset",
       [] {
         // Moves the stamp back by 86400 seconds, one day, so that the act finds a day change to
         // handle.
         Mgr().saveData.Offline_Stamp -= 86400;
         game::UIHelp::UpdateTime = 0;
       },
       [] { game::UIHelp::IsNextDay(); }},
  };
  return actions;
}

void BM_WritesPerAction(benchmark::State& state) {
  if (!LoadShippedConfig()) return state.SkipWithError("Config/Config.data does not load");
  const Action& action = Actions()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(action.name);
  engine::Log::SetLevel(engine::LogLevel::Error);
  // Inside the first battle pass season, at noon UTC.
  game::TimeTool::SetClock([] { return 1796212800.0; });
  const fs::path dir = TempDir("actions");
  std::uint64_t writes = 0;
  for (auto _ : state) {
    // Every pass starts from a new game on an empty store, as a reward claimed in one pass could
    // not be claimed again in the next. The singletons are dropped first, then the store is
    // closed, its folder deleted and a new one opened, so nothing carries over from the old
    // record.
    state.PauseTiming();
    game::SingletonRegistry::ResetAll();
    game::UIHelp::ResetForTests();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
    engine::PlayerPrefs::Open(dir.string());
    game::UIHelp::IsNextDay();  // the new game's first reset
    if (action.setup) action.setup();
    // Read after the setup, so the difference below holds the writes of act alone.
    const std::uint64_t from = engine::PlayerPrefs::Store().WriteCount();
    state.ResumeTiming();
    action.act();
    writes += engine::PlayerPrefs::Store().WriteCount() - from;
  }
  // Averaged over the passes: 60 writes in 20 passes show as 3.
  state.counters["writes"] =
      benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
  // The clock, the singletons and the store are shared by the whole process, so they are put back
  // for whatever benchmark runs next.
  game::SingletonRegistry::ResetAll();
  engine::PlayerPrefs::Close();
  game::TimeTool::ResetClock();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
// The range 0 to 9 indexes the ten entries of Actions, without a bounds check there. Adding or
// removing an action means changing this range too. The pass count is fixed at 20, because the
// untimed rebuilding of the game would otherwise make a run very long.
BENCHMARK(BM_WritesPerAction)->DenseRange(0, 9)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
