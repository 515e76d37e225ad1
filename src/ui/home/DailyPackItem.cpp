/*
 * Builds one pack row from layout nodes and fills it from a pack's data together with its config
 * row. Build creates the controls once with most texts empty; UpdateView then chooses between the
 * taken, buy and watch states and passes the reward list to ShowRewards. A row may be filled
 * repeatedly, so both the taken and the untaken branch set the effect and the visibility of both
 * buttons instead of relying on what the last fill left. The click handlers carry copied values
 * and reach the pack data through GameDataMgr, so they do not need the row to exist when they run.
 */
#include "ui/home/DailyPackItem.h"

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr engine::Color kClaimedColor{0.4f, 0.4f, 0.42f, 1.f};

// btn_claimed takes the look of one of the two sample images.
void LookLike(engine::Button* btn, const engine::Image* sample) {
  // Only a target graphic that is an Image can take the look. With no button, another kind of
  // graphic or no sample, the button keeps the look it had.
  auto* image = btn ? dynamic_cast<engine::Image*>(btn->targetGraphic.Get()) : nullptr;
  if (!image || !sample) return;
  image->SetSprite(sample->sprite());
  image->SetColor(sample->color());
}

}  // namespace

DailyPackItem::DailyPackItem() { SetComponentName(kComponentName); }

DailyPackItem* DailyPackItem::Build(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 pos) {
  engine::Image* root = layout::AddMark(name, parent, pos, kSize);
  root->SetColor(layout::kButtonColor);
  engine::Transform* t = root->transform();
  auto* item = root->gameObject()->AddComponent<DailyPackItem>();
  item->Panel = layout::Node("Panel", t, {}, kSize)->gameObject();
  engine::Transform* p = item->Panel->transform();
  item->txt_itemtitle = layout::AddText("txt_itemtitle", p, {-150.f, 110.f}, {560.f, 60.f}, "", 40);
  item->rewardiparent = layout::Node("rewardiparent", p, {-150.f, -30.f}, {560.f, 180.f});
  for (int i = 0; i < kRewardSlots; ++i) {
    // Slot centres fall at x = -180, 0 and 180, so slots 160 wide leave gaps of 20 between them.
    engine::Image* slot =
        layout::AddMark("reward" + std::to_string(i + 1), item->rewardiparent.Get(),
                        {-180.f + 180.f * static_cast<float>(i), 0.f}, {160.f, 160.f});
    // ShowRewards looks up these two children by name, so a rename here must be repeated there.
    layout::AddMark("img_rewardicon", slot->transform(), {0.f, 10.f}, {120.f, 120.f});
    layout::AddText("txt_count", slot->transform(), {0.f, -60.f}, {160.f, 40.f}, "", 28);
  }
  item->txt_present = layout::AddText("txt_present", p, {300.f, 110.f}, {200.f, 50.f}, "", 36);
  item->txt_value = layout::AddText("txt_value", p, {300.f, 60.f}, {200.f, 40.f}, "", 26);
  item->Effect_Store_GiftTop =
      layout::AddMark("Effect_Store_GiftTop", p, {300.f, 85.f}, {220.f, 120.f})->gameObject();
  // The two samples stay inactive and tiny because LookLike reads nothing but their sprite and
  // colour.
  engine::Image* claimedLook = layout::AddMark("img_btnclaimed", p, {}, {1.f, 1.f});
  claimedLook->SetColor(kClaimedColor);
  claimedLook->gameObject()->SetActive(false);
  item->img_btnclaimed = claimedLook;
  engine::Image* watchLook = layout::AddMark("img_btnwatch", p, {}, {1.f, 1.f});
  watchLook->SetColor(layout::kGoColor);
  watchLook->gameObject()->SetActive(false);
  item->img_btnwatch = watchLook;
  // This button and btn_watch share one position and size; UpdateView activates one and hides the
  // other.
  engine::Button* claimed =
      layout::AddButton("btn_claimed", p, {300.f, -70.f}, {240.f, 90.f}, layout::kGoColor);
  item->btn_claimed = claimed;
  item->txt_btntxt = layout::AddText("txt_btntxt", claimed->transform(), {}, {240.f, 90.f}, "", 32);
  item->btn_watch =
      layout::AddButton("btn_watch", p, {300.f, -70.f}, {240.f, 90.f}, layout::kGoColor);
  layout::AddLabel(item->btn_watch.Get(), "", "Free");
  return item;
}

void DailyPackItem::UpdateView(const DailyPackItemData& data) {
  const auto* row = EntityData_DailyApplyCfgMgr::Instance().GetDataByID(data.id);
  // An id without a config row leaves the whole row as it was, earlier texts and handlers
  // included.
  if (!row) return;
  if (txt_itemtitle) txt_itemtitle->SetText(engine::LocalizationManager::GetTranslation(row->Name));
  // The handlers run after this call has returned, so they capture this copy and not the reference
  // to data.
  const std::int32_t id = data.id;
  if (data.state == 1) {
    if (Effect_Store_GiftTop) Effect_Store_GiftTop->SetActive(false);
    // The taken button stays visible, so handlers from an earlier fill must go or a press would
    // still start a purchase.
    if (btn_claimed) btn_claimed->onClick.RemoveAllListeners();
    if (btn_watch) btn_watch->onClick.RemoveAllListeners();
    if (btn_claimed) btn_claimed->gameObject()->SetActive(true);
    LookLike(btn_claimed.Get(), img_btnclaimed.Get());
    if (btn_watch) btn_watch->gameObject()->SetActive(false);
    if (txt_btntxt)
      txt_btntxt->SetText(engine::LocalizationManager::GetTranslation("UIDailyPack/Claimed"));
  } else {
    if (Effect_Store_GiftTop) Effect_Store_GiftTop->SetActive(true);
    // A buytype of 2 means the pack is paid for; any other value offers the advert.
    const bool bought = data.buytype == 2;
    if (btn_claimed) btn_claimed->gameObject()->SetActive(bought);
    if (btn_watch) btn_watch->gameObject()->SetActive(!bought);
    if (bought) {
      // An earlier fill may have given the button its taken look, so the active look is put back
      // here.
      LookLike(btn_claimed.Get(), img_btnwatch.Get());
      if (txt_btntxt) txt_btntxt->SetText(FormatComposite("$ {0}", {ToText(data.price)}));
      // Price and name are copied as well, which keeps the handler independent of the config row.
      const std::string price = ToText(row->Price);
      const std::string name = row->Name;
      UIHelp::OnBtnClick(btn_claimed.Get(), [id, price, name] {
        // The store's answer grants the product's items; the pack is then marked taken.
        UIHelp::PayForProduct(std::to_string(id), price, name, [id](const std::string&) {
          // Runs when the payment calls back, which may be after this row is gone; it needs only
          // the id.
          GameDataMgr::Instance().DailyPackData().UpdateRewardStateById(id);
        });
      });
    } else {
      UIHelp::OnBtnClick(btn_watch.Get(),
                         [id] { GameDataMgr::Instance().DailyPackData().WatchAdForPack(id); });
    }
  }
  ShowRewards(*row);
  if (txt_present) txt_present->SetText(row->DiscountDesc + "%");
  if (txt_value)
    txt_value->SetText(engine::LocalizationManager::GetTranslation("UIMainShop/Value"));
}

void DailyPackItem::ShowRewards(const EntityData_DailyApplyCfg& row) {
  if (!rewardiparent) return;
  auto entry = row.Item.begin();
  // Slots and rewards advance together. With two rewards and three slots the third slot is hidden;
  // rewards beyond the last slot are not shown.
  for (int i = 0; i < rewardiparent->childCount(); ++i) {
    engine::Transform* slot = rewardiparent->GetChild(i);
    const bool shown = entry != row.Item.end();
    // Set for shown slots too, since an earlier fill with fewer rewards may have hidden this one.
    slot->gameObject()->SetActive(shown);
    if (!shown) continue;
    const auto& [itemId, count] = *entry;
    ++entry;
    if (engine::Transform* c = slot->Find("txt_count"))
      if (auto* text = c->gameObject()->GetComponent<engine::Text>())
        text->SetText("x" + std::to_string(count));
    if (engine::Transform* c = slot->Find("img_rewardicon"))
      if (auto* icon = c->gameObject()->GetComponent<engine::Image>()) {
        const auto* item = EntityData_ItemCfgMgr::Instance().GetDataById(itemId);
        // An unknown item clears the sprite, so a reused slot does not keep the picture of its
        // previous reward.
        icon->SetSprite(item ? ShopManager::Instance().GetPricIconSprite(item->Icon)
                             : std::nullopt);
      }
  }
}

}  // namespace game
