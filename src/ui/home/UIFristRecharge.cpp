/*
 * Presents the first purchase gift with one button whose label and action depend on the gift's
 * state. Register builds the layout with empty texts, and OnInit fills them and picks the button's
 * label from the shared FirstRechargeData. A click goes to OnGoToShop, which closes the panel and
 * then either updates the gift's state or moves the shop to an item.
 */
#include "ui/home/UIFristRecharge.h"

#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/Image.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr std::int32_t kClaimable = 1;
constexpr std::int32_t kGemSection = 2;

std::string Tr(const char* key) { return engine::LocalizationManager::GetTranslation(key); }

}  // namespace

void UIFristRecharge::Register() {
  engine::UIManager::Register<UIFristRecharge>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIFristRecharge& panel) {
        engine::Transform* r = root.transform();
        panel.img_back = layout::AddButton("img_back", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* box = layout::AddImage("Root", r, {}, {900.f, 1100.f});
        box->SetColor(layout::kTrackColor);
        engine::Transform* b = box->transform();
        panel.txt_title = layout::AddText("txt_title", b, {0.f, 470.f}, {800.f, 80.f}, "", 52);
        panel.txt_card_title = layout::AddText("txt_card_title", b, {0.f, 330.f}, {600.f, 60.f});
        // The picture is a mark, so it takes no pointer input.
        layout::AddMark("img_hero", b, {0.f, 80.f}, {400.f, 400.f})->SetColor(layout::kFillColor);
        panel.txt_heroname =
            layout::AddText("txt_heroname", b, {0.f, -170.f}, {600.f, 70.f}, "", 44);
        panel.txt_herointroduction =
            layout::AddText("txt_herointroduction", b, {0.f, -280.f}, {800.f, 120.f});
        panel.btn_gotoshop =
            layout::AddButton("btn_gotoshop", b, {0.f, -440.f}, {360.f, 110.f}, layout::kGoColor);
        // Left empty here because the label depends on the state that OnInit reads.
        panel.txt_btn = layout::AddText("txt_btn", panel.btn_gotoshop->transform(), {},
                                        {360.f, 110.f}, "", layout::kLabelSize);
      });
}

std::shared_ptr<engine::UIPanelData> UIFristRecharge::CreateDefaultData() const {
  return std::make_shared<UIFristRechargeData>();
}

void UIFristRecharge::OnInit(engine::UIPanelData*) {
  engine::Handle<UIFristRecharge> self(this);
  UIHelp::OnBtnClick(img_back.Get(), [self] {
    if (self) self->CloseSelf();
  });
  UIHelp::OnBtnClick(btn_gotoshop.Get(), [self] {
    if (self) self->OnGoToShop();
  });
  if (txt_title) txt_title->SetText(Tr("UIFristRecharge/Title"));
  if (txt_card_title) txt_card_title->SetText(Tr("UIFristRecharge/Type"));
  // The hero's name comes from a fixed key, not from the purchase data.
  if (txt_heroname) txt_heroname->SetText(Tr(kHeroName));
  if (txt_herointroduction) txt_herointroduction->SetText(Tr("UIFristRecharge/Tips"));
  // With state 1 the button reads as a claim; any other value gives the shop label. OnGoToShop
  // reads the state again, so the click acts on the value at that moment.
  const bool claimable = GameDataMgr::Instance().FirstRechargeData().state == kClaimable;
  if (txt_btn)
    txt_btn->SetText(Tr(claimable ? "UIMainQuestLayer/Claim" : "UIFristRecharge/GoToShop"));
}

void UIFristRecharge::OnGoToShop() {
  FirstRechargeData& first = GameDataMgr::Instance().FirstRechargeData();
  // Read before closing, so the choice below rests on the state at the click even if closing
  // changes it. After CloseSelf the code uses just this local, the data manager's record and the
  // shop manager, since the panel may be gone.
  const std::int32_t state = first.state;
  CloseSelf();
  if (state == kClaimable)
    first.UpdateState(2, true);
  else
    ShopManager::Instance().MoveToItem(kGemSection, 1, false);
}

}  // namespace game
