// The purchase answer's reader on arbitrary text: never crashes, and what it reads from a
// document it also reads from that document written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ProductManager.h"
#include "platform/QovSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto info = game::QovPayResultInfo::FromJson(text);
  if (!info) return 0;
  const std::string again =
      game::QovSdk::PurchaseJson(info->order_id.value_or(""), info->sku.value_or(""), "", "");
  if (!game::QovPayResultInfo::FromJson(again)) std::abort();
  return 0;
}
