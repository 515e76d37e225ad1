#pragma once
// One reward icon of a daily quest row: the item's icon from the shop's icon set and its count.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class QuestRewardItem : public engine::Cloneable<QuestRewardItem, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "QuestRewardItem";
  static constexpr engine::Vector2 kSize{96.f, 96.f};

  QuestRewardItem();

  static QuestRewardItem* Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos = {});

  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> txt_reward_count;

  // `num` in decimal and the sprite `iconname` of the shop's icon set.
  void UpdateView(const std::string& iconname, std::int32_t num);
};

}  // namespace game
