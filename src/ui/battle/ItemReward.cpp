/*
 * Fills a reward cell: the amount becomes a short text, and the kind serves as an index into a
 * table of icon names for the shop's atlas.
 */
#include "ui/battle/ItemReward.h"

#include <array>
#include <utility>

#include "data/ShopManager.h"
#include "foundation/NumberUtil.h"
#include "ui/battle/UILayout.h"

namespace game {

const char* ItemReward::IconName(RewardType type) {
  // The order must match the values of RewardType, as the kind is the index: Exp = 3 gives
  // ItemIcon_Exp.
  static constexpr std::array<const char*, 6> kIcons = {"ItemIcon_Money",      "ItemIcon_Gems",
                                                        "ItemIcon_BattlePass", "ItemIcon_Exp",
                                                        "ItemNormalBox",       "ItemGoldBox"};
  // A negative kind turns into a huge unsigned number, so the one comparison below rejects both
  // ends.
  const auto i = static_cast<std::size_t>(type);
  return i < kIcons.size() ? kIcons[i] : nullptr;
}

ItemReward* ItemReward::Build(engine::GameObject& go) {
  auto* cell = go.AddComponent<ItemReward>();
  cell->ImgReward = layout::AddMark("ImgReward", go.transform(), {0.f, 20.f}, {96.f, 96.f});
  cell->TextMoney =
      layout::AddText("TextMoney", go.transform(), {0.f, -50.f}, {160.f, 44.f}, "", 36);
  return cell;
}

void ItemReward::OnInit(RewardType type, std::int32_t number) {
  if (TextMoney) TextMoney->SetText("x" + NumberUtil::UnitFormat(number));
  if (!ImgReward) return;
  if (const char* icon = IconName(type))
    ImgReward->SetSprite(ShopManager::Instance().GetPricIconSprite(icon));
  ImgReward->SetNativeSize();
}

}  // namespace game
