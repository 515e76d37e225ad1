#pragma once
// Helper of the shop screens: offers grouped by section, the covering pack of a shortfall,
// limit labels and price icons.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/OrderedDict.h"
#include "data/ShopItemData.h"
#include "foundation/Singleton.h"

namespace engine {
struct Sprite;
class ResLoader;
}  // namespace engine

namespace game {

class ShopData;

// One offer as shown in a shop section.
struct Activity {
  ShopItemData shopItemData;
};

class ShopManager : public Singleton<ShopManager> {
 public:
  ShopManager();
  ~ShopManager();

  OrderedDict<std::int32_t, std::vector<Activity>> shopdata;
  void* buyTips = nullptr;  // the shop page's confirmation widget, set by that page
  std::int32_t evenid = 0;
  std::int32_t index = 0;
  std::int32_t needNum = 0;
  static constexpr std::array<std::int32_t, 6> GemList = {80, 500, 1200, 2500, 6500, 14000};
  static constexpr std::array<std::int32_t, 3> cashList = {100000, 500000, 1500000};

  // The shop view the manager works on: the data manager's, unless one is set (tests).
  static void SetShopData(ShopData* data);
  static ShopData* GetShopDataView();

  void InitShopData();
  // The offers of one section, or null when it has none.
  const std::vector<Activity>* GetShopBuyType(std::int32_t type);
  void MoveToItem(std::int32_t eventid, std::int32_t needNum, bool animal);
  bool FindActivityByGem(std::int32_t needNum, std::int32_t& index) const;
  bool FindActivityByCash(std::int32_t needNum, std::int32_t& index) const;
  std::optional<std::string> GetLimitedTips(std::int32_t count) const;
  bool IsDouble(std::int32_t shopid) const;
  // The sprite of that name in the atlas "ShopAtlas"; nullopt when either is missing.
  std::optional<engine::Sprite> GetPricIconSprite(std::string_view path);

 private:
  std::unique_ptr<engine::ResLoader> loader_;
};

}  // namespace game
