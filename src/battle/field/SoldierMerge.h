#pragma once
// The squad of one grid on a truck: one unit model per person of the grid's soldier card, laid
// out by the board's formation templates, dragged as one model. Released over the open card
// bag it goes into the bag, elsewhere it drops onto the marker under it; at the fight start
// its persons become units of the battle model.
#include <optional>
#include <vector>

#include "battle/field/BaseDragModel.h"
#include "battle/field/View.h"
#include "data/GridData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

struct EntityData_SoldierCfg;

class SoldierMerge : public engine::Cloneable<SoldierMerge, BaseDragModel> {
 public:
  // The grid shown: the formation record's own grid, or the copy of a bag card (OwnGrid).
  GridData* SoliderGirdData = nullptr;
  std::vector<engine::Handle<Base::View>> SoliderModel;
  const EntityData_SoldierCfg* soldiercfg = nullptr;
  engine::Handle<engine::Transform> soldierparent;
  bool ShowVehicle = false;
  engine::Handle<engine::GameObject> SCard;  // card copy over the bag
  bool IsCard = false;

  SoldierMerge();
  // A copy shows nothing until it is given a grid.
  SoldierMerge(const SoldierMerge& other);

  void InitSoldier(GridData* data, bool showmoto);
  // Keeps its own copy of a bag card's grid and shows it.
  void InitOwnSoldier(const GridData& data, bool showmoto);
  void UpdateSolidata(bool showmoto);
  void ShowMoto();
  void ShowShadow(bool isShow);
  bool GetSoliderCount(int& num) const;
  // Links every person to the battle model under the truck's block; a motorbike grid's
  // persons ride no car.
  void LinkSoldierToBattle(int entityParentId, int carId);

  void OnBeginDragHandler();
  void OnDragCallback();
  void OnEndDragHandler();

 protected:
  void OnDestroy() override;

 private:
  void BindCallbacks();
  void SetCollider();
  void ShowModels();
  void RecycleModels();

  std::optional<GridData> ownGrid_;
  int modelRequest_ = 0;  // the newest model request; older arrivals are recycled
};

}  // namespace game
