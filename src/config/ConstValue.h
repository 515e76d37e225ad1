#pragma once
// Constants compiled into the game: currency item ids, caps, layout sizes and the constant
// rows that other code names.
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

struct ConstValue {
  static constexpr std::int32_t ITEM_MONEY = 100001;
  static constexpr std::int32_t ITEM_GEM = 200001;
  static constexpr std::int32_t ITEM_PASS = 300001;
  static constexpr std::int32_t ITEM_HONOR = 400001;
  static constexpr std::int64_t ITEM_MAXNUM = 9999999999999LL;
  static constexpr std::int32_t AREA_STAGE_NUM = 20;
  static constexpr std::int32_t OFFLINE_MAX_TIME = 28800;
  // Idle seconds at which the safe passes to its next fill state.
  static constexpr std::array<std::int32_t, 3> OFFLINE_TIMES = {2400, 5400, 10800};
  static constexpr std::int32_t SKILL_REVERT_TIME = 10;
  static constexpr std::int32_t SKILL_MAX_COUNT = 3;
  static constexpr std::int32_t PER_ENEMY_REWARD_COUNT = 10;
  static constexpr std::int32_t BlockRows = 2;
  static constexpr std::int32_t BlockCols = 3;
  static constexpr std::int32_t DRAW_CARD_COST_INITIALIZE_ID = 5;
  static constexpr std::int32_t DRAW_CARD_COST_ADD_ID = 6;
  static constexpr std::int32_t DRAW_CARD_COST_LIMIT_ID = 7;
  static constexpr std::int32_t SOLDIER_BOX_CD = 47;
  static constexpr std::int32_t HERO_BOX_CD = 48;
  static constexpr std::int32_t TAVERN_COST_INITHERO_ID = 34;
  static constexpr float DROP_FROM_SHELF = 6.0f;
  static constexpr std::string_view Shop_Activity_Gift = "超值礼包";
  static constexpr std::string_view Shop_Activity_Diamond = "钻石";
  static constexpr std::string_view Shop_Activity_Dollar = "美元";
  static constexpr std::string_view Shop_BuyDollarTips = "你希望用{0}{1}兑换{2}{3}吗？";
  // Localisation key of a quality, by quality 0 to 4.
  static constexpr std::array<std::string_view, 5> QUALITY_TRAN_KEY = {
      "", "Quality/Common", "Quality/Rare", "Quality/Epic", "Quality/Legendary"};

  // QUALITY_TRAN_KEY[quality], or the empty key for a quality outside 0 to 4.
  static constexpr std::string_view QualityKey(std::int32_t quality) {
    return quality >= 0 && quality < static_cast<std::int32_t>(QUALITY_TRAN_KEY.size())
               ? QUALITY_TRAN_KEY[static_cast<std::size_t>(quality)]
               : std::string_view{};
  }
};

// Text keys of the global settings; nothing reads them.
struct GlobalCfgKey {
  static constexpr std::string_view shareConfig = "shareConfig";
  static constexpr std::string_view userValueCount = "userValueCount";
};

}  // namespace game
