/*
 * Asks the player to confirm a shop purchase and starts it on a tap of the buy button. ShowTips
 * copies price, currency type and items from the shop row, CreateBuyTips turns those copies into
 * the question, and OpenShowTips shows it and binds the buttons to the row. The box is hidden
 * rather than destroyed on closing, so one instance serves row after row.
 */
#include "ui/home/ShopBuyTips.h"

#include "config/ConfigRecords.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"

namespace game {

ShopBuyTips::ShopBuyTips() { SetComponentName(kComponentName); }

ShopBuyTips* ShopBuyTips::Build(engine::Transform* parent) {
  engine::RectTransform* root = layout::Stretch(kComponentName, parent);
  auto* box = root->gameObject()->AddComponent<ShopBuyTips>();
  // The backdrop covers the page behind the frame and is a button itself: OpenShowTips binds it to
  // closing, so a tap beside the frame cancels.
  box->panel_back = layout::AddButton("panel_back", root, {}, {1080.f, 1920.f}, layout::kDimColor);
  engine::Image* frame = layout::AddImage("PopupUI", root, {}, {860.f, 560.f});
  frame->SetColor(layout::kTrackColor);
  engine::Transform* f = frame->transform();
  box->btn_tips_close = layout::AddButton("btn_tips_close", f, {380.f, 230.f}, {80.f, 80.f});
  layout::AddLabel(box->btn_tips_close.Get(), "", "X");
  box->txt_tips = layout::AddText("txt_tips", f, {0.f, 60.f}, {760.f, 240.f}, "", 40);
  box->btn_tips_buy =
      layout::AddTextButton("btn_tips_buy", f, {0.f, -180.f}, "Buy", layout::kGoColor);
  root->gameObject()->SetActive(false);
  return box;
}

void ShopBuyTips::OpenShowTips(const std::string& text, std::int32_t shopId) {
  shopid = shopId;
  gameObject()->SetActive(true);
  if (txt_tips) txt_tips->SetText(text);
  engine::Handle<ShopBuyTips> self(this);
  auto close = [self] {
    if (self) self->ClossTips();
  };
  UIHelp::OnBtnClick(panel_back.Get(), close);
  UIHelp::OnBtnClick(btn_tips_close.Get(), close);
  // The row id is captured by value, so the purchase does not depend on later changes to shopid.
  UIHelp::OnBtnClick(btn_tips_buy.Get(), [self, shopId] {
    // A real-money row is paid through the store, never granted as an in-game purchase.
    const EntityData_ShopCfg* row = EntityData_ShopCfgMgr::Instance().GetDataByID(shopId);
    if (row && row->PriceType == 0)
      ShopManager::GetShopDataView()->BuyActivity(shopId);
    else
      ShopManager::GetShopDataView()->BuySuccess(shopId);
    if (self) self->ClossTips();
  });
}

void ShopBuyTips::ClossTips() { gameObject()->SetActive(false); }

void ShopBuyTips::ShowTips(std::int32_t shopId) {
  // A second request while the box is up is dropped, so the question and the bound row cannot
  // change under the player's finger.
  if (gameObject()->activeSelf()) return;
  const EntityData_ShopCfg* row = EntityData_ShopCfgMgr::Instance().GetDataByID(shopId);
  if (!row) {
    engine::Log::Warning("[ShopBuyTips] no shop row " + std::to_string(shopId));
    return;
  }
  // These fields must be set before CreateBuyTips runs, since it reads them and not the row.
  CurrentPriceType = row->PriceType;
  CurrentPrice = row->Price;
  rewards = row->Item;
  OpenShowTips(CreateBuyTips(), shopId);
}

std::string ShopBuyTips::CreateBuyTips() const {
  const std::string currency = CurrentPriceType == 0
                                   ? engine::LocalizationManager::GetTranslation("$", "$")
                                   : UIHelp::GetItemNameById(CurrentPriceType);
  // Items with id 0 are passed over: {0: 5, 12: 3} gives the count "3" and the name of item 12.
  // With no other item the count stays "0" and the name empty.
  std::string count = "0", item;
  for (const auto& [id, num] : rewards)
    if (id != 0) {
      count = std::to_string(num);
      item = UIHelp::GetItemNameById(id);
      break;
    }
  return FormatComposite(
      engine::LocalizationManager::GetTranslation("UIMainShop/ShopBuyTips/txt_tips/Inquiry"),
      {ToText(CurrentPrice), currency, count, item});
}

}  // namespace game
