#pragma once
// The tavern as a player meets it: the shipped tables (or some of them replaced), the draw and
// home screens registered as the app registers them, English texts, a recorded SDK and the
// tavern screen opened directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/DailyQuestData.h"
#include "data/ItemListData.h"
#include "data/TavernData.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "game/data/FixtureTables.h"
#include "game/field/FieldTestSupport.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UITavernHero.h"
#include "ui/draw/UITavernLayer.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/draw/UITavernSoldierThirty.h"
#include "ui/draw/UITavernSoldierThree.h"
#include "ui/draw/UITavernTenBuyTips.h"
#include "ui/draw/UITavernTenItems.h"
#include "ui/home/HomeScreens.h"

namespace game::test {

// The shipped tables, with the rows of the tables named here replaced by the given CSV rows
// (without the header line).
inline void LoadShippedConfigWithTables(const std::map<std::string, std::string>& tables) {
  LoadShippedConfigEdited([&tables](const std::string& table, std::string& text) {
    const auto replaced = tables.find(table);
    if (replaced != tables.end()) text = text.substr(0, text.find('\n') + 1) + replaced->second;
  });
}

class TavernTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    engine::Screen::SetResolution(1080, 1920);
    ASSERT_TRUE(engine::LocalizationManager::Init(std::string(CONVOY_CONTENT_DIR) + "/i18n"));
    engine::LocalizationManager::SetCurrentLanguage("English");
    RegisterHomeScreens();
    RegisterDrawScreens();
    ISdkFacade::Register(&sdk);
    UIHelp::IsNextDay();  // the day's reset is behind us
    UsePools();
  }
  void TearDown() override {
    engine::LocalizationManager::Reset();
    FieldTest::TearDown();
  }

  // The default pool rows 1 and 2 of the tables loaded last.
  static void UsePools() {
    TavernData& tavern = Mgr().TavernData();
    tavern.SetHeroDrawPoolCfg(EntityData_PoolCfgMgr::Instance().GetDataByID(1));
    tavern.SetDrawPoolCfg(EntityData_PoolCfgMgr::Instance().GetDataByID(2));
  }
  // Opens the tavern and lets it start.
  UITavernLayer* OpenTavern() {
    auto* tavern = engine::UIManager::Open<UITavernLayer>();
    Step();
    return tavern;
  }
  static UITavernLayer* Tavern() { return engine::UIManager::Get<UITavernLayer>(); }
  static ItemDrawSlot* GemSlot() { return Tavern()->ItemActivityDraw.Get(); }
  static ItemDrawSlot* CashSlot() { return Tavern()->ItemDefaultDraw.Get(); }
  static TavernData& Counters() { return Mgr().TavernData(); }

  static std::int64_t Balance(std::int32_t item) { return Mgr().ItemListData().GetItemNum(item); }
  static void SetBalance(std::int32_t item, std::int64_t amount) {
    const std::int64_t now = Balance(item);
    if (amount > now) Mgr().ItemListData().AddItemNum(item, amount - now);
    if (amount < now)
      Mgr().ItemListData().DelItemNum(item, static_cast<std::int32_t>(now - amount));
  }
  static void SetGems(std::int64_t n) { SetBalance(ConstValue::ITEM_GEM, n); }
  static void SetCash(std::int64_t n) { SetBalance(ConstValue::ITEM_MONEY, n); }

  // The soldier cards of a record, on the trucks and in the bag.
  static std::size_t SoldierCards(const SaveData& r) {
    return r.Soldier_Bag.size() + static_cast<std::size_t>(std::count_if(
                                      r.Member_Car_Soldier.begin(), r.Member_Car_Soldier.end(),
                                      [](const SoldierData& s) { return s.soldierId != 0; }));
  }
  // A running daily quest of each kind the draws advance, far from done.
  static void TrackDrawQuests() {
    auto& quests = Mgr().DailyQuestData();
    quests.questitemdata.clear();
    std::int32_t id = 900;
    for (QuestType t :
         {QuestType::PubGemsCard, QuestType::PubCashCard, QuestType::GetSoldier,
          QuestType::GetRareSoldier, QuestType::GetEpicSoldier, QuestType::GetTaleSoldier})
      quests.questitemdata.Set(id, {id++, t, 0, 0, 1000});
  }
  static std::int32_t QuestProgress(QuestType type) {
    for (const auto& [id, q] : Mgr().DailyQuestData().questitemdata)
      if (q.type == type) return q.passCount;
    return -1;
  }

  std::vector<std::string> Sent(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [n, params] : sdk.events)
      if (n == name) out.push_back(n);
    return out;
  }
  const ISdkFacade::EventParams* LastSent(const std::string& name) const {
    for (auto it = sdk.events.rbegin(); it != sdk.events.rend(); ++it)
      if (it->first == name) return &it->second;
    return nullptr;
  }

  // A player's tap on a control, and a frame for it to act.
  static void Tap(const engine::Component* c) {
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    engine::InputDriver::TapElement(c->gameObject());
    Step();
  }

  FakeSdk sdk;
};

}  // namespace game::test
