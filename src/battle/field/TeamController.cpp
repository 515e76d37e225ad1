// The board controller's life, its set-up spread over frames, card placement, the shelf view and
// the hand-over of the board to the cut scene and the battle model.
#include "battle/field/TeamController.h"

#include <algorithm>
#include <memory>

#include "battle/field/EffectsManager.h"
#include "battle/field/EnemyBackward.h"
#include "battle/field/EnemyTeam.h"
#include "battle/field/GameManager.h"
#include "battle/field/PoolManager.h"
#include "battle/field/SpeedLine.h"
#include "battle/field/StageManager.h"
#include "battle/field/StageRows.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/render/CameraBrain.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "foundation/EventMgr.h"
#include "foundation/LogTap.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Transform;
using Manager::GameManager;
using Manager::PoolManager;
using Manager::StageManager;

constexpr const char* kArrangeScreen = "UIBattleArrange";
constexpr const char* kDrawScreen = "UIDrawCard";
// StartCutScene looks these children up by name to hide them, so the names must match the objects
// that hold the markers.
constexpr const char* kGridMarkers = "MergeKuang";
constexpr const char* kHeroMarkers = "MergeKuangHero";

// Null for a missing parent or an index past its children; the callers then leave the new object
// where it was created.
const Transform* ChildOf(const engine::Handle<Transform>& parent, int index) {
  if (!parent || index < 0 || index >= parent->childCount()) return nullptr;
  return parent->GetChild(index);
}

// Destroys the trucks or convoys of the last visit; their pooled views go back to the pools.
void ClearChildren(const engine::Handle<Transform>& parent) {
  if (!parent) return;
  // The children are collected before any is touched, so that removing one cannot shift the
  // indices of the walk.
  std::vector<engine::Handle<GameObject>> children;
  for (int i = 0; i < parent->childCount(); ++i)
    children.emplace_back(parent->GetChild(i)->gameObject());
  PoolManager* pools = PoolManager::Instance();
  for (const auto& child : children) {
    if (!child) continue;
    // Has to come before the destroy, or the pooled views would go down with their parent.
    if (pools) pools->RecycleViewsUnder(child.Get());
    engine::Destroy(child.Get());
  }
}

void SetStage(StageState state) {
  if (StageManager* stage = StageManager::Instance()) stage->State = state;
}

// Goes from the soldier's row to its normal attack skill and that skill's two effects. A missing
// row ends it quietly, and an effect id of 0 or below means no effect. The loaded views collect in
// the caller's list, and the caller has to recycle them.
void PreloadSoldierEffects(int soldierId, Manager::EffectsManager::PreloadList& views) {
  const EntityData_SoldierCfg* soldier =
      EntityData_SoldierCfgMgr::Instance().GetDataByID(soldierId);
  if (!soldier) return;
  const EntityData_SkillCfg* skill =
      EntityData_SkillCfgMgr::Instance().GetDataById(soldier->NormalAttackSkill());
  if (!skill) return;
  auto& effects = Manager::EffectsManager::Instance();
  if (skill->MissileEffect > 0) effects.PreloadEffect(skill->MissileEffect, views);
  if (skill->CastEffect > 0) effects.PreloadEffect(skill->CastEffect, views);
}
}  // namespace

// Trucks, convoys, markers and the preview texture are not copied, so two boards never share them.
// rules_ is left out as well: its default initializer binds it to this board, where a copied one
// would keep working on the source. cutScene is looked up again by Init.
TeamController::TeamController(const TeamController& other)
    : MonoSingleton(other),
      ITeamController(),
      IFormationBoard(),
      IDragBoard(),
      IBoardTrucks(),
      teamPrefab(other.teamPrefab),
      enemyPrefab(other.enemyPrefab),
      heroPrefab(other.heroPrefab),
      merge_kuang(other.merge_kuang),
      enemyCamera(other.enemyCamera),
      soldierFormList(other.soldierFormList),
      teamPos(other.teamPos),
      teamParent(other.teamParent),
      FirstEnemyPos(other.FirstEnemyPos),
      LastEnemyPos(other.LastEnemyPos),
      enemyParent(other.enemyParent),
      _enemyCamPos(other._enemyCamPos) {}

// After OnDestroy this is a second release, so ReleaseEnemyRenderTexture must accept being called
// with nothing left to free.
TeamController::~TeamController() { ReleaseEnemyRenderTexture(); }

// The check has to precede the base call, which settles which board is kept. Peek gives null for
// the first board, so that one registers.
void TeamController::Awake() {
  // A second board destroys itself in the base's Awake and registers nothing.
  if (TeamController* kept = Peek(); !kept || kept == this) {
    ITeamController::Register(this);
    IFormationBoard::Register(this);
    IDragBoard::Register(this);
  }
  MonoSingleton::Awake();
}

// Each service is cleared only if it still points here; otherwise a second board going away would
// unregister the one that was kept.
void TeamController::OnDestroy() {
  if (ITeamController::Get() == this) ITeamController::Register(nullptr);
  if (IFormationBoard::Get() == this) IFormationBoard::Register(nullptr);
  if (IDragBoard::Get() == this) IDragBoard::Register(nullptr);
  ReleaseEnemyRenderTexture();
}

EnemyTeam* TeamController::GetEnemyTeam(int index) const {
  auto it = enemyTeamDic.find(index);
  // The cast also turns a destroyed convoy into null, so callers have one case to test.
  return it == enemyTeamDic.end() ? nullptr : dynamic_cast<EnemyTeam*>(it->second.Get());
}

// ---- set-up ----

engine::Routine TeamController::Init() {
  // Held by handle because set-up spans several frames and the screen may be closed meanwhile; the
  // later cast then gives null and InitPanel is skipped.
  engine::Handle<engine::UIPanel> arrange(
      engine::UIManager::OpenByName(kArrangeScreen, engine::UILayer::Common));
  cutScene = engine::Handle<CutScene>(GetComponent<CutScene>());
  if (cutScene) cutScene->ResetCam();
  SetStage(StageState::Formation);
  // Reset before any truck is built, because squads read this flag for their drop height and each
  // convoy receives it.
  bShowShelter = false;
  // The maps are emptied before the objects go, so that a lookup during the clean-up finds no old
  // truck or convoy.
  teamDic.clear();
  enemyTeamDic.clear();
  ClearChildren(teamParent);
  ClearChildren(enemyParent);
  if (EnemyBackward* drift = EnemyBackward::instance()) drift->StartRoll();

  // The routine may run on another behaviour (the start-up's): it ends when the board goes.
  const engine::Handle<TeamController> self(this);
  // Trucks come first, then convoys, one frame end for each: six trucks and three convoys take
  // nine.
  co_await InitSoldier();
  // After each wait the board may be gone, and touching a member would then be invalid.
  if (!self) co_return;
  co_await InitEnemy();
  if (!self) co_return;

  // Comes after both waits so that the screen finds the trucks and convoys in place.
  if (auto* screen = dynamic_cast<IArrangeScreen*>(arrange.Get())) screen->InitPanel();
  // The hero seats stand where their cars put them: their markers wait for the loads.
  if (PoolManager* pools = PoolManager::Instance())
    pools->LoadAsync([self] {
      if (self) self->InitHeroMergeKuang();
    });
  else
    InitHeroMergeKuang();
  InitMergeKuang();
}

engine::Routine TeamController::InitSoldier() {
  teamDic.clear();
  // The trucks keep pointers into this list, so it must not be resized or reallocated while they
  // live.
  std::vector<TeamGroup>& trucks = GameDataMgr::Instance().PlatformData().platformList;
  if (!teamPrefab) {
    WriteLog(LogKind::Error, "[TeamController] no truck template");
    co_return;
  }
  // The first pass creates and places the trucks without waiting. They have to stand at their
  // anchors before InitTeam, which works out the hero seat's world position from the truck's own.
  for (int i = 0; i < kTeamCount; ++i) {
    engine::Handle<GameObject> go = engine::Instantiate(teamPrefab.Get(), teamParent.Get());
    Team* team = go ? go->GetComponent<Team>() : nullptr;
    if (!team) continue;
    go->SetActive(true);
    if (const Transform* anchor = ChildOf(teamPos, i))
      go->transform()->SetPosition(anchor->position());
    // Gives each plate a number up front, which also covers a truck that gets no record below.
    if (team->lockplaneprefab) team->lockplaneprefab->SetTexts(i);
    teamDic[i] = engine::Handle<Team>(team);
  }
  const engine::Handle<TeamController> self(this);
  for (int i = 0; i < kTeamCount; ++i) {
    Team* team = GetTeam(i);
    // With four records, trucks 4 and 5 exist but InitTeam is not called for them.
    if (team && i < static_cast<int>(trucks.size()))
      team->InitTeam(&trucks[static_cast<std::size_t>(i)]);
    // Filling one truck per frame spreads the cost of its car, hero and squads.
    co_await engine::WaitForEndOfFrame();
    if (!self) co_return;
  }
}

engine::Routine TeamController::InitEnemy() {
  const EntityData_StageCfg* stage =
      StageRows::ForStage(GameDataMgr::Instance().PlayerData().Stage());
  if (!stage) co_return;
  if (!enemyPrefab) {
    WriteLog(LogKind::Error, "[TeamController] no convoy template");
    co_return;
  }
  // The list and the level bonus are copied so that nothing reads the stage row after a wait.
  const std::vector<std::int32_t> convoys = stage->Enemy_Team;
  const int levelAdd = stage->Level_Add;
  const engine::Handle<TeamController> self(this);
  for (int i = 0; i < static_cast<int>(convoys.size()); ++i) {
    engine::Handle<GameObject> go = engine::Instantiate(enemyPrefab.Get(), enemyParent.Get());
    EnemyTeam* convoy = go ? go->GetComponent<EnemyTeam>() : nullptr;
    if (convoy) {
      go->SetActive(true);
      // Placed first, so that what the convoy reads of its anchors is where it stands.
      if (const Transform* anchor = ChildOf(FirstEnemyPos, i)) {
        go->transform()->SetLocalEulerAngles(anchor->localEulerAngles());
        go->transform()->SetPosition(anchor->position());
      }
      convoy->SetBoard(ConvoyBoard{soldierFormList, bShowShelter, &GetLevelUpDataById});
      const std::int32_t id = convoys[static_cast<std::size_t>(i)];
      // Id 0 leaves the convoy without a row but still registered. For the list 0, 12 convoy 0
      // stays uninitialised and convoy 1 gets row 12.
      if (id != 0) {
        if (const EntityData_MotorcadeCfg* row =
                EntityData_MotorcadeCfgMgr::Instance().GetDataByID(id))
          convoy->Init(*row, levelAdd);
        else
          WriteLog(LogKind::Error, "[TeamController] no convoy row " + std::to_string(id));
      }
      // The key is the position in the stage's list, so a convoy that could not be made leaves a
      // gap and does not shift the later ones.
      enemyTeamDic[i] = engine::Handle<engine::MonoBehaviour>(convoy);
    }
    co_await engine::WaitForEndOfFrame();
    if (!self) co_return;
  }
}

// ---- queries ----

int TeamController::GetEnemySoldierCount() const {
  int count = 0;
  for (const auto& [i, handle] : enemyTeamDic)
    if (const auto* convoy = dynamic_cast<const EnemyTeam*>(handle.Get()))
      count += convoy->GetSoldierCount();
  return count;
}

// ---- card placement and views ----

bool TeamController::TryBattleSolider(const SoldierData& sd) {
  GridData* grid = nullptr;
  // False means that there was no free grid, and nothing has changed.
  if (!GameDataMgr::Instance().TryGetEmptyGridData(grid) || !grid) return false;
  // The record is changed first because the squad draws itself from it. The card counts as placed
  // even when the truck is not on the board.
  grid->UpdateSoldierData(sd);
  // The squad shows the record's own grid.
  if (Team* team = GetTeam(grid->TeamId)) team->UpdateGrid(grid->GridId, grid);
  return true;
}

bool TeamController::TryBattleHero(const SoldierData& sd) {
  // The free seat is reported as a truck id, so the record is searched by TeamId and not by its
  // index.
  std::int32_t teamid = -1;
  if (!GameDataMgr::Instance().GetEmptyHeroGridData(teamid)) return false;
  for (TeamGroup& truck : GameDataMgr::Instance().PlatformData().platformList) {
    if (truck.TeamId != teamid) continue;
    // Has to precede the truck's refresh, which reads the hero and the car id back from this
    // record.
    truck.UpdateHero(sd);
    if (Team* team = GetTeam(teamid)) team->UpdateHero();
    return true;
  }
  // Reached when no record carries the reported id.
  return false;
}

void TeamController::ShowTrunkCars(bool isShow) {
  // Set before the trucks move, so that a squad placed from now on uses the same view.
  bShowShelter = isShow;
  for (const auto& [i, team] : teamDic)
    if (team) team->ShowTrunkCar(isShow);
  // Sent last, when the trucks' squads already stand at their new heights.
  EventMgr::Instance().Trigger("UpdatePos");
}

void TeamController::CreateStar(GridData* gridData, bool next, const EntityData_SoldierDrawCfg* cfg,
                                const EntityData_SoldierDrawCfg* maxCfg) {
  // The two parts are independent: a call may refresh the truck, open the draw screen, do both or
  // do neither. The whole truck is refreshed, not just the given grid.
  if (gridData) {
    if (Team* team = GetTeam(gridData->TeamId)) team->UpdateContent();
    EventMgr::Instance().Trigger("DeleteEffect");
  }
  if (next) {
    auto data = std::make_shared<UIDrawCardData>();
    data->soldierDrawCfg = cfg;
    data->maxSoldierDrawCfg = maxCfg;
    engine::UIManager::OpenByName(kDrawScreen, engine::UILayer::Common, std::move(data));
  }
}

// Pooled views are taken out first, because destroying the copy would destroy them too.
void TeamController::RecycleDragCopy(engine::MonoBehaviour* copy) {
  if (!copy) return;
  if (PoolManager* pools = PoolManager::Instance()) pools->RecycleViewsUnder(copy->gameObject());
  engine::Destroy(copy->gameObject());
}

// The trucks keep their hero seats up to date as the records change: nothing to redo here.
void TeamController::RefreshBossContent() {}

// ---- fight hand-over ----

void TeamController::StartCutScene() {
  for (const char* root : {kGridMarkers, kHeroMarkers})
    if (Transform* markers = transform()->Find(root)) markers->gameObject()->SetActive(false);
  EventMgr::Instance().Trigger("StartBattleRemoveBox");
  // Without a cut scene the markers are already hidden, but the stage state, the save and the log
  // event are left alone.
  if (!cutScene) return;

  for (const auto& [i, team] : teamDic) {
    if (!team) continue;
    const BossMerge* seat = team->HeroSeat();
    // A truck stays visible if it has at least one person or a hero model. Hiding has to precede
    // PlayCarAnims, since PlayAnim skips a truck whose animation object is inactive.
    if (team->GetSoldierCount() <= 0 && !(seat && seat->Hero)) team->gameObject()->SetActive(false);
    if (CarView* car = nullptr; team->TryGetCar(car)) car->ShowTail(true);
  }
  for (const auto& [i, handle] : enemyTeamDic) {
    auto* convoy = dynamic_cast<EnemyTeam*>(handle.Get());
    if (!convoy) continue;
    // Convoys are judged by their soldier count alone.
    if (convoy->GetSoldierCount() <= 0) convoy->gameObject()->SetActive(false);
    if (CarView* car = nullptr; convoy->TryGetCar(car)) car->ShowTail(true);
  }
  // Set before the cut scene starts, so that its camera changes already use the one-second default
  // blend.
  if (engine::Camera* main = engine::Camera::main())
    if (auto* brain = main->gameObject()->GetComponent<engine::CameraBrain>())
      brain->DefaultBlend.time = 1.f;
  cutScene->StartCutScene();
  if (EnemyBackward* drift = EnemyBackward::instance()) drift->ResetPos();
  PlayCarAnims();
  SetStage(StageState::CutScene);
  if (SpeedLine* lines = SpeedLine::instance()) lines->ShowLine(true);

  GameDataMgr& data = GameDataMgr::Instance();
  // The formation is saved before the log event below reads the hero and soldier lists from
  // saveData.
  data.PlatformData().SaveData();
  const SaveData& save = data.saveData;
  _logHeroes.clear();
  // Empty hero slots have soldier id 0 and are not logged.
  for (const SoldierData& hero : save.Member_Car_Hero)
    if (hero.soldierId != 0) _logHeroes.push_back({hero.soldierId, hero.level, hero.starLevel});
  // Starts at 1, so a formation without soldiers reports level 1; levels 3, 7 and 5 report 7.
  std::int32_t topLevel = 1;
  for (const SoldierData& grid : save.Member_Car_Soldier) topLevel = std::max(topLevel, grid.level);
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent("levelSodierEmbattle",
                  {{"capo", LogHeroesJson(_logHeroes)},
                   {"level", std::to_string(data.PlayerData().Stage())},
                   {"soldierNum", std::to_string(save.Member_Car_Soldier.size())},
                   {"topSoldierLevel", std::to_string(topLevel)}});
  // The flag is set at the end of the routine, so later cut scenes skip the preload as long as it
  // stays set.
  if (!havePreload) StartCoroutine(PreloadAssets());
}

// The clip is named after the map key: truck 3 and convoy 3 both play the clip "3".
void TeamController::PlayCarAnims() {
  for (const auto& [i, team] : teamDic)
    if (team) team->PlayAnim(std::to_string(i));
  for (const auto& [i, handle] : enemyTeamDic)
    if (auto* convoy = dynamic_cast<EnemyTeam*>(handle.Get())) convoy->PlayAnim(std::to_string(i));
}

void TeamController::StopCarAnims() {
  for (const auto& [i, team] : teamDic)
    if (team) team->StopAnim();
  for (const auto& [i, handle] : enemyTeamDic)
    if (auto* convoy = dynamic_cast<EnemyTeam*>(handle.Get())) convoy->StopAnim();
}

void TeamController::StartFight() {
  GameManager* host = GameManager::Instance();
  // Links a truck or convoy as a block and returns its entity id, or -1 when there is no game
  // manager, no view or no id on the entity.
  auto blockId = [host](Base::View* view, bool isPlayer, int posIdx) {
    if (!host || !view) return -1;
    const GameEntity block = host->LinkBlock(ViewRef(view), isPlayer, posIdx);
    return block.hasComponentsBaseIdComp() ? block.componentsBaseIdComp()->Value : -1;
  };
  for (const auto& [k, team] : teamDic) {
    if (!team) continue;
    // Has to be set before StartFight, which passes it on as the parent of the car, the hero and
    // the squads.
    team->entityParentId = blockId(team->BlockView(), true, k);
    team->StartFight();
  }
  for (const auto& [k, handle] : enemyTeamDic) {
    auto* convoy = dynamic_cast<EnemyTeam*>(handle.Get());
    if (!convoy) continue;
    // The same order holds for convoys: the parent id first, then the links. Here false marks the
    // enemy side.
    convoy->SetEntityParentId(blockId(convoy->gameObject()->GetComponent<Base::View>(), false, k));
    convoy->StartFight();
  }
  // Called after both loops, so that the battle begins with the blocks and their units already
  // linked.
  if (StageManager* stage = StageManager::Instance()) stage->Battle();
  StopCarAnims();
}

engine::Routine TeamController::PreloadAssets() {
  Manager::EffectsManager::PreloadList views;
  // The lists are copied: the board may be rebuilt while the routine waits.
  std::vector<int> soldierIds;
  // Ids are gathered in one go, without a wait, from occupied player grids and then from the
  // convoys' records. Repeats are kept, so an id found three times is handled three times.
  for (const auto& [i, team] : teamDic) {
    if (!team) continue;
    for (const auto& [g, squad] : team->Soliders)
      if (squad && squad->SoliderGirdData && squad->SoliderGirdData->SoldierData.soldierId != 0)
        soldierIds.push_back(squad->SoliderGirdData->SoldierData.soldierId);
  }
  for (const auto& [i, handle] : enemyTeamDic)
    if (const auto* convoy = dynamic_cast<const EnemyTeam*>(handle.Get()))
      for (const auto& [k, record] : convoy->_enemyCfgs) soldierIds.push_back(record.configID);
  for (int id : soldierIds) {
    PreloadSoldierEffects(id, views);
    // One id per frame keeps the loading from piling up in a single frame.
    co_await engine::WaitForEndOfFrame();
  }
  // The views return to their pools only after the last id. One destroyed during the waits has an
  // empty handle and is skipped.
  if (PoolManager* pools = PoolManager::Instance())
    for (const auto& [view, asset] : views)
      if (view) pools->Recycle(view.Get(), asset);
  havePreload = true;
}

}  // namespace game
