/*
 * Holds the texts that string events are raised and listened for under, as compile-time constants,
 * and declares a list that pairs them with their bus. A raiser and a listener meet only when both
 * pass equal text, so both use the constant: a misspelt identifier fails to compile, while a
 * misspelt literal would quietly name another event.
 */
#pragma once
// Names of the string events. Every name lives on exactly one bus; raisers and listeners take
// it from here.
#include <array>
#include <string_view>

namespace game {

// None has the value 0, so a value-initialised entry belongs to no bus.
enum class ListenerBus { None, EventMgr, EventListenerManager };

// Both strings are views and own no characters, so they must point at text that outlives the
// entry, as string literals do. Identifier and text are kept apart because they can differ, as
// with UpdatePositionEvent.
struct ListenerTypeEntry {
  std::string_view field;
  std::string_view text;
  ListenerBus bus;
};

// Static constexpr members are implicitly inline, so including this header in many places needs no
// separate definition. EventTable looks names up by view and copies the text into its own key only
// when a name is first added.
struct ListenerType {
  // Each text below occurs once. Two constants with equal text would be one event on the same bus,
  // and raising either would reach the listeners of both.
  static constexpr std::string_view OnRefreshGemText = "OnRefreshGemText";
  static constexpr std::string_view OnRefreshMoneyText = "OnRefreshMoneyText";
  static constexpr std::string_view OnTopLayerGoldChangeEff = "OnTopLayerGoldChangeEff";
  static constexpr std::string_view OnTopLayerGemChangeEff = "OnTopLayerGemChangeEff";
  static constexpr std::string_view OnTopLayerExpChangeEff = "OnTopLayerExpChangeEff";
  static constexpr std::string_view OnTopLayerPlayerExpChangeEff = "OnTopLayerPlayerExpChangeEff";
  static constexpr std::string_view OnTopLayerPassExpChangeEff = "OnTopLayerPassExpChangeEff";
  static constexpr std::string_view OnTopLayerUpTop = "OnTopLayerUpTop";
  static constexpr std::string_view OnTopLayerResetTop = "OnTopLayerResetTop";
  static constexpr std::string_view OnCloseTavernLayer = "OnCloseTavernLayer";
  static constexpr std::string_view OnUpdateTavernRedTips = "OnUpdateTavernRedTips";
  static constexpr std::string_view OnShowTavernTips = "OnShowTavernTips";
  static constexpr std::string_view OnTopLayerChangeTo = "OnTopLayerChangeTo";
  static constexpr std::string_view OnChangeLevel = "OnChangeLevel";
  static constexpr std::string_view OnChangeMainTab = "OnChangeMainTab";
  static constexpr std::string_view OnSelectedTab = "OnSelectedTab";
  static constexpr std::string_view OnUpdateUnlockFunction = "OnUpdateUnlockFunction";
  static constexpr std::string_view OnChangeMainMapProgress = "OnChangeMainMapProgress";
  static constexpr std::string_view OnChangeMainMapBoxAnim = "OnChangeMainMapBoxAnim";
  static constexpr std::string_view OnChangeCurrentVcam = "OnChangeCurrentVcam";
  static constexpr std::string_view OnRefreshOfflineReward = "OnRefreshOfflineReward";
  // Names are compared whole, so a listener for OnDrag hears neither OnBeginDrag nor OnEndDrag; it
  // has to be added under each name it wants.
  static constexpr std::string_view OnBeginDrag = "OnBeginDrag";
  static constexpr std::string_view OnDrag = "OnDrag";
  static constexpr std::string_view OnEndDrag = "OnEndDrag";
  static constexpr std::string_view OnScrollViewBeginDrag = "OnScrollViewBeginDrag";
  static constexpr std::string_view OnBuySoldier = "OnBuySoldier";
  static constexpr std::string_view OnSpawnSoldier = "OnSpawnSoldier";
  // The only constant whose text differs from its identifier: the key in the table is
  // "UpdatePosition".
  static constexpr std::string_view UpdatePositionEvent = "UpdatePosition";
  static constexpr std::string_view UpdateBossContent = "UpdateBossContent";
  static constexpr std::string_view OnChangeBossColor = "OnChangeBossColor";
  static constexpr std::string_view OnChangeSoldierColor = "OnChangeSoldierColor";
  static constexpr std::string_view OnChangeBagTab = "OnChangeBagTab";
  static constexpr std::string_view StartBattleRemoveBox = "StartBattleRemoveBox";
  static constexpr std::string_view OnMergeCard = "OnMergeCard";
  static constexpr std::string_view OnRecycleHeroCard = "OnRecycleHeroCard";
  static constexpr std::string_view OnRefreshBossView = "OnRefreshBossView";
  static constexpr std::string_view OnBattleRecruit = "OnBattleRecruit";
  static constexpr std::string_view OnUpdateBattlePower = "OnUpdateBattlePower";
  static constexpr std::string_view OnUpdateBattlePos = "OnUpdateBattlePos";
  static constexpr std::string_view OnUpdateArmyNum = "OnUpdateArmyNum";
  static constexpr std::string_view OnRefreshLuckyValue = "OnRefreshLuckyValue";
  static constexpr std::string_view OnTavernExpChange = "OnTavernExpChange";
  static constexpr std::string_view OnAddBattlePassExp = "OnAddBattlePassExp";
  static constexpr std::string_view OnGetBattlePassItem = "OnGetBattlePassItem";
  static constexpr std::string_view OnBattlePassLvUp = "OnBattlePassLvUp";
  static constexpr std::string_view OnBuyBattlePassVip = "OnBuyBattlePassVip";
  static constexpr std::string_view OnSetBattlePassLayer = "OnSetBattlePassLayer";
  static constexpr std::string_view UpdatePlayerExp = "UpdatePlayerExp";
  static constexpr std::string_view ClaimLevelReward = "ClaimLevelReward";
  static constexpr std::string_view OnUpdateQuest = "OnUpdateQuest";
  static constexpr std::string_view OnUpdateQuestSlider = "OnUpdateQuestSlider";
  static constexpr std::string_view OnUpdateQuestRedTips = "OnUpdateQuestRedTips";
  static constexpr std::string_view OnShowShopBuyTips = "OnShowShopBuyTips";
  static constexpr std::string_view OnInitShopView = "OnInitShopView";
  static constexpr std::string_view OnInitDailyPackView = "OnInitDailyPackView";
  static constexpr std::string_view OnLanguageChange = "OnLanguageChange";
  static constexpr std::string_view OnShowMergTips = "OnShowMergTips";
  static constexpr std::string_view OnUpdateSoldierCard = "OnUpdateSoldierCard";
  static constexpr std::string_view OnUpdateHeroCard = "OnUpdateHeroCard";
  // A key of its own, not a short form of "UpdatePosition": a listener under one does not hear the
  // other.
  static constexpr std::string_view UpdatePos = "UpdatePos";
  static constexpr std::string_view DeleteEffect = "DeleteEffect";
  static constexpr std::string_view DeleteEffectStartDrag = "DeleteEffectStartDrag";
  static constexpr std::string_view DeleteEffectEndDrag = "DeleteEffectEndDrag";
  // This is the 64th name, and the array type of All() carries that count. A new name needs the
  // size raised and an entry added; raising the size alone would still compile and leave a last
  // entry with empty views and bus None.
  static constexpr std::string_view FirstGetHero = "FirstGetHero";

  // Every name in declaration order, with the bus it is raised on (None: declared, unused).
  static const std::array<ListenerTypeEntry, 64>& All();
};

}  // namespace game
