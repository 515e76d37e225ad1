/*
 * Builds one offer tile and fills it from a shop row. UpdateData finds the row by the offer's id,
 * leaves the display to ShowRow and then wires the purchase; ShowRow can also be called alone when
 * a caller only wants the look of a row. The row's price type decides between a dollar price and
 * an in-game currency icon, and the shop manager decides whether the badge shows.
 */
#include "ui/home/ActivityRewardItem.h"

#include "config/ConfigRecords.h"
#include "data/ShopData.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"

namespace game {

namespace {
constexpr const char* kExtraText = "UIMainShop/Extra";
}

ActivityRewardItem::ActivityRewardItem() { SetComponentName(kComponentName); }

ActivityRewardItem* ActivityRewardItem::Build(const std::string& name, engine::Transform* parent,
                                              engine::Vector2 pos) {
  engine::Image* root = layout::AddMark(name, parent, pos, kSize);
  root->SetColor(layout::kButtonColor);
  engine::Transform* t = root->transform();
  auto* item = root->gameObject()->AddComponent<ActivityRewardItem>();
  item->txt_reward_count = layout::AddText("txt_reward_count", t, {0.f, 150.f}, {280.f, 44.f});
  item->img_reward_icon = layout::AddMark("img_reward_icon", t, {0.f, 40.f}, {160.f, 160.f});
  engine::Button* buy =
      layout::AddButton("img_reward_btn", t, {0.f, -130.f}, {240.f, 80.f}, layout::kGoColor);
  // The button has no action yet; UpdateData supplies it.
  item->img_reward_btn = buy;
  item->img_reward_moneyicon =
      layout::AddMark("img_reward_moneyicon", buy->transform(), {-80.f, 0.f}, {48.f, 48.f});
  item->txt_reward_money =
      layout::AddText("txt_reward_money", buy->transform(), {}, {240.f, 80.f}, "", 32);
  engine::Image* discount = layout::AddMark("img_reward_discount", t, {100.f, 150.f}, {90.f, 60.f});
  discount->SetColor(layout::kRedDotColor);
  // The handle is to the badge's object, not its image, so switching it off also hides the two
  // texts inside.
  item->img_reward_discount = discount->gameObject();
  item->txt_reward_num =
      layout::AddText("txt_reward_num", discount->transform(), {0.f, 10.f}, {90.f, 34.f}, "", 26);
  item->txt_reward_extra = layout::AddText("txt_reward_extra", discount->transform(), {0.f, -18.f},
                                           {90.f, 24.f}, "", 18);
  // Set once at build time, with "Extra" as the fallback; ShowRow changes only the number above
  // it.
  item->txt_reward_extra->SetText(engine::LocalizationManager::GetTranslation(kExtraText, "Extra"));
  // Hidden until ShowRow finds the offer doubled.
  item->img_reward_discount->SetActive(false);
  return item;
}

void ActivityRewardItem::UpdateData(const Activity& offer) {
  activity = offer;
  const std::int32_t id = offer.shopItemData.id;
  // A missing row leaves the earlier display in place, but the button below is still wired to the
  // new id.
  if (const auto* row = EntityData_ShopCfgMgr::Instance().GetDataByID(id)) ShowRow(*row);
  UIHelp::OnBtnClick(img_reward_btn.Get(),
                     [id] { ShopManager::GetShopDataView()->BuyActivity(id); });
}

void ActivityRewardItem::ShowRow(const EntityData_ShopCfg& row) {
  ShopManager& shop = ShopManager::Instance();
  // Name is shown as it stands here, whereas Activity1 passes it through translation.
  if (txt_reward_count) txt_reward_count->SetText(row.Name);
  if (img_reward_icon) {
    img_reward_icon->SetSprite(shop.GetPricIconSprite(row.ItemIcon));
    img_reward_icon->SetNativeSize();
  }
  // Price type 0 means real money; any other value is the id of the item used as currency. A row
  // with type 3, for example, drops the "$ " and shows the icon of item 3.
  const bool realMoney = row.PriceType == 0;
  if (img_reward_moneyicon) {
    // Switched both ways, so a tile reused for another row does not keep the previous state.
    img_reward_moneyicon->gameObject()->SetActive(!realMoney);
    if (!realMoney) {
      const auto* currency = EntityData_ItemCfgMgr::Instance().GetDataById(row.PriceType);
      // An unknown currency item passes an empty sprite instead of reading through a null record.
      img_reward_moneyicon->SetSprite(currency ? shop.GetPricIconSprite(currency->Icon)
                                               : std::nullopt);
    }
  }
  if (txt_reward_money) txt_reward_money->SetText((realMoney ? "$ " : "") + ToText(row.Price));
  const bool doubled = shop.IsDouble(row.ID);
  if (img_reward_discount) img_reward_discount->SetActive(doubled);
  // Written only when the badge is visible. Otherwise the old number stays in the hidden text and
  // is replaced the next time a doubled row is shown.
  if (doubled && txt_reward_num) txt_reward_num->SetText(row.DiscountDesc);
}

}  // namespace game
