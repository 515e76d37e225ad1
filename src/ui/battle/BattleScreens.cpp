/*
 * Registers the battle screens with the panel manager by name and then installs the board service.
 * A name the manager already knows is skipped, so a repeated call leaves the existing registration
 * alone and adds just what is absent.
 */
#include "ui/battle/BattleScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/battle/BattleBoardService.h"
#include "ui/battle/UIBagLayer.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/battle/UIBattlePause.h"
#include "ui/battle/UIBoxAcquire.h"
#include "ui/battle/UIDefeatLayer.h"
#include "ui/battle/UISoldierGet.h"
#include "ui/battle/UISoliderUnlock.h"
#include "ui/battle/UIVictoryLayer.h"

namespace game {

void RegisterBattleScreens() {
  // Arrange screen, battle screen and pause.
  if (!engine::UIManager::IsRegistered(UIBattleArrange::kName)) UIBattleArrange::Register();
  if (!engine::UIManager::IsRegistered(UIBattleLayer::kName)) UIBattleLayer::Register();
  if (!engine::UIManager::IsRegistered(UIBattlePause::kName)) UIBattlePause::Register();

  // Card bag and soldier cards.
  if (!engine::UIManager::IsRegistered(UIBagLayer::kName)) UIBagLayer::Register();

  // Victory, defeat and new-soldier screens.
  if (!engine::UIManager::IsRegistered(UIVictoryLayer::kName)) UIVictoryLayer::Register();
  if (!engine::UIManager::IsRegistered(UIDefeatLayer::kName)) UIDefeatLayer::Register();
  if (!engine::UIManager::IsRegistered(UIBoxAcquire::kName)) UIBoxAcquire::Register();
  if (!engine::UIManager::IsRegistered(UISoldierGet::kName)) UISoldierGet::Register();
  if (!engine::UIManager::IsRegistered(UISoliderUnlock::kName)) UISoliderUnlock::Register();
  // No check is needed here: the service is a function-local static, so a second call hands over
  // the same object again.
  BattleBoardService::Register();
}

}  // namespace game
