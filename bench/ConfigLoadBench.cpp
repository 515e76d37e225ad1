// Loading the shipped configuration data: the whole file into the 33 tables, and the
// lookups the battle makes most.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "engine/core/Log.h"

namespace {

// The static is filled on the first call, and later calls return the same bytes, so disk reading
// stays out of the timed loops. A file that cannot be opened gives an empty vector, which the
// callers' size checks turn into a skipped benchmark.
const std::vector<std::uint8_t>& ShippedData() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(std::string(CONVOY_CONTENT_DIR) + "/Config/Config.data", std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  }();
  return bytes;
}

void BM_ConfigLoadShipped(benchmark::State& state) {
  const auto& bytes = ShippedData();
  if (bytes.size() < 4) {
    state.SkipWithError("Config/Config.data not built");
    return;
  }
  for (auto _ : state) {
    // Each pass parses the same bytes from memory, so the time is that of decoding and filling the
    // tables.
    if (!game::ConfigManager::DeserializeFile(bytes)) {
      state.SkipWithError("Config/Config.data does not load");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ConfigLoadShipped)->Unit(benchmark::kMillisecond);

void BM_ConfigLookupSkill(benchmark::State& state) {
  const auto& bytes = ShippedData();
  if (bytes.size() < 4 || !game::ConfigManager::DeserializeFile(bytes)) {
    state.SkipWithError("Config/Config.data not loaded");
    return;
  }
  // The ids are gathered beforehand so that the timed loop does not walk the dictionary.
  std::vector<int> ids;
  for (const auto& [id, skill] : game::EntityData_SkillCfgMgr::Instance().Dict()) ids.push_back(id);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::EntityData_SkillCfgMgr::Instance().GetDataById(ids[i]));
    // Cycles through the ids in turn: with three of them, i runs 0, 1, 2, 0.
    i = (i + 1) % ids.size();
  }
}
BENCHMARK(BM_ConfigLookupSkill);

}  // namespace
