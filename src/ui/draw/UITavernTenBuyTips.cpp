/*
 * Asks for confirmation before a ten-draw purchase and leaves the purchase itself to a callback
 * from the caller. Register describes how the panel is built, OnInit wires its three buttons, and
 * SetData then supplies the price and the callback. SetData has to be called for each use: without
 * it a fresh panel has an empty confirm label, and confirming only closes.
 */
#include "ui/draw/UITavernTenBuyTips.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/Image.h"
#include "ui/home/UILayout.h"

namespace game {

void UITavernTenBuyTips::Register() {
  using layout::AddText;
  using layout::Node;
  engine::UIManager::Register<UITavernTenBuyTips>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernTenBuyTips& panel) {
        engine::Transform* r = root.transform();
        panel.panel_back = layout::AddButton("panel_back", r, {}, {1080, 1920}, layout::kDimColor);
        engine::Transform* box = layout::AddImage("box", r, {}, {820, 560})->transform();
        panel.txt_tips =
            AddText("txt_tips", box, {0.f, 90.f}, {720, 200},
                    engine::LocalizationManager::GetTranslation("UITavern/Purchase"), 34);
        panel.btn_tips_close = layout::AddButton("btn_tips_close", box, {370.f, 240.f}, {80, 80});
        layout::AddLabel(panel.btn_tips_close, "", "X");
        panel.btn_tips_ok =
            layout::AddButton("btn_tips_ok", box, {0.f, -170.f}, {300, 110}, layout::kGoColor);
        panel.txt_tips_Confirm = AddText("txt_tips_Confirm", panel.btn_tips_ok->transform(), {},
                                         {300, 110}, "", layout::kLabelSize);
      });
}

std::shared_ptr<engine::UIPanelData> UITavernTenBuyTips::CreateDefaultData() const {
  return std::make_shared<UITavernTenBuyTipsData>();
}

void UITavernTenBuyTips::OnInit(engine::UIPanelData*) {
  // The backdrop fills the screen behind the box, so a press outside the box cancels just like the
  // X.
  UIHelp::OnBtnClick(panel_back.Get(), [this] { CloseSelf(); });
  UIHelp::OnBtnClick(btn_tips_close.Get(), [this] { CloseSelf(); });
  UIHelp::OnBtnClick(btn_tips_ok.Get(), [this] { OnAffirm(); });
}

void UITavernTenBuyTips::SetData(const EntityData_PoolCfg& cfg, std::function<void()> call) {
  // Price and callback are replaced together, so the label belongs to the draw that OnAffirm will
  // run; cfg is read here only and no reference to it is kept.
  affirmCallBack = std::move(call);
  if (txt_tips_Confirm) txt_tips_Confirm->SetText(std::to_string(cfg.TenConsecutiveDrawsPrice));
}

void UITavernTenBuyTips::OnAffirm() {
  // The draw may open its result screen: the prompt is closed after it, as the draw ran.
  if (affirmCallBack) affirmCallBack();
  CloseSelf();
}

}  // namespace game
