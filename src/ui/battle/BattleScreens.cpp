#include "ui/battle/BattleScreens.h"

namespace game {

void RegisterBattleScreens() {
  // Arrange screen, battle screen and pause.

  // Card bag and soldier cards.

  // Victory, defeat and new-soldier screens.
}

}  // namespace game
