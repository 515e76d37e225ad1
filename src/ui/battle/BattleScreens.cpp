#include "ui/battle/BattleScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/battle/UIBagLayer.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/battle/UIBattlePause.h"

namespace game {

void RegisterBattleScreens() {
  // Arrange screen, battle screen and pause.
  if (!engine::UIManager::IsRegistered(UIBattleArrange::kName)) UIBattleArrange::Register();
  if (!engine::UIManager::IsRegistered(UIBattleLayer::kName)) UIBattleLayer::Register();
  if (!engine::UIManager::IsRegistered(UIBattlePause::kName)) UIBattlePause::Register();

  // Card bag and soldier cards.
  if (!engine::UIManager::IsRegistered(UIBagLayer::kName)) UIBagLayer::Register();

  // Victory, defeat and new-soldier screens.
}

}  // namespace game
