/*
 * Lays out a shop pack card in code and fills it from the shop configuration. Build creates the
 * child widgets and stores handles to them, leaving the texts empty; UpdateData then looks up the
 * offer's row by its shop id, writes the row into those widgets and gives the buy button its
 * action. A card must therefore be updated after it is built before it shows or sells anything.
 */
#include "ui/home/Activity1.h"

#include "config/ConfigRecords.h"
#include "data/ShopData.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"

namespace game {

Activity1::Activity1() { SetComponentName(kComponentName); }

Activity1* Activity1::Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos) {
  engine::Image* root = layout::AddMark(name, parent, pos, kSize);
  root->SetColor(layout::kTrackColor);
  engine::Transform* t = root->transform();
  auto* card = root->gameObject()->AddComponent<Activity1>();
  card->img_activity_title = layout::AddMark("img_activity_title", t, {0.f, 290.f}, {900.f, 90.f});
  card->txt_activity_title =
      layout::AddText("txt_activity_title", t, {0.f, 290.f}, {900.f, 90.f}, "", 48);
  // This is the pack's picture, an Image in spite of its txt prefix. The 400 by 400 size holds
  // only until UpdateData applies the sprite's native size.
  card->txt_activity_bg = layout::AddMark("txt_activity_bg", t, {-200.f, 40.f}, {400.f, 400.f});
  card->txt_activity_discount =
      layout::AddText("txt_activity_discount", t, {320.f, 160.f}, {240.f, 70.f}, "", 44);
  card->txt_activity_value =
      layout::AddText("txt_activity_value", t, {320.f, 90.f}, {240.f, 50.f}, "", 30);
  card->txt_activity_buytips =
      layout::AddText("txt_activity_buytips", t, {0.f, -200.f}, {900.f, 50.f}, "", 28);
  engine::Button* buy =
      layout::AddButton("btn_activity_buy", t, {0.f, -285.f}, {360.f, 100.f}, layout::kGoColor);
  card->btn_activity_buy = buy;
  card->txt_activtity_money =
      layout::AddText("txt_activtity_money", buy->transform(), {}, {360.f, 100.f}, "", 40);
  return card;
}

void Activity1::UpdateData(const Activity& offer) {
  data = offer;
  const std::int32_t id = offer.shopItemData.id;
  const auto* row = EntityData_ShopCfgMgr::Instance().GetDataByID(id);
  // With no row for the id, only data has changed; the texts, the picture and the button's action
  // stay as they were.
  if (!row) return;
  if (txt_activity_title)
    txt_activity_title->SetText(engine::LocalizationManager::GetTranslation(row->Name));
  if (txt_activtity_money) txt_activtity_money->SetText("$ " + ToText(row->Price));
  // An offer without a limit note gets an empty text, which also clears the note of an offer shown
  // earlier.
  if (txt_activity_buytips)
    txt_activity_buytips->SetText(
        ShopManager::Instance().GetLimitedTips(row->LimitedQuantity).value_or(""));
  if (txt_activity_discount) txt_activity_discount->SetText(row->DiscountDesc);
  if (txt_activity_bg) {
    txt_activity_bg->SetSprite(ShopManager::Instance().GetPricIconSprite(row->ItemIcon));
    // Must follow SetSprite, since the native size is that of the sprite just set.
    txt_activity_bg->SetNativeSize();
  }
  // Captures the id by value, so the handler does not depend on this card or on later changes to
  // data.
  UIHelp::OnBtnClick(btn_activity_buy.Get(),
                     [id] { ShopManager::GetShopDataView()->BuyActivity(id); });
  if (txt_activity_value)
    txt_activity_value->SetText(engine::LocalizationManager::GetTranslation("UIMainShop/Value"));
}

}  // namespace game
