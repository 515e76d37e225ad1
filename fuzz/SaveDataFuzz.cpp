// The saved record's reader on arbitrary text: never crashes, and what it accepts writes
// back to a document that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto record = game::SaveData::FromJson(text);
  if (!record) return 0;
  if (record->Member_Car_Soldier.size() != 36 || record->Member_Car_Hero.size() != 6) std::abort();
  auto again = game::SaveData::FromJson(record->ToJson());
  if (!again || !(*again == *record)) std::abort();
  return 0;
}
