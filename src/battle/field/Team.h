#pragma once
// One player truck on the formation board: its record of the saved formation, its car model
// from the view pools, its hero seat model, one squad per grid (an empty grid keeps a squad
// without models) and, on a locked truck, only its number plate. The same object carries the
// entity view that becomes the truck's block in battle.
#include <map>
#include <string>

#include "battle/field/BossMerge.h"
#include "battle/field/CarView.h"
#include "battle/field/LockPlane.h"
#include "battle/field/SoldierMerge.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

namespace Base {
class View;
}
class GridData;
class TeamGroup;
struct EntityData_CarCfg;

class Team : public engine::Cloneable<Team, engine::MonoBehaviour> {
 public:
  TeamGroup* teamData = nullptr;               // shared with PlatformData, changed in place
  engine::Handle<SoldierMerge> soldierPrefab;  // template of one grid's squad (inactive)
  engine::Handle<BossMerge> heroPrefab;        // the truck's hero seat model
  engine::Handle<engine::Animator> teamAnim;
  engine::Handle<engine::Transform> posListTransform;  // child g: grid g's anchor
  engine::Handle<engine::Transform> gridContainer;
  engine::Handle<engine::Transform> heroContainer;
  engine::Handle<engine::Transform> carContainer;
  engine::Handle<engine::GameObject> shelfContainer;
  engine::Handle<LockPlane> lockplaneprefab;
  std::map<int, engine::Handle<SoldierMerge>> Soliders;  // squads by grid 0 to 5
  engine::Handle<CarView> Car;
  const EntityData_CarCfg* CarInfo = nullptr;
  int entityParentId = -1;

  Team() = default;
  // A copy starts without record, car or squads.
  Team(const Team& other);

  // Keeps the record; a locked truck shows only its plate, an unlocked one its car, hero seat
  // and squads.
  void InitTeam(TeamGroup* data);
  // Gives the current car back to its pool and requests the record's car; a car that arrives
  // after a newer request is given back to its pool.
  void InitCar();
  // Every grid of the record again, in grid order.
  void UpdateContent();
  // After the record's hero changed: the new hero's car, the seat moved onto it, the grids.
  void UpdateHero();
  // A grid's squad shows its card again (made when the grid has none) and stands on its anchor.
  void UpdateGrid(int gridId, GridData* data);
  void SpawnGridSoldier(int gridId, GridData* data, bool showmoto);
  // Shelf view: the shelf shown and the squads raised onto their anchors, or back on the car.
  void ShowTrunkCar(bool isShow);

  // Grid anchor positions; false and the zero vector for a grid without an anchor.
  bool TryGetLoacalPosByGridId(int grid, engine::Vector3& pos) const;
  bool TryGetWorldPosByGridId(int grid, engine::Vector3& pos) const;
  // The drop height of a grid: 0 while the shelf view is on, else the car's (motorbike) height;
  // false with 0 for a grid outside the car's form.
  bool TryGetDrawHeight(int girdId, float& height) const;
  // The squad of a grid; null when the grid has none.
  SoldierMerge* GetSoldier(int gridId) const;
  BossMerge* HeroSeat() const;

  // The entity view on the truck's object (its block in battle); null when there is none.
  Base::View* BlockView() const;
  // Person models of all squads.
  int GetSoldierCount() const;
  bool TryGetCar(CarView*& car) const;
  // World position of the hero seat on the current car.
  engine::Vector3 HeroSeatPosition() const;

  // Drive animation while the animation component's object is active.
  void PlayAnim(const std::string& animName);
  void StopAnim();
  // Links car, hero and squads to the battle model under entityParentId.
  void StartFight();

 protected:
  void OnDestroy() override;

 private:
  // The car's drop height of a grid, whatever the shelf view.
  bool CarDropHeight(int gridId, float& height) const;
  bool IsMotoGrid(int gridId) const;
  // The squad on its anchor lowered by the grid's drop height; `keepWhenMissing` leaves a squad
  // without anchor or height where it is, else a missing anchor counts as the origin and a missing
  // height 0.
  void PlaceSquad(int gridId, SoldierMerge* squad, bool keepWhenMissing);
  void RecycleCar();

  int carRequest_ = 0;  // the newest car request; older arrivals are recycled
};

}  // namespace game
