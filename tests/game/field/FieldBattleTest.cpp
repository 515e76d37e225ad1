// Whole fights on the battle field: the "GameManager" template's host, pools and stage manager,
// the saved formation's trucks against the stage's convoys with models spawned from the pools
// and linked as the board links them, and the catalogue's animation events driving the combat
// to the victory or the defeat road; a second fight takes its views from the pools again.
// Each model the fight names is a template of a unit or car view playing that model's clips
// from the catalogue, and each effect a bare effect view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/field/FieldServices.h"
#include "battle/field/PoolManager.h"
#include "battle/field/StageRows.h"
#include "battle/field/View.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/player/CatalogueTemplates.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "game/field/FieldTestSupport.h"
#include "game/field/ViewTestSupport.h"

namespace game::test {
namespace {

constexpr int kMaxFrames = 30 * 300;  // five minutes of game time

// The formation slots of both sides, face to face along z, as the board's anchors place them.
class Board : public IFormationBoard {
 public:
  Board() { Register(this); }
  ~Board() override { Register(nullptr); }
  engine::Vector3 GetSelfPosByTeamId(int i) override { return {X(i), 0, -Z(i)}; }
  engine::Vector3 GetEnemyPosByTeamId(int i) override { return {-X(i), 0, Z(i)}; }

 private:
  static float X(int i) { return i < 3 ? 3.f : -3.f; }
  static float Z(int i) { return 8.f + 6.f * static_cast<float>(i % 3); }
};

// The fight's linking, as the board does it at the end of the cut scene: every truck and
// convoy as a block, its car and the hero and soldiers on it.
class Fight {
 public:
  Fight(GameManager& host, Board& board) : host_(host), board_(board) {}

  void AddTrucks() {
    for (const TeamGroup& truck : GameDataMgr::Instance().PlatformData().platformList) {
      std::vector<Squad> squads;
      for (const GridData& grid : truck.TeamList)
        squads.push_back({grid.SoldierData.soldierId, grid.SoldierData.level});
      AddBlock(true, truck.TeamId, truck.Hero.soldierId, truck.Hero.level, truck.Hero.starLevel,
               squads, truck.IsLocked ? 0 : truck.CarId);
    }
  }
  void AddConvoys(int stage) {
    const auto* row = StageRows::ForStage(stage);
    ASSERT_TRUE(row);
    for (std::size_t slot = 0; slot < 6; ++slot) {
      const auto* convoy = EntityData_MotorcadeCfgMgr::Instance().GetDataByID(row->ConvoyAt(slot));
      if (!convoy) continue;
      std::vector<Squad> squads;
      const std::vector<std::int32_t> ids = StageRows::ConvoySoldierIds(convoy->Enemy);
      std::size_t start = 0;
      for (std::int32_t id : ids) {  // each part is "id;level"
        const std::size_t bar = std::min(convoy->Enemy.find('|', start), convoy->Enemy.size());
        const std::size_t semi = convoy->Enemy.find(';', start);
        const int level = semi < bar ? std::atoi(convoy->Enemy.c_str() + semi + 1) : 1;
        squads.push_back({id, level});
        start = bar + 1;
      }
      AddBlock(false, static_cast<int>(slot), convoy->Hero, convoy->Level, convoy->star, squads,
               StageRows::ConvoyCarId(*convoy));
    }
  }

  // Model names spawned, with how many of each.
  std::map<std::string, int> spawned;

 private:
  struct Squad {
    int soldierId, level;
  };

  enum class Kind { Player, Enemy, Car };
  Base::View* Spawn(const std::string& model, Kind kind) {
    if (!engine::Prefabs::Contains(model)) {
      engine::Prefabs::Register(model, [model, kind](engine::GameObject& root) {
        if (kind == Kind::Car)
          CarTemplate(root);
        else if (kind == Kind::Player)
          UnitTemplate<PlayerView>(root, model);
        else
          UnitTemplate<EnemyView>(root, model);
      });
    }
    Base::View* view = Manager::PoolManager::Instance()->Spawn(model);
    EXPECT_TRUE(view) << model;
    if (view) ++spawned[model];
    return view;
  }
  static void Place(Base::View* view, Base::View* block, engine::Vector3 local) {
    view->transform()->SetParent(block->transform(), false);
    view->transform()->SetLocalPosition(local);
  }

  void AddBlock(bool isPlayer, int slot, int heroId, int heroLv, int heroStar,
                const std::vector<Squad>& squads, int carId) {
    auto* block =
        engine::GameObject::Create(isPlayer ? "Team" : "EnemyTeam")->AddComponent<Base::View>();
    block->transform()->SetPosition(isPlayer ? board_.GetSelfPosByTeamId(slot)
                                             : board_.GetEnemyPosByTeamId(slot));
    if (!isPlayer) block->transform()->SetForward({0, 0, -1});
    const int blockId = Id(host_.LinkBlock(ViewRef(block), isPlayer, slot));

    const auto* car = EntityData_CarCfgMgr::Instance().GetDataByID(carId);
    if (!car) return;  // a locked truck is a block without a car or units
    Base::View* carView = Spawn(car->Model, Kind::Car);
    if (!carView) return;
    Place(carView, block, {-car->InitialX, 0, 0});
    const int carEntity = Id(host_.LinkCar(ViewRef(carView), blockId, isPlayer));

    const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(heroId);
    if (hero) {
      if (Base::View* v = Spawn(isPlayer ? hero->Model : hero->EnemyModel, Side(isPlayer))) {
        Place(v, block, {car->HeroPos(0), car->HeroPos(1), car->HeroPos(2)});
        host_.LinkUnit(ViewRef(v), CfgData{true, heroId, heroLv, heroStar}, isPlayer, blockId,
                       carEntity);
      }
    }
    for (std::size_t k = 0; k < squads.size() && k < 6; ++k) {
      const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(squads[k].soldierId);
      if (!row) continue;
      const auto* lv = host_.TryGetSdLvData(squads[k].soldierId, squads[k].level);
      const int persons = lv ? lv->Number : 1;
      const int squadCar = car->FormAt(k) != 0 ? carEntity : -1;
      for (int p = 0; p < persons; ++p) {
        Base::View* v = Spawn(isPlayer ? row->Model : row->EnemyModel, Side(isPlayer));
        if (!v) continue;
        Place(v, block,
              {-1.2f + 1.2f * static_cast<float>(k % 3) + 0.3f * static_cast<float>(p % 3), 1.1f,
               (k < 3 ? 1.f : -1.f) + 0.3f * static_cast<float>(p / 3)});
        host_.LinkUnit(ViewRef(v), CfgData{false, squads[k].soldierId, squads[k].level, 0},
                       isPlayer, blockId, squadCar);
      }
    }
  }
  static Kind Side(bool isPlayer) { return isPlayer ? Kind::Player : Kind::Enemy; }
  static int Id(const GameEntity& e) { return e ? e.componentsBaseIdComp()->Value : -1; }

  GameManager& host_;
  Board& board_;
};

class BattleFieldRun : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    GameManager::RegisterTemplateClasses();
    engine::CatalogueTemplates::Install();
    for (const auto& [id, row] : EntityData_EffectCfgMgr::Instance().Dict())
      if (!row.Path.empty() && !engine::Prefabs::Contains(row.Path))
        engine::Prefabs::Register(row.Path,
                                  [](engine::GameObject& r) { r.AddComponent<EffectView>(); });
    ASSERT_TRUE(
        engine::AssetCatalogue::Main().LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json"));
    engine::AudioManager::Reset();
    RegisterRecordedPanels();
    ASSERT_TRUE(engine::Instantiate("GameManager"));
    Step();
    host = GameManager::Instance();
    stage = StageManager::Instance();
    ASSERT_TRUE(host && stage && Manager::PoolManager::Instance());
  }
  void TearDown() override {
    engine::PlayerLoop::Reset();
    Contexts::sharedInstance().game.Reset();
    engine::AudioManager::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    DataTest::TearDown();
  }

  // Links the fight at `level` and runs it until a side is empty; true when it got there.
  bool FightUntilDecided(int level, Fight& fight) {
    Mgr().PlayerData().SetStage(level);
    stage->State = StageState::CutScene;
    fight.AddTrucks();
    fight.AddConvoys(level);
    stage->Battle();
    for (int frame = 0; frame < kMaxFrames; ++frame) {
      Step();
      if (stage->State != StageState::Battle) return true;
    }
    return false;
  }
  // Views made by the pools so far, handed out or idle, per model.
  static int PooledViews(const std::string& model) {
    const auto* pool = Manager::PoolManager::Instance()->PoolOf(model);
    return pool ? static_cast<int>(pool->IdleCount() + pool->OutCount()) : 0;
  }

  Board board;
  GameManager* host = nullptr;
  StageManager* stage = nullptr;
};

TEST_F(BattleFieldRun, TheSavedFormationBeatsStageOneAndTheVictoryRoadFollows) {
  Fight fight(*host, board);
  ASSERT_TRUE(FightUntilDecided(1, fight)) << "no side won";
  ASSERT_FALSE(fight.spawned.empty());
  EXPECT_EQ(stage->State, StageState::Cheer);
  EXPECT_EQ(Mgr().PlayerData().Stage(), 2);
  EXPECT_EQ(StoredRecord().Level, 2);
  EXPECT_GT(GameManager::GetGroup(ActorTeam::Player).count(), 0);
  EXPECT_EQ(GameManager::GetGroup(ActorTeam::Enemy).count(), 0);

  const float decided = engine::Time::unscaledTime();
  StepReal(1.05f);
  EXPECT_EQ(stage->State, StageState::Result);
  ASSERT_EQ(PanelsOpened().back(), "UIVictoryLayer");
  EXPECT_NEAR(PanelLog().back().realTime - decided, 1.f, kFrame + 1e-3f);
  ASSERT_TRUE(OpenedWith<UIVictoryLayerData>("UIVictoryLayer"));
  EXPECT_GT(OpenedWith<UIVictoryLayerData>("UIVictoryLayer")->enemyDeathNum, 0);

  StepReal(1.f);
  EXPECT_EQ(stage->State, StageState::None);
  EXPECT_EQ(Contexts::sharedInstance().game.count(), 0);
  EXPECT_EQ(Contexts::sharedInstance().game.CreateEntity().componentsBaseIdComp()->Value, 0);
  Contexts::sharedInstance().game.Reset();
  // Every unit and car view went back to its pool.
  for (const auto& [model, n] : fight.spawned) {
    SCOPED_TRACE(model);
    const auto* pool = Manager::PoolManager::Instance()->PoolOf(model);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->OutCount(), 0u);
    EXPECT_EQ(static_cast<int>(pool->IdleCount()), n);
  }

  // The next fight takes the same views from the pools.
  std::map<std::string, int> made;
  for (const auto& [model, n] : fight.spawned) made[model] = PooledViews(model);
  engine::UIManager::CloseAll();
  Fight again(*host, board);
  ASSERT_TRUE(FightUntilDecided(1, again));
  for (const auto& [model, n] : again.spawned)
    EXPECT_EQ(PooledViews(model), std::max(made[model], n)) << model;
}

TEST_F(BattleFieldRun, ALateStageBeatsTheStartingFormationAndTheDefeatRoadFollows) {
  const int level = 60;
  Fight fight(*host, board);
  ASSERT_TRUE(FightUntilDecided(level, fight)) << "no side won";
  EXPECT_EQ(GameManager::GetGroup(ActorTeam::Player).count(), 0);
  EXPECT_EQ(Mgr().PlayerData().Stage(), level);
  StepReal(1.05f);
  EXPECT_EQ(stage->State, StageState::Result);
  ASSERT_EQ(PanelsOpened().back(), "UIDefeatLayer");
  StepReal(1.f);
  EXPECT_EQ(stage->State, StageState::None);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_fail"), level);
  EXPECT_EQ(StoredRecord().Level, level);
}

}  // namespace
}  // namespace game::test
