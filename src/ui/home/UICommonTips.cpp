/*
 * Builds a confirmation dialog over a full-screen dim button and connects its buttons. Register
 * hands the engine a builder that fills the panel's handles, OnInit attaches the clicks to them,
 * and SetData later supplies the texts and the action. The OK button reads that action at click
 * time, so SetData can be called after OnInit or repeated.
 */
#include "ui/home/UICommonTips.h"

#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/home/UILayout.h"

namespace game {

void UICommonTips::Register() {
  engine::UIManager::Register<UICommonTips>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UICommonTips& panel) {
        engine::Transform* r = root.transform();
        panel.panel_back =
            layout::AddButton("panel_back", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* box = layout::AddImage("PopupUI", r, {}, {800.f, 560.f});
        box->SetColor(layout::kTrackColor);
        engine::Transform* b = box->transform();
        panel.tipsTitle = layout::AddText("tipsTitle", b, {0.f, 220.f}, {600.f, 70.f}, "Tips", 44);
        panel.btn_tips_close = layout::AddButton("btn_tips_close", b, {350.f, 230.f}, {80.f, 80.f});
        layout::AddLabel(panel.btn_tips_close.Get(), "", "X");
        panel.txt_tips = layout::AddText("txt_tips", b, {0.f, 30.f}, {700.f, 200.f}, "", 36);
        panel.btn_tips_ok =
            layout::AddButton("btn_tips_ok", b, {0.f, -190.f}, {300.f, 110.f}, layout::kGoColor);
        layout::AddLabel(panel.btn_tips_ok.Get(), "UITavern/Confirm", "OK");
      });
}

std::shared_ptr<engine::UIPanelData> UICommonTips::CreateDefaultData() const {
  return std::make_shared<UICommonTipsData>();
}

void UICommonTips::OnInit(engine::UIPanelData*) {
  // The click handlers hold a handle instead of `this`, so a click that outlives the panel does
  // nothing.
  engine::Handle<UICommonTips> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(panel_back.Get(), close);
  UIHelp::OnBtnClick(btn_tips_close.Get(), close);
  UIHelp::OnBtnClick(btn_tips_ok.Get(), [self] {
    if (!self) return;
    // The action is copied first because it may close this panel or call SetData, which would
    // replace the stored function while it runs. For the same reason `self` is tested again before
    // closing.
    std::function<void()> call = self->affirmCallBack;
    if (call) call();
    if (self) self->CloseSelf();
  });
}

void UICommonTips::SetData(const std::string& tips, const std::string& title,
                           std::function<void()> call) {
  if (txt_tips) txt_tips->SetText(tips);
  // Replaces the previous action even with an empty one; OK then just closes.
  affirmCallBack = std::move(call);
  if (tipsTitle && !title.empty()) tipsTitle->SetText(title);
}

}  // namespace game
