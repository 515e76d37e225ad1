#include "ui/home/HomeScreens.h"

#include "data/DataViewServices.h"
#include "engine/panels/UIManager.h"
#include "ui/home/UIBattlePass.h"
#include "ui/home/UIBuyDiamondTips.h"
#include "ui/home/UIBuyLoading.h"
#include "ui/home/UICommonTips.h"
#include "ui/home/UIDailyPack.h"
#include "ui/home/UIEmptyPages.h"
#include "ui/home/UIFristRecharge.h"
#include "ui/home/UIHeroSource.h"
#include "ui/home/UILanguage.h"
#include "ui/home/UIMainBattlePassEffect.h"
#include "ui/home/UIMainHero.h"
#include "ui/home/UIMainHeroInfo.h"
#include "ui/home/UIMainMap.h"
#include "ui/home/UIMainQuestLayer.h"
#include "ui/home/UIMainShop.h"
#include "ui/home/UIMainSoldierInfo.h"
#include "ui/home/UIMainTab.h"
#include "ui/home/UIOfflineLayer.h"
#include "ui/home/UIPayLoading.h"
#include "ui/home/UIPlayerLevel.h"
#include "ui/home/UIQuestTips.h"
#include "ui/home/UISetting.h"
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
  // The battle pass: its screen (the map page's widget opens it) and the progress overlay.
  if (!engine::UIManager::IsRegistered(UIBattlePass::kName)) UIBattlePass::Register();
  if (!engine::UIManager::IsRegistered(UIMainBattlePassEffect::kName))
    UIMainBattlePassEffect::Register();
  // The tab bar and the pages without content; the shop's jumps ask the bar which tab shows.
  if (!engine::UIManager::IsRegistered(UIMainTab::kName)) UIMainTab::Register();
  RegisterEmptyPages();
  DataViewServices::screens().isShopTabShowing = [] {
    const auto* bar = engine::UIManager::Get<UIMainTab>();
    return bar && bar->curIndexTab == TabToggles::TabShop;
  };
  // The shop page (the tab bar's shop tab opens it by name), the daily packs and the first
  // purchase gift (the left column's buttons open them); the shop's jumps scroll the page.
  if (!engine::UIManager::IsRegistered(UIMainShop::kName)) UIMainShop::Register();
  if (!engine::UIManager::IsRegistered(UIDailyPack::kName)) UIDailyPack::Register();
  if (!engine::UIManager::IsRegistered(UIFristRecharge::kName)) UIFristRecharge::Register();
  DataViewServices::screens().shopContentMoveToPos = [](std::int32_t eventid, std::int32_t index,
                                                        std::int32_t neednum) {
    if (auto* shop = engine::UIManager::Get<UIMainShop>())
      shop->ContentMoveToPos(eventid, index, neednum);
  };
  // The daily quests page (the map page's BtnTask opens it) and the quest progress banner,
  // which the daily quest data view opens through its hook.
  if (!engine::UIManager::IsRegistered(UIMainQuestLayer::kName)) UIMainQuestLayer::Register();
  if (!engine::UIManager::IsRegistered(UIQuestTips::kName)) UIQuestTips::Register();
  // The hero detail (the heroes page, the soldier detail and the player level rows open it).
  if (!engine::UIManager::IsRegistered(UIMainHeroInfo::kName)) UIMainHeroInfo::Register();
  // The heroes page (the tab bar's heroes tab opens it by name), the soldier detail it opens
  // and the hero sources (the hero detail opens them).
  if (!engine::UIManager::IsRegistered(UIMainHero::kName)) UIMainHero::Register();
  if (!engine::UIManager::IsRegistered(UIMainSoldierInfo::kName)) UIMainSoldierInfo::Register();
  if (!engine::UIManager::IsRegistered(UIHeroSource::kName)) UIHeroSource::Register();
  // The player level track (the top bar's level button opens it) and the level-up screen (the
  // top bar opens it when its experience count-up ends on a higher level).
  if (!engine::UIManager::IsRegistered(UIPlayerLevel::kName)) UIPlayerLevel::Register();
  if (!engine::UIManager::IsRegistered(UIPlayerLevelUp::kName)) UIPlayerLevelUp::Register();
  // The settings (the map page's BtnSetting opens them) and the language choice they open.
  if (!engine::UIManager::IsRegistered(UISetting::kName)) UISetting::Register();
  if (!engine::UIManager::IsRegistered(UILanguage::kName)) UILanguage::Register();
}

}  // namespace game
