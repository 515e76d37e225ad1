/*
 * Lays out two buttons on a dimmed background and wires each as a way out of the pause. Both set
 * the time scale again and close the panel, but only the back button goes on to end the battle,
 * reset the field and go home. The code here restarts the clock and does not stop it.
 */
#include "ui/battle/UIBattlePause.h"

#include "battle/field/GameMain.h"
#include "battle/field/GameManager.h"
#include "battle/field/TeamController.h"
#include "data/FightData.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/core/Time.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/Image.h"
#include "ui/battle/UILayout.h"

namespace game {

void UIBattlePause::Register() {
  engine::UIManager::Register<UIBattlePause>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIBattlePause& p) {
        // The panel's background takes every press while the game stands.
        root.AddComponent<engine::Image>()->SetColor(layout::kDimColor);
        p.BtnContinue = layout::AddButton("BtnContinue", root.transform(), {0.f, 100.f},
                                          {400.f, 140.f}, layout::kGoColor);
        layout::AddLabel(p.BtnContinue.Get(), "UIBattlePause/Continue", "Continue", {}, {}, 44);
        p.BtnBack = layout::AddButton("BtnBack", root.transform(), {0.f, -100.f}, {400.f, 140.f});
        layout::AddLabel(p.BtnBack.Get(), "UIBattlePause/Home", "Leave battle", {}, {}, 44);
      });
}

std::shared_ptr<engine::UIPanelData> UIBattlePause::CreateDefaultData() const {
  return std::make_shared<UIBattlePauseData>();
}

void UIBattlePause::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnContinue.Get(), [this] {
    // The switch is read at the press, so the scale becomes 2 with double speed on and 1 with it
    // off.
    engine::Time::SetTimeScale(GameDataMgr::Instance().FightData().IsSpeedUpBattle() ? 2.f : 1.f);
    CloseSelf();
  });
  UIHelp::OnBtnClick(BtnBack.Get(), [this] {
    // Leaving ignores the double-speed switch, since the scale would otherwise stay at 2 outside
    // the battle.
    engine::Time::SetTimeScale(1.f);
    CloseSelf();
    // Each object is checked on its own, so a missing one does not keep the later steps from
    // running.
    if (Manager::GameManager* host = Manager::GameManager::Instance()) host->End();
    if (TeamController* board = TeamController::Peek()) board->Restart();
    if (GameMain* main = GameMain::Peek()) main->ChangeToHome(false);
  });
}

}  // namespace game
