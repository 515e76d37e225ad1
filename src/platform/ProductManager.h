#pragma once
// The grant of bought products by their in-app row.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"

namespace game {

// The order of a purchase success answer (a JSON object).
struct QovPayResultInfo {
  std::optional<std::string> order_id;
  std::optional<std::string> sku;
  // Keys matched by name, other keys ignored; nullopt when the payload is not a JSON object.
  static std::optional<QovPayResultInfo> FromJson(std::string_view payload);
};

class ProductManager : public Singleton<ProductManager> {
 public:
  // The grant of a purchase answered with success.
  void SendProductReward(const QovPayResultInfo& info);
};

}  // namespace game
