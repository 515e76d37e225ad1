#include "ui/battle/BattleScreens.h"

#include "ui/battle/UIBagLayer.h"

namespace game {

void RegisterBattleScreens() {
  // Arrange screen, battle screen and pause.

  // Card bag and soldier cards.
  UIBagLayer::Register();

  // Victory, defeat and new-soldier screens.
}

}  // namespace game
