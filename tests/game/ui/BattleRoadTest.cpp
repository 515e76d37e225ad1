// The battle road of a new game played through the screens only: the buttons found by their
// paths and the pointer pressed, dragged and released over the board and the card bag. The data
// layer is touched only to set a precondition (the stage a player has reached).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/field/UIHeroInfoLayer.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "data/BagData.h"
#include "data/PlayerDataInfo.h"
#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/battle/UIBattlePause.h"
#include "ui/battle/UIDefeatLayer.h"
#include "ui/battle/UIVictoryLayer.h"
#include "ui/draw/DrawScreens.h"

namespace game::test {
namespace {

constexpr const char* kArrange = UIBattleArrange::kName;
constexpr const char* kBattle = UIBattleLayer::kName;
constexpr const char* kPause = UIBattlePause::kName;
constexpr const char* kDraw = "UIDrawCard";

using Params = ISdkFacade::EventParams;

class BattleRoadTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    RegisterDrawScreens();
    EventListenerManager::Instance().AddEventListener(ListenerType::OnBattleRecruit, this,
                                                      [this] { ++casts_; });
  }
  void TearDown() override {
    EventListenerManager::Instance().RemoveEventListener(this);
    GameScreenTest::TearDown();
  }

  // The game on the stored record (a new game on the empty store); from then on its analytics
  // go to the recorder in place of the SDK the start-up installs.
  void StartRecordingEvents() {
    StartGame();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk_);
  }

  // The parameters of each analytics event of that name, in order.
  std::vector<Params> Events(const std::string& name) const {
    std::vector<Params> out;
    for (const auto& [n, params] : sdk_.events)
      if (n == name) out.push_back(params);
    return out;
  }
  static Params Level(std::int32_t stage) { return {{"level", std::to_string(stage)}}; }

  static float Blend() {
    auto* brain = engine::Camera::main()->gameObject()->GetComponent<engine::CameraBrain>();
    return brain ? brain->DefaultBlend.time : -1.f;
  }
  static int Soldiers() { return Board()->GetSelfSoldierCount(); }
  static std::int32_t KillCash(int kills) {
    return ConstantTable::NumInt(ConstKey::Enemy_Soldier_Gold) * kills;
  }

  FakeSdk sdk_;
  int casts_ = 0;
};

// A new game's first stage is won with its first soldiers; the claim grants the rewards and
// they are on disk. The second stage opens the buy and bag buttons: soldiers are bought until the
// cash runs out (the last one into the bag), two equal ones merged by a drag, and the bag's card
// dragged onto the grid the merge freed.
TEST_F(BattleRoadTest, ANewGameWinsTheFirstStageAndArrangesTheSecond) {
  StartRecordingEvents();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Stage(), 1);
  EnterArrange();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FLOAT_EQ(Blend(), 0.4f);
  // Buying and the bag open after the first stage.
  EXPECT_FALSE(Control(kArrange, "btn_buy")->activeSelf());
  EXPECT_FALSE(Control(kArrange, "btn_bag")->activeSelf());
  ASSERT_GT(Soldiers(), 0);

  Fight();
  ASSERT_FALSE(HasFatalFailure());
  const int enemies = Panel<UIBattleLayer>()->GetData<UIBattleLayerData>()->enemyTotalNum;
  ASSERT_GT(enemies, 0);
  EXPECT_EQ(Events("levelStart"), std::vector<Params>{Level(1)});
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBattleArrange>());
  EXPECT_FLOAT_EQ(Blend(), 1.f);  // the cut scene's blend

  // The pause stops the clock; continue runs it again.
  Step(10);
  Press(kBattle, "BtnPause");
  ASSERT_NE(Panel<UIBattlePause>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  const float paused = engine::Time::time();
  Step(60);
  EXPECT_EQ(engine::Time::time(), paused);
  EXPECT_EQ(State(), StageState::Battle);
  Press(kPause, "BtnContinue");
  EXPECT_EQ(Panel<UIBattlePause>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  Step();
  EXPECT_GT(engine::Time::time(), paused);

  ASSERT_TRUE(FightToTheEnd()) << "stage 1 still fighting after " << kBattleLimit << " s";
  EXPECT_EQ(Panel<UIBattleLayer>(), nullptr);
  // The stage moved on with the victory, in one write before the screen comes.
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(RecordOnDisk().Level, 2);
  UIVictoryLayer* win = AwaitResult<UIVictoryLayer>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Events("levelVictory"), std::vector<Params>{Level(2)});
  // Every enemy fell: each pays the kill cash (stage 1 has no special reward).
  EXPECT_EQ(win->GetData<UIVictoryLayerData>()->enemyDeathNum, enemies);
  EXPECT_EQ(win->moneyNum, KillCash(enemies));
  const auto* row = EntityData_StageCfgMgr::Instance().GetDataByID(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(win->playerExpNum, row->PlayerExp);
  EXPECT_EQ(win->gemNum + win->medalNum + win->expNum + win->normaoBoxNum + win->goldBoxNum, 0);

  const std::int64_t cash = Cash();
  const std::int32_t exp = Mgr().saveData.EXP;
  const std::int32_t won = win->moneyNum;
  Step(30);  // the screen's rolls play out
  Press(UIVictoryLayer::kName, "BtnBack");
  Step(30);
  EXPECT_FALSE(engine::UIManager::IsOpen<UIVictoryLayer>());
  EXPECT_TRUE(HomeShows());
  EXPECT_EQ(State(), StageState::None);
  EXPECT_EQ(Cash(), cash + won);
  EXPECT_EQ(Mgr().saveData.EXP, exp + row->PlayerExp);
  {
    const SaveData disk = RecordOnDisk();
    EXPECT_EQ(disk.Cash, cash + won);
    EXPECT_EQ(disk.EXP, exp + row->PlayerExp);
    EXPECT_EQ(disk.Level, 2);
  }

  // Stage 2: the arrange screen again, with the arrange blend back.
  EnterArrange();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FLOAT_EQ(Blend(), 0.4f);
  auto* arrange = Panel<UIBattleArrange>();
  ASSERT_TRUE(Control(kArrange, "btn_buy")->activeInHierarchy());

  // Each press opens the cash draw, which spends the price the button showed as it opens; its
  // confirm button flies the soldier onto the board while a grid is free, else into the bag.
  // A press the cash does not cover buys nothing.
  int bought = 0;
  const int onBoard = Soldiers();
  for (int i = 0; i < 20; ++i) {
    const std::int64_t before = Cash();
    const std::int64_t price = std::stoll(arrange->txt_buy_money->text());
    const std::size_t bag = Mgr().BagData().SoldierList.size();
    const int squads = Soldiers();
    Press(kArrange, "btn_buy");
    Step(2);
    if (price > before) {
      EXPECT_EQ(engine::UIManager::GetByName(kDraw), nullptr);
      EXPECT_EQ(Cash(), before);
      EXPECT_EQ(Soldiers() + Mgr().BagData().SoldierList.size(), squads + bag);
      break;
    }
    ASSERT_NE(engine::UIManager::GetByName(kDraw), nullptr);
    EXPECT_EQ(Cash(), before - price);
    Hold(2.2f);  // the reveal
    Press(kDraw, "ContentUI/BtnConfirm");
    Hold(0.75f);  // the flight
    EXPECT_EQ(engine::UIManager::GetByName(kDraw), nullptr);
    EXPECT_EQ(Soldiers() + Mgr().BagData().SoldierList.size(), squads + bag + 1);
    ++bought;
  }
  EXPECT_GT(bought, 0);
  EXPECT_EQ(Mgr().saveData.Draw_Soldier_Times, bought);
  ASSERT_EQ(Soldiers(), 6) << "the first truck is full";
  ASSERT_EQ(Mgr().BagData().SoldierList.size(), static_cast<std::size_t>(onBoard + bought - 6));
  EXPECT_EQ(RecordOnDisk().Cash, Cash());

  // Two equal soldiers merged by dragging one onto the other.
  const auto [from, onto] = EqualPair();
  ASSERT_GE(from, 0) << "no two equal soldiers to merge";
  const SoldierData card = Cards(0)[onto];
  DragSquad(0, from, 0, onto);
  EXPECT_EQ(Cards(0)[from], SoldierData{});
  EXPECT_EQ(Cards(0)[onto].soldierId, card.soldierId);
  EXPECT_EQ(Cards(0)[onto].level, card.level + 1);
  EXPECT_EQ(Soldiers(), 5);
  EXPECT_EQ(RecordOnDisk().Member_Car_Soldier[onto].level, card.level + 1);

  // The bag over the board: its card lifted and dropped onto the freed grid.
  Press(kArrange, "btn_bag");
  ASSERT_NE(Bag(), nullptr);
  EXPECT_TRUE(Bag()->IsShown());
  EXPECT_FALSE(arrange->isShown());
  EXPECT_EQ(Events("clickBarracks"), std::vector<Params>{Level(2)});
  Step(2);
  SoldierCard* bagCard = SoldierCell(0);
  ASSERT_NE(bagCard, nullptr);
  const SoldierData dropped = bagCard->GetSoldierData();
  const std::size_t bagSize = Mgr().BagData().SoldierList.size();
  Lift(bagCard);
  MoveAndRelease(OverMarker(bagCard, Board()->GridMarker(0, from)));
  EXPECT_EQ(Cards(0)[from], dropped);
  EXPECT_EQ(Mgr().BagData().SoldierList.size(), bagSize - 1);
  EXPECT_EQ(Soldiers(), 6);
  {
    const SaveData disk = RecordOnDisk();
    EXPECT_EQ(disk.Member_Car_Soldier[from], dropped);
    EXPECT_EQ(disk.Soldier_Bag.size(), bagSize - 1);
  }
  Press(UIBagLayer::kName, "btn_back");
  EXPECT_TRUE(arrange->isShown());
  EXPECT_FLOAT_EQ(Blend(), 0.4f);

  // The way home that the home screens take closes the arrange screen and the hero bars.
  ASSERT_TRUE(engine::UIManager::IsOpen<UIHeroInfoLayer>());
  main_->ChangeToHome(false);
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBattleArrange>());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIHeroInfoLayer>());
}

// A player whose six soldiers of level 4 fall short of stage 28 (set up in the record): double
// speed and auto battle are switched on and kept, auto battle releases the missile charges
// without a press, and the defeat pays the kill cash alone and keeps the stage.
TEST_F(BattleRoadTest, AutoBattleAtDoubleSpeedLosesAndTheDefeatPaysItsKills) {
  constexpr std::int32_t kStage = 28;
  SetFormation(
      kStage,
      {Card(1001, 4), Card(1002, 4), Card(1001, 4), Card(1002, 4), Card(1001, 4), Card(1002, 4)},
      {}, {}, {});
  Mgr().SaveData();
  StartRecordingEvents();
  ASSERT_FALSE(HasFatalFailure());
  EnterArrange();
  ASSERT_FALSE(HasFatalFailure());
  Fight();
  ASSERT_FALSE(HasFatalFailure());
  UIBattleLayer* battle = Panel<UIBattleLayer>();
  const int enemies = battle->GetData<UIBattleLayerData>()->enemyTotalNum;

  Press(kBattle, "BtnSpeedUp");
  EXPECT_EQ(engine::Time::timeScale(), 2.f);
  EXPECT_EQ(battle->TextMultiple->text(), "x2");
  Press(kBattle, "BtnAutoBattle");
  EXPECT_TRUE(battle->ImageOn->enabled());
  EXPECT_EQ(Events("clickAutoButton"), (std::vector<Params>{{{"autoState", "1"}}}));
  {
    const SaveData disk = RecordOnDisk();
    EXPECT_EQ(disk.Speedup, 2);
    EXPECT_TRUE(disk.Auto_Battle);
  }

  const float start = engine::Time::time();
  const std::int64_t frames = engine::Time::frameCount();
  ASSERT_TRUE(FightToTheEnd()) << "stage " << kStage << " still fighting";
  // Double speed: twice the game time of the frames stepped.
  EXPECT_NEAR(engine::Time::time() - start,
              2.f * kFrame * static_cast<float>(engine::Time::frameCount() - frames), 0.1f);
  EXPECT_GT(casts_, 0) << "auto battle released no missile";
  EXPECT_EQ(Events("clickMissile").size(), static_cast<std::size_t>(casts_));
  EXPECT_EQ(Panel<UIBattleLayer>(), nullptr);

  UIDefeatLayer* loss = AwaitResult<UIDefeatLayer>();
  ASSERT_NE(loss, nullptr) << "stage " << kStage << " was won";
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Events("levelFail"), std::vector<Params>{Level(kStage)});
  const int kills = loss->GetData<UIDefeatLayerData>()->enemyDeathNum;
  EXPECT_GT(kills, 0);
  EXPECT_LT(kills, enemies);
  EXPECT_EQ(loss->moneyNum, KillCash(kills));

  const std::int64_t cash = Cash();
  Step(30);
  Press(UIDefeatLayer::kName, "BtnBack");
  Step(30);
  EXPECT_TRUE(HomeShows());
  EXPECT_EQ(Cash(), cash + KillCash(kills));
  const SaveData disk = RecordOnDisk();
  EXPECT_EQ(disk.Cash, cash + KillCash(kills));
  EXPECT_EQ(disk.Level, kStage);
  // The switches stay for the next battle.
  EXPECT_EQ(disk.Speedup, 2);
  EXPECT_TRUE(disk.Auto_Battle);
}

}  // namespace
}  // namespace game::test
