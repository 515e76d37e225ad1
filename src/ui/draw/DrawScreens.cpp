/*
 * Makes the card draw panels known to the panel manager and installs the service through which the
 * player data opens some of them. Each panel is checked by its name first, so a repeated call
 * skips those already present. Registering only records how to build a panel; opening one is a
 * separate step that needs this to have run.
 */
#include "ui/draw/DrawScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/draw/DrawService.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/draw/UIDrawCardLucky.h"
#include "ui/draw/UIDrawCardSection.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"
#include "ui/draw/UITavernLayer.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/draw/UITavernSoldierThirty.h"
#include "ui/draw/UITavernSoldierThree.h"
#include "ui/draw/UITavernTenBuyTips.h"
#include "ui/draw/UITavernTenItems.h"
#include "ui/draw/UITreasureBox.h"
#include "ui/draw/UITreasureOpen.h"

namespace game {

// A new draw panel needs its own guarded line here, or opening it through the manager will find no
// registration.
void RegisterDrawScreens() {
  // Tavern, its slots and tips.
  if (!engine::UIManager::IsRegistered(UITavernGetCardTips::kName)) UITavernGetCardTips::Register();
  if (!engine::UIManager::IsRegistered(UITavernLayer::kName)) UITavernLayer::Register();
  // Needs no guard: DrawService hands over the address of one static instance, so a second call
  // passes the same pointer.
  DrawService::Register();

  // Draw results and the hero reveal.
  if (!engine::UIManager::IsRegistered(UITavernHero::kName)) UITavernHero::Register();
  if (!engine::UIManager::IsRegistered(UITavernSoldier::kName)) UITavernSoldier::Register();
  if (!engine::UIManager::IsRegistered(UITavernSoldierThree::kName))
    UITavernSoldierThree::Register();
  if (!engine::UIManager::IsRegistered(UITavernTenBuyTips::kName)) UITavernTenBuyTips::Register();
  if (!engine::UIManager::IsRegistered(UITavernTenItems::kName)) UITavernTenItems::Register();
  if (!engine::UIManager::IsRegistered(UITavernSoldierThirty::kName))
    UITavernSoldierThirty::Register();

  // Cash soldier draw and lucky pick.
  if (!engine::UIManager::IsRegistered(UIDrawCard::kName)) UIDrawCard::Register();
  if (!engine::UIManager::IsRegistered(UIDrawCardSection::kName)) UIDrawCardSection::Register();
  if (!engine::UIManager::IsRegistered(UIDrawCardLucky::kName)) UIDrawCardLucky::Register();

  // Treasure boxes.
  if (!engine::UIManager::IsRegistered(UITreasureBox::kName)) UITreasureBox::Register();
  if (!engine::UIManager::IsRegistered(UITreasureOpen::kName)) UITreasureOpen::Register();
}

}  // namespace game
