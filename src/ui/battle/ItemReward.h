#pragma once
// One reward cell of the result screens: the amount ("x" + its short text) and the kind's icon
// from the shop's price-icon atlas.
#include <cstdint>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ItemReward : public engine::UIItemBase {
 public:
  enum class RewardType : std::int32_t {
    Money = 0,
    Gem = 1,
    Medal = 2,
    Exp = 3,  // honour
    NormalBox = 4,
    GoldBox = 5,
  };

  engine::Handle<engine::Text> TextMoney;
  engine::Handle<engine::Image> ImgReward;

  // The icon sprite of a kind; null for a kind outside the table.
  static const char* IconName(RewardType type);
  // Builds the cell (its "TextMoney" and "ImgReward") on `go`.
  static ItemReward* Build(engine::GameObject& go);

  void OnInit(RewardType type, std::int32_t number);
};

}  // namespace game
