#pragma once
// The shop page's confirmation box for buying a shop row with in-game currency: the question
// and the buy button bound to the row.
#include <cstdint>
#include <string>

#include "config/OrderedDict.h"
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
  // The row shown by ShowTips: its price, price currency and items.
  int CurrentPriceType = 0;
  float CurrentPrice = 0.f;
  OrderedDict<std::int32_t, std::int32_t> rewards;

  // Shows the box with `text`; the buy button buys the row `shopId` and hides the box.
  void OpenShowTips(const std::string& text, std::int32_t shopId);
  void ClossTips();
  // Shows the box for the shop row with the question of CreateBuyTips; nothing while the box
  // is up or for an unknown row.
  void ShowTips(std::int32_t shopId);
  // The question for the row ShowTips took: the price, the currency's name ("$" for real
  // money), and the count and name of the first item that is not id 0.
  std::string CreateBuyTips() const;
};

}  // namespace game
