#pragma once
// The battle screens as a player meets them: the game starts on a temporary store with the
// battle screens registered, switches to battle and waits until the board and the arrange
// screen stand; buttons are pressed through the engine's input by their path in a screen.
// Screens that later parts build are recorders (opened by name) or small stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/StageManager.h"
#include "battle/field/TeamController.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"
#include "game/field/FieldTestSupport.h"
#include "game/field/FormationFixture.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/IBuyDiamondTips.h"
#include "ui/battle/ITopLayer.h"

namespace game::test {

constexpr SoldierData Soldier(int id, int level) { return {id, SoldierType::Soldier, level}; }

// The missing-cash prompt as the arrange screen drives it.
class StandInPrompt : public engine::UIPanel, public IBuyDiamondTips {
 public:
  void SetCloseListener(std::function<void()> listener) override {
    closeListenerSet = static_cast<bool>(listener);
    ++closeListenerCalls;
  }
  void upView(std::int64_t lack, int kind) override {
    lackNum = lack;
    type = kind;
  }
  std::int64_t lackNum = -1;
  int type = -1;
  bool closeListenerSet = true;
  int closeListenerCalls = 0;
};

// The home top bar: counts the requests to hide its player level.
class StandInTopLayer : public engine::UIPanel, public ITopLayer {
 public:
  void OnHidePlayerLevel() override { ++levelHidden; }
  int levelHidden = 0;
};

class ScreenTest : public DataTest {
 public:
  // A control of an open screen by its path.
  static engine::GameObject* Control(const char* screen, const char* path) {
    engine::UIPanel* p = engine::UIManager::GetByName(screen);
    engine::Transform* t = p ? p->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }

 protected:
  void SetUp() override {
    DataTest::SetUp();
    UseShippedContent();
    PanelLog().clear();
    RegisterBattleScreens();
    engine::UIManager::Register<RecordedPanel<10>>("UIDrawCard", engine::UILayer::Common);
    engine::UIManager::Register<RecordedPanel<11>>("UIDrawCardLucky", engine::UILayer::Common);
    engine::UIManager::Register<RecordedPanel<12>>("UIDrawCardSection", engine::UILayer::Common);
    engine::UIManager::Register<RecordedPanel<13>>("UIBagLayer", engine::UILayer::Common);
    engine::UIManager::Register<StandInPrompt>(IBuyDiamondTips::kName, engine::UILayer::PopUp);
    engine::UIManager::Register<StandInTopLayer>(ITopLayer::kName, engine::UILayer::PopUp);
  }

  // The formation is saved at `stage` (trucks 0 and 1 with these grids), the game starts and
  // switches to battle; returns once the arrange screen is filled.
  void StartArrange(std::int32_t stage, std::vector<SoldierData> truck0,
                    std::vector<SoldierData> bag = {}) {
    truck0.resize(36);
    SetFormation(stage, truck0, {}, std::move(bag), {});
    Mgr().SaveData();
    main_ = GameScene::Build();
    for (int i = 0; i < 600 && !main_->started(); ++i) Step();
    ASSERT_TRUE(main_->started()) << main_->StartupError();
    // The start-up reads the shipped tables: a test's own tables replace them after it.
    if (tables_) tables_();
    main_->ChangeToBattle();
    for (int i = 0; i < 300 && !ArrangeFilled(); ++i) Step();
    ASSERT_TRUE(ArrangeFilled());
    Step(3);
  }
  static bool ArrangeFilled() {
    TeamController* board = TeamController::Peek();
    return board && !board->Mergk.empty() && engine::UIManager::GetByName("UIBattleArrange");
  }

  template <class T>
  static T* Panel() {
    return engine::UIManager::Get<T>();
  }
  // A player's tap on a control, and a frame for it to act.
  static void Press(const char* screen, const char* path) {
    engine::GameObject* control = Control(screen, path);
    ASSERT_NE(control, nullptr) << screen << "/" << path;
    ASSERT_TRUE(control->activeInHierarchy()) << screen << "/" << path;
    engine::InputDriver::TapElement(control);
    Step();
  }
  static std::int64_t Cash() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY); }
  static void SetCash(std::int64_t cash) {
    const std::int64_t now = Cash();
    if (cash > now) Mgr().ItemListData().AddItemNum(ConstValue::ITEM_MONEY, cash - now);
    if (cash < now)
      Mgr().ItemListData().DelItemNum(ConstValue::ITEM_MONEY,
                                      static_cast<std::int32_t>(now - cash));
  }
  static std::uint64_t Writes() { return engine::PlayerPrefs::Store().WriteCount(); }

  GameMain* main_ = nullptr;
  std::function<void()> tables_;
};

}  // namespace game::test
