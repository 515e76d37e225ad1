// One whole-record write and read of a full saved record: six full trucks with heroes, a bag
// of 200 soldier cards, a full inventory and quest and pass maps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/SaveData.h"
#include "engine/store/KeyValueStore.h"

namespace {

game::SaveData FullRecord() {
  game::SaveData s;
  for (int k = 0; k < 36; ++k)
    s.Member_Car_Soldier[static_cast<std::size_t>(k)] = {
        1001 + k % 10, game::SoldierType::Soldier, 1 + k % 10, 0, 0, true};
  for (int t = 0; t < 6; ++t)
    s.Member_Car_Hero[static_cast<std::size_t>(t)] = {
        10001 + t, game::SoldierType::Soldier, 30, 4, 12, true};
  for (int i = 0; i < 200; ++i)
    s.Soldier_Bag.push_back({1001 + i % 10, game::SoldierType::Soldier, 1 + i % 8, 0, 0, true});
  for (int i = 0; i < 20; ++i)
    s.Hero_Bag.push_back({10100 + i, game::SoldierType::Soldier, 5, 1, 3, true});
  for (int i = 0; i < 40; ++i) s.Item_List.Set(500000 + i, {500000 + i, 1000000000LL + i});
  for (int i = 0; i < 12; ++i) s.Daily_Quest_List.Set(i + 1, {i + 1, i % 3, i});
  for (int i = 0; i < 50; ++i) s.KorvaPass_Reward.Set(i + 1, {2, 0});
  for (int i = 0; i < 60; ++i) s.Unlock_Soldiers.push_back(1001 + i);
  return s;
}

void BM_SaveDataJsonRoundTrip(benchmark::State& state) {
  const game::SaveData record = FullRecord();
  for (auto _ : state) {
    std::string text = record.ToJson();
    auto back = game::SaveData::FromJson(text);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(record.ToJson().size()));
}
BENCHMARK(BM_SaveDataJsonRoundTrip);

// The write as the data manager does it (into the durable store file) and the read at load.
void BM_SaveDataStoreWriteAndRead(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("convoy_bench_save_" + std::to_string(::getpid()));
  engine::KeyValueStore store;
  if (!store.Open(dir.string())) {
    state.SkipWithError("the store file cannot be opened");
    return;
  }
  const game::SaveData record = FullRecord();
  for (auto _ : state) {
    store.SetString("savev1", record.ToJson());
    auto back = game::SaveData::FromJson(store.GetString("savev1"));
    benchmark::DoNotOptimize(back);
  }
  store.Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveDataStoreWriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
