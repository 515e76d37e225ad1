/*
 * Builds one reward icon with its count label and fills both from an icon name and a number. Build
 * must run first, since it sets the two handles that UpdateView writes through.
 */
#include "ui/home/QuestRewardItem.h"

#include "data/ShopManager.h"
#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"

namespace game {

QuestRewardItem::QuestRewardItem() { SetComponentName(kComponentName); }

QuestRewardItem* QuestRewardItem::Build(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 pos) {
  engine::Image* icon = layout::AddMark(name, parent, pos, kSize);
  auto* item = icon->gameObject()->AddComponent<QuestRewardItem>();
  item->image = icon;
  item->txt_reward_count =
      layout::AddText("txt_reward_count", icon->transform(), {0.f, -36.f}, {96.f, 30.f}, "", 24);
  return item;
}

void QuestRewardItem::UpdateView(const std::string& iconname, std::int32_t num) {
  // An empty handle is skipped, so the icon and the count are refreshed independently.
  if (txt_reward_count) txt_reward_count->SetText(std::to_string(num));
  if (image) image->SetSprite(ShopManager::Instance().GetPricIconSprite(iconname));
}

}  // namespace game
