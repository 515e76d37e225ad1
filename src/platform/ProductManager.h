#pragma once
// The grant of bought products: the in-app row of a purchase's product id, granted once per
// store order.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/ServiceSlot.h"
#include "foundation/Singleton.h"

namespace game {

struct EntityData_IAPCfg;

// What a purchase success answer carries; a key the answer lacks stays empty.
struct QovPayResultInfo {
  std::optional<std::string> order_id;
  std::optional<std::string> sku;
  // Texts matched by name, other keys ignored; nullopt when the payload is no JSON object.
  static std::optional<QovPayResultInfo> FromJson(std::string_view payload);
};

// The purchase result dialog `UIBuyLoading`, registered by the home screens. `action` runs
// when the dialog is closed or confirmed, with true when a type text was given.
class IBuyLoadingScreen : public ServiceSlot<IBuyLoadingScreen> {
 public:
  virtual ~IBuyLoadingScreen() = default;
  virtual void SetData(const std::string& shopname, const std::optional<std::string>& shoptype,
                       std::function<void(bool)> action) = 0;
};

class ProductManager : public Singleton<ProductManager> {
 public:
  // The in-app row of a decimal product id; false and null for another text or a missing row.
  bool TryGetProductInfoById(std::string_view productId, const EntityData_IAPCfg*& row) const;

  // The grant of a success answer, once per order: true when this call took the order (its
  // product granted, or nothing for an unknown product). An order already taken (in this run
  // or an earlier one) or an answer without an order id grants nothing. The order is kept in
  // the saved record in the same write as its items.
  bool SendProductReward(const QovPayResultInfo& info);
  // The grant of one in-app row (the premium pass, or its items, then the first purchase).
  void SendProductReward(const EntityData_IAPCfg& row);
  bool IsOrderGranted(std::string_view orderId) const;

 private:
  void ShowCurrencyResult(const EntityData_IAPCfg& row, bool isShopItem, bool doubled);
};

}  // namespace game
