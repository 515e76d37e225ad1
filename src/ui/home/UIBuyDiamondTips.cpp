/*
 * Turns a shortfall in one currency into two purchasable offers. SetData or upView stores the
 * amount and section, then scans that section's shop rows, picks two ids and hands each to
 * ShowOffer, which fills a view and ties its button to Buy. Both ways out, Buy and OnMoreClick,
 * copy what they need, close the panel and only then act. OnInit must come before the first fill,
 * because it saves the layout's title that upView puts back for kinds other than cash.
 */
#include "ui/home/UIBuyDiamondTips.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "battle/field/GameMain.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/TextFormat.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kCashTitle = "UITavern/CashSupply";
constexpr const char* kGemTitle = "Not enough gems";

// The amount a shop row's Name gives; none (with an error) for a Name that is not a whole
// number.
std::optional<std::int64_t> OfferAmount(const EntityData_ShopCfg& row) {
  std::int64_t amount = 0;
  const std::string& name = row.Name;
  // from_chars stops at the first character it can't use, so success alone is not enough: "1200"
  // ends at the end of the text and passes, while "1200x" stops at the x and is refused. Leading
  // spaces and a plus sign are refused too, and a number beyond 64 bits comes back as an error in
  // ec.
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), amount);
  if (name.empty() || ec != std::errc() || end != name.data() + name.size()) {
    engine::Log::Error("[UIBuyDiamondTips] shop row " + std::to_string(row.ID) +
                       " has the Name \"" + name + "\", not an amount: the offer is left out");
    return std::nullopt;
  }
  return amount;
}

}  // namespace

UIBuyDiamondTips::UIBuyDiamondTips() = default;
UIBuyDiamondTips::~UIBuyDiamondTips() = default;

void UIBuyDiamondTips::Register() {
  engine::UIManager::Register<UIBuyDiamondTips>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIBuyDiamondTips& panel) {
        engine::Transform* r = root.transform();
        panel.panel_back =
            layout::AddButton("panel_back", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* box = layout::AddImage("PopupUI", r, {}, {900.f, 860.f});
        box->SetColor(layout::kTrackColor);
        engine::Transform* b = box->transform();
        panel.TitleText =
            layout::AddText("TitleText", b, {0.f, 360.f}, {700.f, 70.f}, kGemTitle, 44);
        panel.btn_tips_close = layout::AddButton("btn_tips_close", b, {390.f, 370.f}, {80.f, 80.f});
        layout::AddLabel(panel.btn_tips_close.Get(), "", "X");
        panel.Gird = layout::Node("Gird", b, {0.f, 40.f}, {760.f, 400.f});
        // Centres fall at x = -180 and 180, so view 0, which upView gives the covering offer,
        // stands on the left.
        for (int i = 0; i < kViewCount; ++i)
          panel.rewardItems[static_cast<std::size_t>(i)] =
              ActivityRewardItem::Build("rewarditem" + std::to_string(i + 1), panel.Gird.Get(),
                                        {-180.f + 360.f * static_cast<float>(i), 0.f});
        panel.btn_more = layout::AddButton("btn_more", b, {0.f, -340.f}, {300.f, 110.f});
        layout::AddLabel(panel.btn_more.Get(), "", "More");
      });
}

std::shared_ptr<engine::UIPanelData> UIBuyDiamondTips::CreateDefaultData() const {
  return std::make_shared<UIBuyDiamondTipsData>();
}

void UIBuyDiamondTips::OnInit(engine::UIPanelData*) {
  // Must be read before any fill: upView overwrites the text with the cash title, and this copy is
  // the only way back to the layout's one.
  if (TitleText) layoutTitle_ = TitleText->text();
  // The button closures hold a handle instead of a bare this and test it on each press, so a press
  // that comes after the panel is gone does nothing.
  engine::Handle<UIBuyDiamondTips> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(panel_back.Get(), close);
  UIHelp::OnBtnClick(btn_tips_close.Get(), close);
  UIHelp::OnBtnClick(btn_more.Get(), [self] {
    if (self) self->OnMoreClick();
  });
}

void UIBuyDiamondTips::SetData(std::int64_t lackNum, int type,
                               std::function<void()> closeListener) {
  _closeListener = std::move(closeListener);
  upView(lackNum, type);
}

void UIBuyDiamondTips::SetCloseListener(std::function<void()> listener) {
  _closeListener = std::move(listener);
}

void UIBuyDiamondTips::upView(std::int64_t lackNum, int type) {
  // Kept on every fill, so that the way to the shop matches the shortfall shown.
  mLackNum = lackNum;
  mType = type;
  if (TitleText)
    TitleText->SetText(type == IBuyDiamondTips::kCash
                           ? engine::LocalizationManager::GetTranslation(kCashTitle)
                           : layoutTitle_);
  std::optional<std::int32_t> small, large;
  std::int64_t smallAmount = 0, largeAmount = 0;
  // A null list skips the scan, which leaves both ids empty: the views are hidden and the warning
  // below is logged.
  if (const std::vector<Activity>* offers = ShopManager::Instance().GetShopBuyType(type)) {
    for (const Activity& offer : *offers) {
      const std::int32_t id = offer.shopItemData.id;
      const auto* row = EntityData_ShopCfgMgr::Instance().GetDataByID(id);
      if (!row || row->PriceType != 0) continue;
      std::optional<std::int64_t> amount = OfferAmount(*row);
      if (!amount) continue;
      // Doubling comes before the comparisons, so an offer counts with what it really grants: 500
      // doubled to 1000 covers a lack of 800.
      if (ShopManager::Instance().IsDouble(id)) *amount *= 2;
      // With a lack of 700 and offers of 500, 1000 and 3000, small ends as 1000 and large as 3000.
      // With a lack of 5000 small stays empty and both views get 3000. The strict comparisons keep
      // the earlier offer when amounts are equal.
      if (*amount >= lackNum && (!small || *amount < smallAmount)) {
        small = id;
        smallAmount = *amount;
      }
      if (!large || *amount > largeAmount) {
        large = id;
        largeAmount = *amount;
      }
    }
  }
  // The covering offer first (the largest when none covers), the largest second; a section
  // without a real-money offer shows neither.
  const std::array<std::optional<std::int32_t>, kViewCount> shown = {small ? small : large, large};
  for (std::size_t i = 0; i < rewardItems.size(); ++i) {
    ActivityRewardItem* view = rewardItems[i].Get();
    if (!view) continue;
    // Set in both directions on every fill, since an earlier fill of the same panel may have
    // hidden the view.
    view->gameObject()->SetActive(shown[i].has_value());
    if (shown[i]) ShowOffer(view, *shown[i]);
  }
  if (!large)
    engine::Log::Warning("[UIBuyDiamondTips] shop section " + std::to_string(type) +
                         " has no real-money offer to show");
}

void UIBuyDiamondTips::ShowOffer(ActivityRewardItem* view, std::int32_t shopId) {
  const auto* row = EntityData_ShopCfgMgr::Instance().GetDataByID(shopId);
  if (!row) return;
  view->ShowRow(*row);
  engine::Handle<UIBuyDiamondTips> self(this);
  UIHelp::OnBtnClick(view->img_reward_btn.Get(), [self, shopId] {
    if (self) self->Buy(shopId);
  });
}

// Closes the prompt before payment starts. The payment callback captures only the shop id, so it
// doesn't depend on the panel, and it raises the purchase count before the event, so listeners
// that read the count see the new one.
void UIBuyDiamondTips::Buy(std::int32_t shopId) {
  const auto* row = EntityData_ShopCfgMgr::Instance().GetDataByID(shopId);
  if (!row) return;
  const std::string id = std::to_string(shopId);
  const std::string price = ToText(row->Price);
  const std::string name = row->Name;
  CloseSelf();
  UIHelp::PayForProduct(id, price, name, [shopId](const std::string&) {
    GameDataMgr::Instance().ShopData().UpdataBuyCount(shopId);
    EventListenerManager::Instance().Trigger(ListenerType::OnInitShopView);
  });
}

void UIBuyDiamondTips::OnMoreClick() {
  if (_closeListener) _closeListener();
  // Copied to locals because the values are still needed after CloseSelf, when the members should
  // no longer be relied on.
  const int type = mType;
  const std::int64_t lack = mLackNum;
  CloseSelf();
  if (GameMain* main = GameMain::Peek())
    main->ChangeToHome(false);
  else
    engine::Log::Warning("[UIBuyDiamondTips] no start-up object to switch to the home scene");
  // The shop keeps its amounts in 32 bits.
  const auto need = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(lack, 0, std::numeric_limits<std::int32_t>::max()));
  // Reached with or without a GameMain. The need passed is already limited: a negative lack
  // becomes 0 and 3000000000 becomes 2147483647, where a plain cast could give a wrong or negative
  // amount.
  ShopManager::Instance().MoveToItem(type, need, false);
}

}  // namespace game
