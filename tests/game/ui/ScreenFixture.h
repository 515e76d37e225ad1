#pragma once
// The battle screens as a player meets them: the game starts on a temporary store with the
// battle screens registered as the app registers them, switches to battle and waits until the
// board and the arrange screen stand; buttons are pressed and cards dragged through the
// engine's input. ScreenTest adds recorders (opened by name) and small stand-ins for the
// screens that later parts build.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/StageManager.h"
#include "battle/field/TeamController.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"
#include "game/field/BoardFixture.h"
#include "game/field/FieldTestSupport.h"
#include "game/field/FormationFixture.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/IBuyDiamondTips.h"
#include "ui/battle/ITopLayer.h"
#include "ui/battle/SoldierCard.h"
#include "ui/battle/UIBagLayer.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UIBattleLayer.h"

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
  void OnShowPlayerLevel() override { ++levelShown; }
  int levelHidden = 0;
  int levelShown = 0;
};

class GameScreenTest : public BoardTest {
 public:
  // A control of an open screen by its path.
  static engine::GameObject* Control(const char* screen, const char* path) {
    engine::UIPanel* p = engine::UIManager::GetByName(screen);
    engine::Transform* t = p ? p->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }

 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterBattleScreens();
  }

  // Switches to battle as the home map's battle button does; returns once the board and the
  // arrange screen stand.
  void EnterArrange() {
    EnterBattle(ArrangeFilled);
    if (!HasFatalFailure()) Step(3);
  }
  // The board stands and the arrange screen has bound its buttons (a screen opened again by a
  // later entry shows before the board has refilled it).
  static bool ArrangeFilled() {
    TeamController* board = TeamController::Peek();
    auto* arrange = engine::UIManager::Get<UIBattleArrange>();
    return board && !board->Mergk.empty() && arrange && arrange->btn_fight &&
           arrange->btn_fight->onClick.GetListenerCount() > 0;
  }

  template <class T>
  static T* Panel() {
    return engine::UIManager::Get<T>();
  }
  static StageState State() { return Manager::StageManager::Instance()->State; }
  static std::int32_t Stage() { return Mgr().PlayerData().Stage(); }

  // Every battle of the stages the tests play ends well within this much game time.
  static constexpr float kBattleLimit = 120.f;
  // The fight button, and frames until the cut scene has handed over to the battle screen.
  void Fight() {
    Press(UIBattleArrange::kName, "btn_fight");
    for (int i = 0; i < 300 && !(State() == StageState::Battle && Panel<UIBattleLayer>()); ++i)
      Step();
    ASSERT_EQ(State(), StageState::Battle);
    ASSERT_NE(Panel<UIBattleLayer>(), nullptr);
  }
  // Frames until the battle ends; false when it runs past the limit of game time.
  static bool FightToTheEnd() {
    const float end = engine::Time::time() + kBattleLimit;
    while (State() == StageState::Battle && engine::Time::time() < end) Step();
    return State() != StageState::Battle;
  }
  template <class Result>
  static Result* AwaitResult() {
    for (int i = 0; i < 300 && !Panel<Result>(); ++i) Step();
    return Panel<Result>();
  }
  static bool HomeShows() {
    return engine::GameObject::Find(GameMain::kHomeScene, true)->activeSelf() &&
           !engine::GameObject::Find(GameMain::kBattleScene, true)->activeSelf();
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

  // The first two squads of truck 0 with equal cards, as (from, onto) grids; -1 without.
  static std::pair<int, int> EqualPair() {
    const std::vector<SoldierData> cards = Cards(0);
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b)
        if (cards[a].soldierId != 0 && cards[a] == cards[b]) return {b, a};
    return {-1, -1};
  }
  static UIBagLayer* Bag() { return engine::UIManager::Get<UIBagLayer>(); }
  // The card that shows entry i of the soldier list.
  static SoldierCard* SoldierCell(int i) {
    for (SoldierCard* c : Bag()->SoldierCards())
      if (c->BagDataIndex() == i) return c;
    return nullptr;
  }
  // The centre of a control on the screen.
  static engine::Vector2 At(const engine::Component* c) {
    return engine::UI::ScreenCenter(dynamic_cast<const engine::RectTransform*>(c->transform()));
  }
  // Steps the game for `seconds` in frames of 10 ms.
  static void Hold(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 100.f + 0.5f); i < n; ++i)
      engine::PlayerLoop::Step(0.01f);
  }
  // Presses a card long enough to lift it.
  static void Lift(SoldierCard* card) {
    const engine::Vector2 at = At(card);
    engine::InputDriver::Press(at.x, at.y);
    Hold(0.3f);
  }
  // The screen point that holds a lifted card's model right over a marker.
  static engine::Vector2 OverMarker(const SoldierCard* card, const engine::Component* marker) {
    engine::Vector3 p = marker->transform()->position();
    if (card->SModel) {
      p.y = SoldierCard::kSoldierHoldHeight;
      p = p + card->SModel->transform()->forward().normalized() - engine::Vector3::forward();
    } else if (card->HModel) {
      p.y = SoldierCard::kHeroHoldHeight;
      p = p + card->HModel->transform()->forward().normalized();
    }
    return ScreenOf(p);
  }
  // Moves the pointer to `to`, holds there a few frames and releases.
  static void MoveAndRelease(engine::Vector2 to) {
    engine::InputDriver::Move(to.x, to.y);
    Frame(4);
    engine::InputDriver::Release(to.x, to.y);
    Frame(2);
  }
};

class ScreenTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    PanelLog().clear();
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
    StartGame();
    if (HasFatalFailure()) return;
    // The start-up reads the shipped tables: a test's own tables replace them after it.
    if (tables_) tables_();
    EnterArrange();
  }

  std::function<void()> tables_;
};

}  // namespace game::test
