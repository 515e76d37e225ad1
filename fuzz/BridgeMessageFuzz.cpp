// The bridge message parser on arbitrary text: never crashes, and what it accepts writes back
// to the very same text, with unique non-empty keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/PlatformSdk.h"
#include "platform/VelmoExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using game::TQSdk::VelmoExtension;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto dic = VelmoExtension::stringToDictionary(text);
  if (!dic) return 0;
  std::set<std::string_view> keys;
  for (const auto& [key, value] : *dic)
    if (key.empty() || !keys.insert(key).second) std::abort();
  if (VelmoExtension::dictionaryToString(&*dic) != text) std::abort();
  if (const std::string* code = game::TQSdk::FindValue(*dic, "code"))
    (void)game::TQSdk::PlatformSdk::ParseCode(*code);
  return 0;
}
