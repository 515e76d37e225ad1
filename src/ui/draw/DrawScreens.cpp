#include "ui/draw/DrawScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/draw/UIDrawCardLucky.h"
#include "ui/draw/UIDrawCardSection.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"

namespace game {

void RegisterDrawScreens() {
  // Tavern, its slots and tips.
  if (!engine::UIManager::IsRegistered(UITavernGetCardTips::kName)) UITavernGetCardTips::Register();

  // Draw results and the hero reveal.
  if (!engine::UIManager::IsRegistered(UITavernHero::kName)) UITavernHero::Register();

  // Cash soldier draw and lucky pick.
  if (!engine::UIManager::IsRegistered(UIDrawCard::kName)) UIDrawCard::Register();
  if (!engine::UIManager::IsRegistered(UIDrawCardSection::kName)) UIDrawCardSection::Register();
  if (!engine::UIManager::IsRegistered(UIDrawCardLucky::kName)) UIDrawCardLucky::Register();
}

}  // namespace game
