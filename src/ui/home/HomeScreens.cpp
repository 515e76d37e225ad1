#include "ui/home/HomeScreens.h"

#include "engine/panels/UIManager.h"
#include "ui/home/UIBuyDiamondTips.h"
#include "ui/home/UIBuyLoading.h"
#include "ui/home/UICommonTips.h"
#include "ui/home/UIMainMap.h"
#include "ui/home/UIOfflineLayer.h"
#include "ui/home/UIPayLoading.h"
#include "ui/home/UITopLayer.h"
#include "ui/home/UIWorldMap.h"

namespace game {

void RegisterHomeScreens() {
  // Purchase and currency prompts.
  if (!engine::UIManager::IsRegistered(UIBuyDiamondTips::kName)) UIBuyDiamondTips::Register();
  if (!engine::UIManager::IsRegistered(UIPayLoading::kName)) UIPayLoading::Register();
  if (!engine::UIManager::IsRegistered(UIBuyLoading::kName)) UIBuyLoading::Register();
  if (!engine::UIManager::IsRegistered(UICommonTips::kName)) UICommonTips::Register();
  // The top bar.
  if (!engine::UIManager::IsRegistered(UITopLayer::kName)) UITopLayer::Register();
  // The world map behind the map page.
  if (!engine::UIManager::IsRegistered(UIWorldMap::kName)) UIWorldMap::Register();
  // The map page.
  if (!engine::UIManager::IsRegistered(UIMainMap::kName)) UIMainMap::Register();
  // The idle reward screen (the map page's safe and BtnMap open it).
  if (!engine::UIManager::IsRegistered(UIOfflineLayer::kName)) UIOfflineLayer::Register();
}

}  // namespace game
