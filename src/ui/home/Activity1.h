#pragma once
// A pack card of the shop page's first section: title, picture, value and discount, the limit
// note and the buy button with its price.
#include <string>

#include "data/ShopManager.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Activity1 : public engine::Cloneable<Activity1, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "Activity1";
  static constexpr engine::Vector2 kSize{1000.f, 700.f};

  Activity1();

  static Activity1* Build(const std::string& name, engine::Transform* parent,
                          engine::Vector2 pos = {});

  engine::Handle<engine::Text> txt_activity_title;
  engine::Handle<engine::Image> img_activity_title;
  engine::Handle<engine::Button> btn_activity_buy;
  engine::Handle<engine::Text> txt_activtity_money;
  engine::Handle<engine::Text> txt_activity_buytips;
  engine::Handle<engine::Image> txt_activity_bg;
  engine::Handle<engine::Text> txt_activity_discount;
  engine::Handle<engine::Text> txt_activity_value;
  Activity data;

  // Shows the offer's shop row; the buy button buys it through the shop view.
  void UpdateData(const Activity& offer);
};

}  // namespace game
