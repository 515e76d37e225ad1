#include "ui/guide/GuideScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/guide/UIComposeGuide.h"
#include "ui/guide/UIGuide.h"
#include "ui/guide/UIGuideDragCapo.h"
#include "ui/guide/UIGuideScore.h"

namespace game {

void RegisterGuideScreens() {
  // The tutorial overlay.
  if (!engine::UIManager::IsRegistered(UIGuide::kName)) UIGuide::Register();
  // The drag and merge tutorials of the formation board.
  if (!engine::UIManager::IsRegistered(UIGuideDragCapo::kName)) UIGuideDragCapo::Register();
  if (!engine::UIManager::IsRegistered(UIComposeGuide::kName)) UIComposeGuide::Register();
  // The rating prompt.
  if (!engine::UIManager::IsRegistered(UIGuideScore::kName)) UIGuideScore::Register();
  if (!engine::UIManager::IsRegistered(UIGuideToRate::kName)) UIGuideToRate::Register();
  if (!engine::UIManager::IsRegistered(UIGuideFeedBack::kName)) UIGuideFeedBack::Register();
}

}  // namespace game
