/*
 * Draws the pass's current experience when the panel is initialised and closes the panel after a
 * fixed wait. Register supplies the layout by reusing UIMainBattlePass::BuildBar, and OnOpen
 * starts the HideUI coroutine that ends the panel. The values are read straight from the pass, so
 * nothing is counted up here.
 */
#include "ui/home/UIMainBattlePassEffect.h"

#include "data/BattlePassData.h"
#include "data/GameDataMgr.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainBattlePass.h"

namespace game {
void UIMainBattlePassEffect::Register() {
  engine::UIManager::Register<UIMainBattlePassEffect>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIMainBattlePassEffect& panel) {
        engine::Button* button =
            layout::AddButton("PanelBattlePass", root.transform(), {-250.f, 700.f}, {300.f, 150.f});
        engine::Transform* b = button->transform();
        // BuildBar names its children itself, so the paths below have to match the names it gives
        // them.
        UIMainBattlePass::BuildBar(b);
        panel.PanelBattlePass = button;
        panel.TextProgress = panel.FindControl<engine::Text>("PanelBattlePass/TextProgress");
        panel.SliderBattlePass =
            panel.FindControl<engine::Slider>("PanelBattlePass/SliderBattlePass");
        panel.TextLevel = panel.FindControl<engine::Text>("PanelBattlePass/TextLevel");
        panel.ReceiveMark = panel.FindControl<engine::Image>("PanelBattlePass/ReceiveMark");
      });
}

std::shared_ptr<engine::UIPanelData> UIMainBattlePassEffect::CreateDefaultData() const {
  return std::make_shared<UIMainBattlePassEffectData>();
}

void UIMainBattlePassEffect::OnInit(engine::UIPanelData*) { UpdatePanel(); }

void UIMainBattlePassEffect::OnOpen() { StartCoroutine(HideUI()); }

// The number is one above the pass's level, as on the widget: level 4 with 3 of 10 shows 5, "3/10"
// and a bar at 0.3.
void UIMainBattlePassEffect::UpdatePanel() {
  const BattlePassData& pass = GameDataMgr::Instance().BattlePassData();
  const std::int32_t need = pass.GetNextLvExp(-1);
  if (SliderBattlePass)
    SliderBattlePass->SetValue(need > 0 ? static_cast<float>(pass.Exp) / static_cast<float>(need)
                                        : 0.f);
  if (TextProgress) TextProgress->SetText(std::to_string(pass.Exp) + "/" + std::to_string(need));
  if (TextLevel) TextLevel->SetText(std::to_string(pass.Level + 1));
  if (ReceiveMark) ReceiveMark->gameObject()->SetActive(UIMainBattlePass::CanClaimUpTo(pass.Level));
}

engine::Routine UIMainBattlePassEffect::HideUI() {
  co_await engine::WaitForSeconds(kShowSeconds);
  CloseSelf();
}

}  // namespace game
