#pragma once
// One offer view of a gem or cash shop grid: the amount, the icon, the buy button with its
// price and the doubled-first-purchase badge. The shortage prompt shows two of them.
#include <string>

#include "data/ShopManager.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct EntityData_ShopCfg;

class ActivityRewardItem : public engine::Cloneable<ActivityRewardItem, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ActivityRewardItem";
  static constexpr engine::Vector2 kSize{300.f, 380.f};

  ActivityRewardItem();

  static ActivityRewardItem* Build(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 pos = {});

  engine::Handle<engine::Text> txt_reward_count;
  engine::Handle<engine::Image> img_reward_icon;
  engine::Handle<engine::Button> img_reward_btn;
  engine::Handle<engine::Image> img_reward_moneyicon;
  engine::Handle<engine::Text> txt_reward_money;
  engine::Handle<engine::GameObject> img_reward_discount;
  engine::Handle<engine::Text> txt_reward_num;
  engine::Handle<engine::Text> txt_reward_extra;
  Activity activity;

  // Shows the offer and makes the buy button buy it through the shop view.
  void UpdateData(const Activity& offer);
  // Shows a shop row (amount, icon, price, doubled badge); the buy button is left alone.
  void ShowRow(const EntityData_ShopCfg& row);
};

}  // namespace game
