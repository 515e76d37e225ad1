// The player trucks and the formation board of the battle half: the truck's position table and
// car request, the board queries, the set-up spread over frames, card placement, the shelf view,
// and the hand-over of the board through the cut scene to the end of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/field/EnemyTeam.h"
#include "battle/field/GameScene.h"
#include "battle/field/PoolManager.h"
#include "battle/field/StageRows.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "battle/field/ViewClasses.h"
#include "config/ConfigField.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "data/TeamGroup.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/EventMgr.h"
#include "game/config/ConfigTestSupport.h"
#include "game/data/FixtureTables.h"
#include "game/field/FieldTestSupport.h"

namespace game::test {
namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The catalogue's models carry the view classes: they are registered before it loads.
class ViewsFieldTest : public FieldTest {
 protected:
  void SetUp() override {
    if (!engine::ComponentRegistry::Contains("EnemyView")) ViewClasses::Register();
    FieldTest::SetUp();
  }
};

class TeamTest : public ViewsFieldTest {
 protected:
  // A truck at (10, 0, 5) with six grid anchors at (g, 2, 0) under a lifted anchor parent.
  Team* MakeTruck(TeamGroup& record) {
    GameObject* go = GameObject::Create("Team");
    go->transform()->SetPosition({10.f, 0.f, 5.f});
    auto* team = go->AddComponent<Team>();
    GameObject* anchors = GameObject::Create("PosList", go->transform());
    anchors->transform()->SetLocalPosition({0.f, 1.f, 0.f});
    for (int g = 0; g < 6; ++g)
      GameObject::Create("Grid", anchors->transform())
          ->transform()
          ->SetLocalPosition({static_cast<float>(g), 2.f, 0.f});
    team->posListTransform = engine::Handle<Transform>(anchors->transform());
    team->carContainer =
        engine::Handle<Transform>(GameObject::Create("Car", go->transform())->transform());
    team->teamData = &record;
    return team;
  }
};

TEST_F(TeamTest, GridAnchorsAndDropHeightsFollowTheCarForm) {
  TeamGroup record(0, {}, SoldierData{}, false);
  Team* team = MakeTruck(record);
  team->CarInfo = EntityData_CarCfgMgr::Instance().GetDataByID(TeamGroup::kDefaultCar);
  ASSERT_NE(team->CarInfo, nullptr);
  const EntityData_CarCfg& car = *team->CarInfo;

  Vector3 local, world;
  ASSERT_TRUE(team->TryGetLoacalPosByGridId(3, local));
  ASSERT_TRUE(team->TryGetWorldPosByGridId(3, world));
  EXPECT_EQ(local, Vector3(3.f, 2.f, 0.f));
  EXPECT_EQ(world, Vector3(13.f, 3.f, 5.f));
  for (int bad : {-1, 6}) {
    EXPECT_FALSE(team->TryGetWorldPosByGridId(bad, world)) << bad;
    EXPECT_EQ(world, Vector3{});
  }

  for (int g = 0; g < static_cast<int>(car.Form.size()); ++g) {
    float h = -1.f;
    ASSERT_TRUE(team->TryGetDrawHeight(g, h));
    EXPECT_EQ(h, car.FormAt(g) != 0 ? car.DropHeight : car.DropHeight_Moto) << g;
  }
  float h = -1.f;
  EXPECT_FALSE(team->TryGetDrawHeight(static_cast<int>(car.Form.size()), h));
  EXPECT_EQ(h, 0.f);

  record.bosspos = {1.f, 2.f, 3.f};
  EXPECT_EQ(team->HeroSeatPosition(), Vector3(11.f - car.InitialX, 2.f, 8.f));
}

TEST_F(TeamTest, ASecondCarRequestBeforeTheLoadKeepsOneCar) {
  hostObject->AddComponent<Manager::PoolManager>();
  TeamGroup record(0, {}, SoldierData{}, false);
  Team* team = MakeTruck(record);
  team->InitCar();
  team->InitCar();
  StepReal(1.f);
  ASSERT_TRUE(team->Car);
  EXPECT_EQ(team->carContainer->childCount(), 1);
  EXPECT_EQ(team->Car->transform()->localPosition(), Vector3(-team->CarInfo->InitialX, 0.f, 0.f));
}

TEST_F(TeamTest, BoardQueries) {
  struct Case {
    std::vector<std::int32_t> convoys;
    int column;
  };
  for (const Case& c : {Case{{}, 0}, Case{{5, 0, 0, 7}, 0}, Case{{0, 0, 3}, 2},
                        Case{{1, 0, 0, 0, 0, 4}, 2}, Case{{0, 2, 0}, 1}})
    EXPECT_EQ(TeamController::EnemyCamColumn(c.convoys), c.column);
  EXPECT_FALSE(TeamController::hasEnemy(3, {1, 1, 1}));
  EXPECT_FALSE(TeamController::hasEnemy(-1, {1}));

  int people = 0;
  EXPECT_TRUE(TeamController::GetLevelUpDataById(-5, 1, people));
  EXPECT_EQ(people, 1);
  EXPECT_FALSE(TeamController::GetLevelUpDataById(-5, 2, people));
  EXPECT_EQ(people, 1);

  EXPECT_EQ(TeamController::LogHeroesJson({}), "[]");
  EXPECT_EQ(TeamController::LogHeroesJson({{10403, 2, 1}, {7, 1, 0}}),
            "[{\"ID\":10403,\"Level\":2,\"Star\":1},{\"ID\":7,\"Level\":1,\"Star\":0}]");
}

// The battle half as the game builds it, with the view pools, on a formation of two unlocked
// trucks: truck 0 holds soldier 1001 on grid 0 (on the car) and soldier 1002 on grid 3 (a
// motorbike grid of the default car), truck 1 hero 10001 and soldier 1001 on grid 1.
class BoardTest : public ViewsFieldTest {
 protected:
  static constexpr SoldierData kBrawler{1001, SoldierType::Soldier, 1};
  static constexpr SoldierData kGunner{1002, SoldierType::Soldier, 1};
  static constexpr SoldierData kHero{10001, SoldierType::Soldier, 1};

  void SetUp() override {
    ViewsFieldTest::SetUp();
    hostObject->AddComponent<PoolManager>();
    for (TeamGroup& truck : Trucks()) {
      truck.UpdateHero(SoldierData{});
      for (GridData& g : truck.TeamList) g.ClearSoldierData();
    }
    LockFromTruck(2);
    Grid(0, 0).UpdateSoldierData(kBrawler);
    Grid(0, 3).UpdateSoldierData(kGunner);
    Trucks()[1].UpdateHero(kHero);
    Grid(1, 1).UpdateSoldierData(kBrawler);
    GameScene::BuildBattleHalf();
    board = TeamController::Peek();
    ASSERT_NE(board, nullptr);
  }

  static void LockFromTruck(int first) {
    for (TeamGroup& truck : Trucks()) truck.IsLocked = truck.TeamId >= first;
  }
  static std::vector<TeamGroup>& Trucks() { return Mgr().PlatformData().platformList; }
  static GridData& Grid(int team, int grid) {
    return Trucks()[static_cast<std::size_t>(team)].TeamList[static_cast<std::size_t>(grid)];
  }
  Team* Truck(int team) const { return board->GetTeam(team); }

  // Runs the set-up and the loads it started.
  void SetUpBoard(int stageNumber = 1) {
    Mgr().PlayerData().SetStage(stageNumber);
    board->StartCoroutine(board->Init());
    StepReal(1.f);
  }
  static Vector3 SquadLocal(const Team& team, int grid) {
    return team.GetSoldier(grid)->transform()->localPosition();
  }
  static Vector3 AnchorLocal(const Team& team, int grid) {
    Vector3 p;
    team.TryGetLoacalPosByGridId(grid, p);
    return p;
  }
  static int Persons(const Team& team, int grid) {
    int n = 0;
    team.GetSoldier(grid)->GetSoliderCount(n);
    return n;
  }

  TeamController* board = nullptr;
};

TEST_F(BoardTest, SetUpMakesTheTrucksInOneFrameFillsOneAFrameThenOneConvoyAFrame) {
  // Stage 24 has three convoys.
  Mgr().PlayerData().SetStage(24);
  LockFromTruck(2);
  const std::size_t convoys = StageRows::ForStage(24)->Enemy_Team.size();
  ASSERT_EQ(convoys, 3u);
  struct Seen {
    std::size_t trucks, filled, convoys;
  };
  std::vector<Seen> frames;
  auto look = [&] {
    std::size_t filled = 0;
    for (const auto& [i, team] : board->TeamDic()) filled += team->teamData ? 1 : 0;
    frames.push_back({board->TeamDic().size(), filled, board->EnemyTeamDic().size()});
  };
  board->StartCoroutine(board->Init());
  look();
  for (int f = 0; f < 9; ++f) {
    Step();
    look();
  }
  // The six trucks stand in the first frame with truck 0 filled; one more truck a frame, then
  // the convoys, the first in the frame after the last truck.
  const std::vector<std::size_t> filled{1, 2, 3, 4, 5, 6, 6, 6, 6, 6};
  const std::vector<std::size_t> made{0, 0, 0, 0, 0, 0, 1, 2, 3, 3};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(frames[f].trucks, 6u);
    EXPECT_EQ(frames[f].filled, filled[f]);
    EXPECT_EQ(frames[f].convoys, made[f]);
  }
  EXPECT_EQ(stage->State, StageState::Formation);

  StepReal(1.f);
  // Trucks and convoys on their anchors; the locked trucks show only their plate.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Team& team = *Truck(i);
    EXPECT_EQ(team.transform()->position(), board->teamPos->GetChild(i)->position());
    EXPECT_EQ(team.lockplaneprefab->gameObject()->activeSelf(), i > 1);
    EXPECT_EQ(team.gridContainer->gameObject()->activeSelf(), i <= 1);
    EXPECT_EQ(team.lockplaneprefab->Text(), std::to_string(i + 1));
    EXPECT_EQ(team.Soliders.size(), i <= 1 ? 6u : 0u);
  }
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(board->GetEnemyTeam(k)->transform()->position(),
              board->FirstEnemyPos->GetChild(k)->position());
  EXPECT_GT(board->GetEnemySoldierCount(), 0);
  // The slot markers of the two unlocked trucks.
  EXPECT_EQ(board->Mergk.size(), 12u);
  EXPECT_EQ(board->HeroMergk.size(), 2u);
}

TEST_F(BoardTest, SquadsStandOnTheirAnchorsLoweredByTheCarOrMotorbikeHeight) {
  SetUpBoard();
  const Team& truck = *Truck(0);
  const EntityData_CarCfg& car = *truck.CarInfo;
  EXPECT_EQ(car.ID, TeamGroup::kDefaultCar);
  EXPECT_EQ(SquadLocal(truck, 0), AnchorLocal(truck, 0) - Vector3(0.f, car.DropHeight, 0.f));
  EXPECT_EQ(SquadLocal(truck, 3), AnchorLocal(truck, 3) - Vector3(0.f, car.DropHeight_Moto, 0.f));
  EXPECT_EQ(Persons(truck, 0), 1);
  EXPECT_EQ(Persons(truck, 1), 0) << "an empty grid keeps a squad without models";
  EXPECT_TRUE(truck.GetSoldier(3)->ShowVehicle);
  EXPECT_FALSE(truck.GetSoldier(0)->ShowVehicle);
  EXPECT_EQ(board->GetSelfSoldierCount(), 3);
  // Each person carries its card's level for the label the window draws over it.
  const SoldierMerge& squad = *truck.GetSoldier(0);
  ASSERT_EQ(squad.SoliderModel.size(), 1u);
  EXPECT_EQ(squad.SoliderModel[0]->GetComponent<engine::Renderer>()->label,
            "Lv" + std::to_string(squad.SoliderGirdData->SoldierData.level));

  // The hero seat of truck 1 on its hero's car.
  const Team& heroTruck = *Truck(1);
  EXPECT_EQ(heroTruck.CarInfo->ID,
            EntityData_HeroCfgMgr::Instance().GetDataByID(kHero.soldierId)->Car);
  ASSERT_TRUE(heroTruck.Car);
  EXPECT_EQ(heroTruck.HeroSeat()->transform()->position(), heroTruck.HeroSeatPosition());
  EXPECT_TRUE(heroTruck.HeroSeat()->Hero);
}

// The start-up runs the set-up on its own behaviour: a board that goes half-way ends it.
TEST_F(BoardTest, TheSetUpEndsWhenTheBoardGoesHalfWay) {
  Mgr().PlayerData().SetStage(22);
  host->StartCoroutine(board->Init());
  Step(2);
  engine::Destroy(board->gameObject());
  Step(12);
  EXPECT_EQ(TeamController::Peek(), nullptr);
  EXPECT_EQ(ITeamController::Get(), nullptr);
}

// A press on a locked truck's plate tells the stage at which the truck unlocks.
TEST_F(BoardTest, PressingALockedTrucksPlateToastsItsUnlockStage) {
  SetUpBoard();
  const LockPlane& plate = *Truck(2)->lockplaneprefab;
  ASSERT_TRUE(plate.gameObject()->activeInHierarchy());
  Step(60);  // the board's camera settles
  const Vector3 top = engine::Camera::main()->WorldToScreenPoint(plate.transform()->position() +
                                                                 Vector3{0.f, 1.f, 0.f});
  engine::InputDriver::Tap(top.x, top.y);
  Step(2);
  const GameObject* toast = GameObject::Find("UIRoot/ToastNode/Text", true);
  ASSERT_NE(toast, nullptr);
  const std::int32_t stageOfTruck2 = ConstantTable::NumValues(ConstKey::Unlock_Car).at(2);
  EXPECT_EQ(toast->GetComponent<engine::Text>()->text(),
            "该车位在" + std::to_string(stageOfTruck2) + "关解锁");
}

// Two refreshes before the models arrive give one set of figures and one car.
TEST_F(BoardTest, RefreshesBeforeTheLoadsFinishGiveOneSetOfModels) {
  Mgr().PlayerData().SetStage(1);
  board->StartCoroutine(board->Init());
  Step(6);
  for (const auto& [i, team] : board->TeamDic()) {
    team->UpdateContent();
    if (!team->teamData->IsLocked) team->UpdateHero();
  }
  StepReal(1.f);
  EXPECT_EQ(Truck(0)->GetSoldierCount(), 2);
  EXPECT_EQ(Truck(1)->GetSoldierCount(), 1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Truck(i)->carContainer->childCount(), 1);
    EXPECT_EQ(Truck(i)->Soliders.size(), 6u);
  }
  EXPECT_EQ(Truck(1)->HeroSeat()->modelParent->childCount(), 1);
}

TEST_F(BoardTest, ACardClickFillsTheFirstFreeGridOrSeatUntilNoneIsLeft) {
  SetUpBoard();
  // Soldiers: truck 0 grid 1 is the first empty grid.
  ASSERT_TRUE(board->TryBattleSolider(kGunner));
  EXPECT_EQ(Grid(0, 1).SoldierData, kGunner);
  StepReal(0.5f);
  EXPECT_EQ(Persons(*Truck(0), 1), 1);
  while (board->TryBattleSolider(kGunner)) {
  }
  for (int t = 0; t < 2; ++t)
    for (int g = 0; g < 6; ++g) EXPECT_NE(Grid(t, g).SoldierData.soldierId, 0) << t << g;
  EXPECT_EQ(Grid(2, 0).SoldierData.soldierId, 0) << "locked trucks take no cards";

  // Heroes: truck 0 takes hero 10002 and its car: grid 3 rides the car now, grid 4 a motorbike.
  const SoldierData hero{10002, SoldierType::Soldier, 1};
  const Vector3 seatBefore = Truck(0)->HeroSeat()->transform()->position();
  ASSERT_TRUE(board->TryBattleHero(hero));
  StepReal(0.5f);
  const Team& truck = *Truck(0);
  const EntityData_CarCfg& car = *truck.CarInfo;
  EXPECT_EQ(car.ID, EntityData_HeroCfgMgr::Instance().GetDataByID(hero.soldierId)->Car);
  ASSERT_TRUE(truck.Car);
  EXPECT_EQ(truck.Car->gameObject()->name().rfind(car.Model, 0), 0u);
  EXPECT_EQ(truck.carContainer->childCount(), 1) << "the old car went back to its pool";
  EXPECT_EQ(truck.HeroSeat()->transform()->position(),
            truck.transform()->position() + Trucks()[0].bosspos - Vector3(car.InitialX, 0.f, 0.f));
  EXPECT_NE(truck.HeroSeat()->transform()->position(), seatBefore);
  EXPECT_EQ(SquadLocal(truck, 3), AnchorLocal(truck, 3) - Vector3(0.f, car.DropHeight, 0.f));
  EXPECT_EQ(SquadLocal(truck, 4), AnchorLocal(truck, 4) - Vector3(0.f, car.DropHeight_Moto, 0.f));
  EXPECT_FALSE(truck.GetSoldier(3)->ShowVehicle);
  EXPECT_TRUE(truck.GetSoldier(4)->ShowVehicle);
  EXPECT_FALSE(board->TryBattleHero(hero)) << "both unlocked trucks hold a hero";
}

// After a cash draw placed a card: the card's truck shows it, the markers refresh, and the next
// draw opens with its two tiers.
TEST_F(BoardTest, ADrawnCardShowsOnItsTruckAndTheNextDrawOpens) {
  engine::UIManager::Register<RecordedPanel<9>>("UIDrawCard", engine::UILayer::Common);
  SetUpBoard();
  int refreshed = 0;
  EventMgr::Instance().AddListener("DeleteEffect", this, [&] { ++refreshed; });
  Grid(1, 4).UpdateSoldierData(kGunner);
  const auto& tiers = EntityData_SoldierDrawCfgMgr::Instance().Dict();
  ASSERT_GE(tiers.size(), 2u);
  const EntityData_SoldierDrawCfg* first = &tiers.at_index(0).second;
  const EntityData_SoldierDrawCfg* top = &tiers.at_index(1).second;
  board->CreateStar(&Grid(1, 4), true, first, top);
  StepReal(0.5f);
  EXPECT_EQ(Persons(*Truck(1), 4), 1);
  EXPECT_EQ(refreshed, 1);
  const auto* data = OpenedWith<UIDrawCardData>("UIDrawCard");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->soldierDrawCfg, first);
  EXPECT_EQ(data->maxSoldierDrawCfg, top);
  EventMgr::Instance().RemoveListener(this);
}

TEST_F(BoardTest, TheShelfViewRaisesTheSquadsOntoTheirAnchorsAndBack) {
  SetUpBoard();
  int moved = 0;
  EventMgr::Instance().AddListener("UpdatePos", this, [&] { ++moved; });
  const Team& truck = *Truck(0);
  board->ShowTrunkCars(true);
  EXPECT_TRUE(board->BShowShelter());
  EXPECT_TRUE(truck.shelfContainer->activeSelf());
  EXPECT_FALSE(Truck(2)->shelfContainer->activeSelf()) << "a locked truck keeps its shelf off";
  for (int g : {0, 3}) EXPECT_EQ(SquadLocal(truck, g), AnchorLocal(truck, g)) << g;
  board->ShowTrunkCars(false);
  EXPECT_FALSE(truck.shelfContainer->activeSelf());
  EXPECT_EQ(SquadLocal(truck, 3),
            AnchorLocal(truck, 3) - Vector3(0.f, truck.CarInfo->DropHeight_Moto, 0.f));
  EXPECT_EQ(moved, 2);
  EventMgr::Instance().RemoveListener(this);
}

// The shipped tables with the convoy list of stage 1 replaced.
void LoadShippedConfigWithStageOneConvoys(const std::string& convoys) {
  LoadShippedConfigWithCell("Stage", "1", "Enemy_Team", convoys);
}

// A convoy entry of 0 makes a bare convoy at its anchor: hidden at the cut scene, still a block.
TEST_F(BoardTest, AnEmptyConvoyEntryStandsBareAtItsAnchorAndIsStillLinked) {
  LoadShippedConfigWithStageOneConvoys("10;0;20");
  ASSERT_EQ(StageRows::ForStage(1)->Enemy_Team, (std::vector<std::int32_t>{10, 0, 20}));
  SetUpBoard();
  ASSERT_EQ(board->EnemyTeamDic().size(), 3u);
  const EnemyTeam& bare = *board->GetEnemyTeam(1);
  EXPECT_EQ(bare.transform()->position(), board->FirstEnemyPos->GetChild(1)->position());
  EXPECT_EQ(bare.GetSoldierCount(), 0);
  EXPECT_FALSE(bare.car);
  EXPECT_GT(board->GetEnemyTeam(2)->GetSoldierCount(), 0);

  board->StartCutScene();
  EXPECT_FALSE(bare.gameObject()->activeSelf());
  EXPECT_TRUE(board->GetEnemyTeam(0)->gameObject()->activeSelf());
  while (stage->State == StageState::CutScene) Step();
  std::vector<GameEntity> entities;
  Game().GetEntities(entities);
  std::set<int> convoyBlocks;
  for (const GameEntity& e : entities)
    if (e.hasComponentsBattleVehicalComp() && e.isComponentsTagEnemyTag())
      convoyBlocks.insert(e.componentsBattleVehicalComp()->PosIdx);
  EXPECT_EQ(convoyBlocks, (std::set<int>{0, 1, 2}));
}

// A copy made for a bag card gives its pooled models back when it goes.
TEST_F(BoardTest, ADragCopyGoesAndItsModelsGoBackToTheirPools) {
  SetUpBoard();
  const GridData card(-1, -1, kBrawler);
  SoldierMerge* squad = board->TryCreateSoliderById(card, {});
  BossMerge* seat = board->TryCreateHeroById(GridData(-1, -1, kHero), {});
  ASSERT_TRUE(squad && seat);
  StepReal(0.5f);
  ASSERT_EQ(squad->SoliderModel.size(), 1u);
  ASSERT_TRUE(seat->Hero);
  const std::vector<engine::Handle<Base::View>> models{squad->SoliderModel[0], seat->Hero};
  board->RecycleDragCopy(squad);
  board->RecycleDragCopy(seat);
  Step();
  for (const auto& model : models) {
    ASSERT_TRUE(model) << "a pooled model outlives the copy";
    const ViewPrefabPool* pool = PoolManager::Instance()->PoolOf(model->ABName);
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->IsOut(model.Get()));
  }
}

// The fight button's hand-over: the board freezes, empty trucks hide, the formation is saved
// and reported, the cut scene runs, and at its end every truck and convoy is linked.
TEST_F(BoardTest, TheHandOverRunsThroughTheCutSceneToTheEndOfTheFight) {
  FakeSdk sdk;
  ISdkFacade::Register(&sdk);
  SetUpBoard();
  board->StartCutScene();

  EXPECT_EQ(stage->State, StageState::CutScene);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Truck(i)->gameObject()->activeSelf(), i <= 1) << "truck " << i;
  for (const char* markers : {"MergeKuang", "MergeKuangHero"}) {
    ASSERT_NE(board->transform()->Find(markers), nullptr) << markers;
    EXPECT_FALSE(board->transform()->Find(markers)->gameObject()->activeSelf()) << markers;
  }
  EXPECT_EQ(
      engine::Camera::main()->gameObject()->GetComponent<engine::CameraBrain>()->DefaultBlend.time,
      1.f);
  EXPECT_EQ(Truck(0)->teamAnim->currentStateName(), "0");
  EXPECT_EQ(Truck(1)->teamAnim->currentStateName(), "1");
  ASSERT_EQ(sdk.EventNames(), std::vector<std::string>{"levelSodierEmbattle"});
  const std::map<std::string, std::string> pairs(sdk.events[0].second.begin(),
                                                 sdk.events[0].second.end());
  EXPECT_EQ(pairs.at("capo"), "[{\"ID\":10001,\"Level\":1,\"Star\":0}]");
  EXPECT_EQ(pairs.at("level"), "1");
  EXPECT_EQ(pairs.at("soldierNum"), "36");
  EXPECT_EQ(pairs.at("topSoldierLevel"), "1");
  EXPECT_EQ(StoredRecord().Member_Car_Soldier[3], kGunner) << "the formation was saved";

  // 0.4 s + 1.3 s later the board is linked and the battle starts; the links are read before
  // the systems first run on them.
  const float start = engine::Time::time();
  while (stage->State == StageState::CutScene && engine::Time::time() - start < 3.f) Step();
  ASSERT_EQ(stage->State, StageState::Battle);
  EXPECT_NEAR(engine::Time::time() - start, 1.7f, kFrame + 1e-3f);
  std::vector<GameEntity> entities;
  Game().GetEntities(entities);
  std::set<int> playerBlocks;
  int convoyBlocks = 0, heroes = 0, onCar = 0, onMoto = 0;
  std::map<int, int> carOfBlock;
  for (const GameEntity& e : entities)
    if (e.isComponentsTagCarTag() && e.hasComponentsBattleViewParentComp())
      carOfBlock[e.componentsBattleViewParentComp()->TargetId] = e.componentsBaseIdComp()->Value;
  for (const GameEntity& e : entities) {
    if (e.hasComponentsBattleVehicalComp()) {
      if (e.isComponentsTagPlayerTag())
        playerBlocks.insert(e.componentsBattleVehicalComp()->PosIdx);
      else
        ++convoyBlocks;
    }
    if (!e.isComponentsTagPlayerTag() || e.isComponentsTagCarTag() ||
        !e.hasComponentsBattleViewParentComp() || e.hasComponentsBattleVehicalComp())
      continue;
    if (e.isComponentsTagHeroTag()) ++heroes;
    if (e.hasComponentsBattleAttachCarComp()) {
      ++onCar;
      EXPECT_EQ(e.componentsBattleAttachCarComp()->CarID,
                carOfBlock[e.componentsBattleViewParentComp()->TargetId]);
    } else {
      ++onMoto;
    }
  }
  EXPECT_EQ(playerBlocks, (std::set<int>{0, 1, 2, 3, 4, 5})) << "hidden trucks are blocks too";
  EXPECT_EQ(convoyBlocks, static_cast<int>(StageRows::ForStage(1)->Enemy_Team.size()));
  EXPECT_EQ(heroes, 1);
  // Truck 0: grid 0 on the car, grid 3 on a motorbike; truck 1: its hero and grid 1 on its car.
  EXPECT_EQ(onCar, 3);
  EXPECT_EQ(onMoto, 1);
  EXPECT_FALSE(Truck(0)->teamAnim->enabled()) << "the drive animations stop";

  for (int frame = 0; frame < 30 * 120 && stage->State == StageState::Battle; ++frame) Step();
  EXPECT_NE(stage->State, StageState::Battle) << "no side won";
  StepReal(2.1f);
  EXPECT_EQ(stage->State, StageState::None);
  EXPECT_TRUE(board->havePreload);
  ISdkFacade::Register(nullptr);

  // Back on the board: cameras and scenery as before the fight, and the next visit builds the
  // board again from the pools.
  board->Restart();
  EXPECT_TRUE(board->cutScene->InitCamera->activeSelf());
  SetUpBoard();
  EXPECT_EQ(board->teamParent->childCount(), 6);
  EXPECT_EQ(Truck(0)->GetSoldierCount(), 2);
  EXPECT_TRUE(Truck(1)->HeroSeat()->Hero);
  const auto* cars = PoolManager::Instance()->PoolOf(Truck(0)->CarInfo->Model);
  ASSERT_NE(cars, nullptr);
  EXPECT_EQ(cars->OutCount(), 1u) << "truck 0's car; truck 1 rides its hero's";
}

// A hero card whose model has not arrived when the fight starts links no hero unit.
TEST_F(BoardTest, AHeroWithoutAModelIsNotLinked) {
  SetUpBoard();
  Trucks()[0].UpdateHero({10002, SoldierType::Soldier, 1});
  Truck(0)->UpdateHero();  // its model is still loading
  ASSERT_FALSE(Truck(0)->HeroSeat()->Hero);
  board->StartFight();
  std::vector<GameEntity> entities;
  Game().GetEntities(entities);
  int heroes = 0;
  for (const GameEntity& e : entities) heroes += e.isComponentsTagHeroTag() ? 1 : 0;
  EXPECT_EQ(heroes, 1) << "only truck 1's hero";
}

// The enemy preview hands out one picture at a time and gives the last one back with the board.
TEST_F(BoardTest, TheEnemyPreviewKeepsOnePictureAndReleasesItWithTheBoard) {
  const int before = engine::RenderTexture::temporariesInUse();
  board->GetEnemyRenderTexture(320, 240);
  board->GetEnemyRenderTexture(320, 240);
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before + 1);
  engine::Destroy(board->gameObject());
  Step();
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before);
}

}  // namespace
}  // namespace game::test
