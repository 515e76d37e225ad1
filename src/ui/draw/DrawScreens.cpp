#include "ui/draw/DrawScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/draw/DrawService.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"
#include "ui/draw/UITavernLayer.h"

namespace game {

void RegisterDrawScreens() {
  // Tavern, its slots and tips.
  if (!engine::UIManager::IsRegistered(UITavernGetCardTips::kName)) UITavernGetCardTips::Register();
  if (!engine::UIManager::IsRegistered(UITavernLayer::kName)) UITavernLayer::Register();
  DrawService::Register();

  // Draw results and the hero reveal.
  if (!engine::UIManager::IsRegistered(UITavernHero::kName)) UITavernHero::Register();
}

}  // namespace game
