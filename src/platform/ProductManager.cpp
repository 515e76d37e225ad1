#include "platform/ProductManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

std::optional<QovPayResultInfo> QovPayResultInfo::FromJson(std::string_view payload) {
  const nlohmann::json j = nlohmann::json::parse(payload, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  QovPayResultInfo info;
  if (auto it = j.find("order_id"); it != j.end() && it->is_string()) info.order_id = *it;
  if (auto it = j.find("sku"); it != j.end() && it->is_string()) info.sku = *it;
  return info;
}

void ProductManager::SendProductReward(const QovPayResultInfo& info) {
  engine::Log::Error("[ProductManager] the product grant is not built yet; sku " +
                     info.sku.value_or("?") + " is not granted");
}

}  // namespace game
