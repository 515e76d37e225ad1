#include "battle/field/Team.h"

#include "battle/field/PoolManager.h"
#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/TeamGroup.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {
using engine::Vector3;

bool ShelfOn() {
  TeamController* board = TeamController::Peek();
  return board && board->bShowShelter;
}
}  // namespace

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
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (pools && CarInfo)
    pools->Recycle(Car.Get(), CarInfo->Model);
  else
    engine::Destroy(Car->gameObject());
  Car.Reset();
}

void Team::InitCar() {
  RecycleCar();
  CarInfo = teamData ? EntityData_CarCfgMgr::Instance().GetDataByID(teamData->CarId) : nullptr;
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (!CarInfo || !pools) return;
  const int request = ++carRequest_;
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
        car->transform()->SetParent(team->carContainer.Get(), false);
        car->transform()->SetLocalPosition({-row->InitialX, 0.f, 0.f});
      });
  pools->LoadAsync();
}

bool Team::TryGetLoacalPosByGridId(int grid, Vector3& pos) const {
  pos = Vector3{};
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

bool Team::TryGetDrawHeight(int girdId, float& height) const {
  height = 0.f;
  if (ShelfOn()) return true;
  if (!CarInfo || girdId < 0 || girdId >= static_cast<int>(CarInfo->Form.size())) return false;
  height = CarInfo->FormAt(girdId) != 0 ? CarInfo->DropHeight : CarInfo->DropHeight_Moto;
  return true;
}

Vector3 Team::HeroSeatPosition() const {
  Vector3 pos = transform()->position();
  if (teamData) pos = pos + teamData->bosspos;
  if (CarInfo) pos = pos - Vector3{CarInfo->InitialX, 0.f, 0.f};
  return pos;
}

bool Team::TryGetCar(CarView*& car) const {
  car = nullptr;
  if (!carContainer) return false;
  car = carContainer->gameObject()->GetComponentInChildren<CarView>();
  return car != nullptr;
}

Base::View* Team::BlockView() const { return gameObject()->GetComponent<Base::View>(); }

void Team::PlayAnim(const std::string& animName) {
  if (!teamAnim || !teamAnim->gameObject()->activeInHierarchy()) return;
  teamAnim->SetEnabled(true);
  teamAnim->Play(animName);
}

void Team::StopAnim() {
  if (teamAnim) teamAnim->SetEnabled(false);
}

void Team::OnDestroy() {
  // The car is pooled: it goes back to its pool rather than with the truck.
  carRequest_++;
  RecycleCar();
}

}  // namespace game
