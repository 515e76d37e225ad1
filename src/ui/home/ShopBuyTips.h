#pragma once
// The shop page's confirmation box for buying a shop row with in-game currency: the question
// and the buy button bound to the row.
#include <cstdint>
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ShopBuyTips : public engine::Cloneable<ShopBuyTips, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ShopBuyTips";

  ShopBuyTips();

  // The box under `parent`, hidden.
  static ShopBuyTips* Build(engine::Transform* parent);

  engine::Handle<engine::Button> panel_back;
  engine::Handle<engine::Button> btn_tips_close;
  engine::Handle<engine::Text> txt_tips;
  engine::Handle<engine::Button> btn_tips_buy;
  std::int32_t shopid = 0;

  // Shows the box with `text`; the buy button buys the row `shopId` and hides the box.
  void OpenShowTips(const std::string& text, std::int32_t shopId);
  void ClossTips();
};

}  // namespace game
