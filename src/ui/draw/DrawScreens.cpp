#include "ui/draw/DrawScreens.h"

#include "engine/panels/UIManager.h"

namespace game {

void RegisterDrawScreens() {
  // Tavern, its slots and tips.

  // Draw results and the hero reveal.
}

}  // namespace game
