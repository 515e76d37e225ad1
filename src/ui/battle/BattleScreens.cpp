#include "ui/battle/BattleScreens.h"

#include "ui/battle/BattleBoardService.h"
#include "ui/battle/UIBoxAcquire.h"
#include "ui/battle/UIDefeatLayer.h"
#include "ui/battle/UISoldierGet.h"
#include "ui/battle/UISoliderUnlock.h"
#include "ui/battle/UIVictoryLayer.h"

namespace game {

void RegisterBattleScreens() {
  // Arrange screen, battle screen and pause.

  // Card bag and soldier cards.

  // Victory, defeat and new-soldier screens.
  UIVictoryLayer::Register();
  UIDefeatLayer::Register();
  UIBoxAcquire::Register();
  UISoldierGet::Register();
  UISoliderUnlock::Register();
  BattleBoardService::Register();
}

}  // namespace game
