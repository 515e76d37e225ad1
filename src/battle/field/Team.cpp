/*
 * Builds one truck of the board from its saved record and later hands it to the battle. InitTeam
 * sets the car row, the hero seat and one squad per grid. The car model itself arrives later
 * through a pool callback, which a request number guards. Seat and squad positions come from the
 * car row, not from the model, so they need not wait for it, but the row has to be set first. When
 * the fight starts, the car is linked ahead of the hero and the squads because they take its
 * entity id.
 */
#include "battle/field/Team.h"

#include "battle/field/GameManager.h"
#include "battle/field/PlayerView.h"
#include "battle/field/PoolManager.h"
#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/TeamGroup.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {
using engine::Vector3;

// Peek may give null, and without a board the shelf counts as off.
bool ShelfOn() {
  TeamController* board = TeamController::Peek();
  return board && board->bShowShelter;
}
}  // namespace

// Members left out here take their in-class defaults, so the copy holds no handle to the source's
// pooled car and cannot give it back a second time.
Team::Team(const Team& other)
    : Cloneable(other),
      soldierPrefab(other.soldierPrefab),
      heroPrefab(other.heroPrefab),
      teamAnim(other.teamAnim),
      posListTransform(other.posListTransform),
      gridContainer(other.gridContainer),
      heroContainer(other.heroContainer),
      carContainer(other.carContainer),
      shelfContainer(other.shelfContainer),
      lockplaneprefab(other.lockplaneprefab) {}

void Team::RecycleCar() {
  if (!Car) return;
  // A car that left the truck (its battle unit gave it back) is the pool's already.
  if (Car->transform()->parent() != carContainer.Get()) {
    // Only the handle is dropped, since recycling here would put one view into its pool twice.
    Car.Reset();
    return;
  }
  // The model name of CarInfo picks the pool, so this has to run while CarInfo still describes the
  // car being given back. Without a pool manager or a row the object is destroyed instead.
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (pools && CarInfo)
    pools->Recycle(Car.Get(), CarInfo->Model);
  else
    engine::Destroy(Car->gameObject());
  Car.Reset();
}

void Team::InitCar() {
  // Goes first because it still needs the old CarInfo, which the next statement replaces.
  RecycleCar();
  CarInfo = teamData ? EntityData_CarCfgMgr::Instance().GetDataByID(teamData->CarId) : nullptr;
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (!CarInfo || !pools) return;
  // The number marks the newest request: if 1 and 2 are both loading, the arrival of 1 finds
  // carRequest_ at 2 and is recycled.
  const int request = ++carRequest_;
  // The callback keeps its own row, since CarInfo may describe another car by the time this one
  // arrives.
  const EntityData_CarCfg* row = CarInfo;
  pools->AsyncSpawn<int>(
      row->Model, request,
      [self = engine::Handle<Team>(this), row](Base::View* view, const int& req) {
        Team* team = self.Get();
        auto* car = dynamic_cast<CarView*>(view);
        // A car for a truck that is gone or asked for another since goes back to its pool.
        if (!team || req != team->carRequest_ || !car || !team->carContainer) {
          if (Manager::PoolManager* p = Manager::PoolManager::Instance())
            p->Recycle(view, row->Model);
          return;
        }
        team->Car = engine::Handle<CarView>(car);
        // RecycleCar and TryGetCar both recognise the truck's car by its place under carContainer.
        car->transform()->SetParent(team->carContainer.Get(), false);
        // HeroSeatPosition subtracts the same InitialX, which keeps the seat in line with the car.
        car->transform()->SetLocalPosition({-row->InitialX, 0.f, 0.f});
      });
  pools->LoadAsync();
}

bool Team::TryGetLoacalPosByGridId(int grid, Vector3& pos) const {
  pos = Vector3{};
  // With six anchors, grids 0 to 5 pass and 6 fails.
  if (!posListTransform || grid < 0 || grid >= posListTransform->childCount()) return false;
  pos = posListTransform->GetChild(grid)->localPosition();
  return true;
}

bool Team::TryGetWorldPosByGridId(int grid, Vector3& pos) const {
  pos = Vector3{};
  if (!posListTransform || grid < 0 || grid >= posListTransform->childCount()) return false;
  pos = posListTransform->GetChild(grid)->position();
  return true;
}

bool Team::CarDropHeight(int gridId, float& height) const {
  height = 0.f;
  if (!CarInfo || gridId < 0 || gridId >= static_cast<int>(CarInfo->Form.size())) return false;
  // A Form value of 0 marks a motorbike grid, the same test as in IsMotoGrid; other values use the
  // normal drop height.
  height = CarInfo->FormAt(gridId) != 0 ? CarInfo->DropHeight : CarInfo->DropHeight_Moto;
  return true;
}

bool Team::TryGetDrawHeight(int girdId, float& height) const {
  height = 0.f;
  // Succeeds even without a car row or for a grid outside its form, because the raised squads do
  // not depend on the car.
  if (ShelfOn()) return true;
  return CarDropHeight(girdId, height);
}

bool Team::IsMotoGrid(int gridId) const {
  return CarInfo && gridId >= 0 && gridId < static_cast<int>(CarInfo->Form.size()) &&
         CarInfo->FormAt(gridId) == 0;
}

void Team::InitTeam(TeamGroup* data) {
  teamData = data;
  // A missing record counts as locked; the plate is then shown, but its text is left as it was.
  const bool locked = !data || data->IsLocked;
  for (const auto& container : {gridContainer, heroContainer, carContainer})
    if (container) container->gameObject()->SetActive(!locked);
  if (lockplaneprefab) lockplaneprefab->gameObject()->SetActive(locked);
  if (locked) {
    if (lockplaneprefab && data) lockplaneprefab->SetTexts(data->TeamId);
    return;
  }
  // Sets CarInfo at once, before the model arrives; the seat position and the grids' drop heights
  // below read it.
  InitCar();
  if (BossMerge* seat = HeroSeat()) {
    seat->InitHeroData(data->Hero, data->TeamId);
    seat->transform()->SetPosition(HeroSeatPosition());
  }
  UpdateContent();
}

void Team::UpdateContent() {
  if (!teamData) return;
  for (std::size_t g = 0; g < teamData->TeamList.size(); ++g)
    UpdateGrid(static_cast<int>(g), &teamData->TeamList[g]);
}

void Team::UpdateHero() {
  if (!teamData) return;
  InitCar();
  if (BossMerge* seat = HeroSeat()) {
    seat->InitHeroData(teamData->Hero, teamData->TeamId);
    seat->transform()->SetPosition(HeroSeatPosition());
    seat->MergSuccess();
  }
  // The new car may have other motorbike grids and drop heights, so the squads are redone as well.
  UpdateContent();
}

// The record passed in is used only when a squad has to be made.
void Team::UpdateGrid(int gridId, GridData* data) {
  const bool showmoto = IsMotoGrid(gridId);
  SoldierMerge* squad = GetSoldier(gridId);
  if (!squad) {
    SpawnGridSoldier(gridId, data, showmoto);
    return;
  }
  // The squad keeps the grid it holds (the record's own, changed in place).
  squad->UpdateSolidata(showmoto);
  PlaceSquad(gridId, squad, true);
}

void Team::SpawnGridSoldier(int gridId, GridData* data, bool showmoto) {
  if (!soldierPrefab || !gridContainer) return;
  engine::Handle<engine::GameObject> copy =
      engine::Instantiate(soldierPrefab->gameObject(), gridContainer.Get());
  SoldierMerge* squad = copy ? copy->GetComponent<SoldierMerge>() : nullptr;
  if (!squad) return;
  copy->SetActive(true);  // the template is kept hidden
  squad->InitSoldier(data, showmoto);
  // A new squad has no earlier place worth keeping, so missing values fall back to zero.
  PlaceSquad(gridId, squad, false);
  // From here GetSoldier finds the squad, and UpdateGrid refreshes it rather than making a second
  // one.
  Soliders[gridId] = engine::Handle<SoldierMerge>(squad);
  squad->ShowMoto();
}

void Team::PlaceSquad(int gridId, SoldierMerge* squad, bool keepWhenMissing) {
  Vector3 anchor;
  float height = 0.f;
  const bool hasAnchor = TryGetLoacalPosByGridId(gridId, anchor);
  const bool hasHeight = TryGetDrawHeight(gridId, height);
  if (keepWhenMissing && !(hasAnchor && hasHeight)) return;
  // An anchor at height 1.0 with a drop of 0.4 puts the squad at 0.6; with the shelf on the drop
  // is 0 and it stands at 1.0.
  squad->transform()->SetLocalPosition(anchor - Vector3{0.f, height, 0.f});
}

void Team::ShowTrunkCar(bool isShow) {
  if (!teamData || teamData->IsLocked || !shelfContainer) return;
  shelfContainer->SetActive(isShow);
  for (const auto& [g, handle] : Soliders) {
    SoldierMerge* squad = handle.Get();
    if (!squad) continue;
    Vector3 anchor;
    float height = 0.f;
    TryGetLoacalPosByGridId(g, anchor);
    // The argument decides here, not the board's flag. Failed lookups need no check because they
    // leave zero in their outputs.
    if (!isShow) CarDropHeight(g, height);
    squad->transform()->SetLocalPosition(anchor - Vector3{0.f, height, 0.f});
    squad->ShowMoto();
  }
}

// A squad that was destroyed also reads as null through its handle, and UpdateGrid then replaces
// the map entry.
SoldierMerge* Team::GetSoldier(int gridId) const {
  auto it = Soliders.find(gridId);
  return it == Soliders.end() ? nullptr : it->second.Get();
}

BossMerge* Team::HeroSeat() const { return heroPrefab.Get(); }

int Team::GetSoldierCount() const {
  int count = 0;
  for (const auto& [g, handle] : Soliders) {
    int num = 0;
    if (const SoldierMerge* squad = handle.Get(); squad && squad->GetSoliderCount(num))
      count += num;
  }
  return count;
}

// A truck at x 10 with bosspos x 0.5 and InitialX 2 gives a seat at x 8.5.
Vector3 Team::HeroSeatPosition() const {
  Vector3 pos = transform()->position();
  if (teamData) pos = pos + teamData->bosspos;
  if (CarInfo) pos = pos - Vector3{CarInfo->InitialX, 0.f, 0.f};
  return pos;
}

bool Team::TryGetCar(CarView*& car) const {
  car = nullptr;
  if (!carContainer) return false;
  // Searches the container rather than using Car, so it fails until the model has arrived.
  car = carContainer->gameObject()->GetComponentInChildren<CarView>();
  return car != nullptr;
}

Base::View* Team::BlockView() const { return gameObject()->GetComponent<Base::View>(); }

void Team::PlayAnim(const std::string& animName) {
  if (!teamAnim || !teamAnim->gameObject()->activeInHierarchy()) return;
  // StopAnim leaves the component disabled, so it has to be enabled before it can play.
  teamAnim->SetEnabled(true);
  teamAnim->Play(animName);
}

void Team::StopAnim() {
  if (teamAnim) teamAnim->SetEnabled(false);
}

// entityParentId must be set before this call, as TeamController::StartFight does.
void Team::StartFight() {
  Manager::GameManager* host = Manager::GameManager::Instance();
  if (!host) return;
  // Stays -1 for the hero and the squads when there is no car or its entity has no id.
  int carId = -1;
  if (CarView* car = nullptr; TryGetCar(car)) {
    const GameEntity entity = host->LinkCar(ViewRef(car), entityParentId, true);
    if (entity.hasComponentsBaseIdComp()) carId = entity.componentsBaseIdComp()->Value;
  }
  // A hero card whose model has not arrived links nothing.
  BossMerge* seat = HeroSeat();
  Base::View* hero = seat ? seat->Hero.Get() : nullptr;
  if (teamData && teamData->Hero.soldierId != 0 && hero) {
    if (auto* unit = dynamic_cast<PlayerView*>(hero)) unit->LinkHpBar(seat->GetBossHpBar());
    const SoldierData& card = teamData->Hero;
    host->LinkUnit(ViewRef(hero), CfgData{true, card.soldierId, card.level, card.starLevel}, true,
                   entityParentId, carId);
  }
  for (const auto& [g, squad] : Soliders)
    if (squad) squad->LinkSoldierToBattle(entityParentId, carId);
}

// Raising the request number makes a car that is still loading outdated, so its callback recycles
// it instead of attaching it here.
void Team::OnDestroy() {
  // The car is pooled: it goes back to its pool rather than with the truck.
  carRequest_++;
  RecycleCar();
}

}  // namespace game
