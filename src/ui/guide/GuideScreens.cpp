#include "ui/guide/GuideScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/guide/UIGuide.h"

namespace game {

void RegisterGuideScreens() {
  // The tutorial overlay.
  if (!engine::UIManager::IsRegistered(UIGuide::kName)) UIGuide::Register();
}

}  // namespace game
