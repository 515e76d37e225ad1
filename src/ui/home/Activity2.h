#pragma once
// The offer grid of the shop page's gem or cash section: one ActivityRewardItem per offer, made
// from the grid's own template; one of them can be made to pop.
#include <string>
#include <vector>

#include "data/ShopManager.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "ui/home/ActivityRewardItem.h"

namespace game {

class Activity2 : public engine::Cloneable<Activity2, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "Activity2";
  static constexpr engine::Vector2 kSize{1000.f, 1000.f};
  static constexpr float kPopDelay = 0.1f;
  static constexpr float kPopScale = 1.2f;
  static constexpr float kPopGrow = 0.1f;
  static constexpr float kPopShrink = 0.15f;

  Activity2();

  static Activity2* Build(const std::string& name, engine::Transform* parent,
                          engine::Vector2 pos = {});

  engine::Handle<ActivityRewardItem> rewarditem;  // the offer template
  engine::Handle<engine::Transform> Gird;
  std::vector<Activity> datas;
  std::vector<engine::Handle<ActivityRewardItem>> rewarditems;

  // Makes one offer view per offer, in order, in place of the earlier ones.
  void UpdateData(const std::vector<Activity>& offers);
  // After a short delay the offer at `index` grows and shrinks back once; nothing for an index
  // outside the grid.
  void PlayAnimal(int index);
};

}  // namespace game
