#include "ui/home/HomeScreens.h"

#include "engine/panels/UIManager.h"

namespace game {

void RegisterHomeScreens() {
  // Purchase and currency prompts.
}

}  // namespace game
