// Fuzz target of everything that reads the configuration data: the packet reader and the
// table loader, the cell parsers and the packer's CSV reading. The first byte picks the
// road; the rest is the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigPacker.h"
#include "config/ConfigRecords.h"
#include "config/SheetGenCommonFunc.h"
#include "engine/core/Log.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Load(std::span<const std::uint8_t> payload) {
  game::ConfigManager::Clear();
  game::ConfigLoadError error;
  const bool ok = game::ConfigManager::DeserializeData(payload, &error);
  if (!ok) {
    // A failed load leaves no table half filled.
    for (const auto& t : game::ConfigTableRegistry())
      Check(game::ConfigManager::RecordCount(t.name) == 0);
    Check(error.offset <= payload.size());
    Check(!error.table.empty() && !error.message.empty());
  }
}

void Cells(std::string_view s) {
  using F = game::SheetGenCommonFunc;
  std::string error;
  F::ParseInt(s, &error);
  F::ParseFloat(s, &error);
  F::GetListInt(s, ';', &error);
  F::GetListFloat(s, ';', &error);
  auto strings = F::GetListString(s, ';', &error);
  Check(strings.has_value());
  F::GetDictIntInt(s, '|', ';', &error);
  F::GetDictIntFloat(s, '|', ';', &error);
  F::GetDictIntString(s, '|', ';', &error);
  F::GetDictStringInt(s, '|', ';', &error);
  F::GetDictStringFloat(s, '|', ';', &error);
  F::GetDictStringString(s, '|', ';', &error);
}

void Csv(std::string_view text) {
  const auto* table = game::FindConfigTable("Test");
  std::vector<std::uint8_t> payload;
  std::vector<std::string> errors, warnings;
  if (game::ConfigPacker::PackTable(*table, text, "fuzz.csv", payload, errors, warnings)) {
    // What the packer accepts, the reader reads back whole.
    std::vector<std::uint8_t> full;
    for (const auto& t : game::ConfigTableRegistry()) {
      if (t.name == "Test") {
        full.insert(full.end(), payload.begin(), payload.end());
      } else {
        full.insert(full.end(), {0, 0, 0, 0});
      }
    }
    game::ConfigManager::Clear();
    Check(game::ConfigManager::DeserializeData(full));
  } else {
    Check(!errors.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  switch (data[0] % 3) {
    case 0:
      Load(rest);
      break;
    case 1:
      Cells(text);
      break;
    default:
      Csv(text);
      break;
  }
  return 0;
}
