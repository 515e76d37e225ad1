#pragma once
// The hero seat of a truck: the hero model of the truck's hero card and its hit point bar on
// the board overlay, dragged as one model. Released over the open card bag the hero goes into
// the bag, elsewhere it drops onto the truck of the marker under it.
#include "battle/field/BaseDragModel.h"
#include "battle/field/View.h"
#include "data/SaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game {

struct EntityData_HeroCfg;

class BossMerge : public engine::Cloneable<BossMerge, BaseDragModel> {
 public:
  SoldierData HeroData;
  int _teamId = -1;  // -1 for a copy made for a bag card
  engine::Handle<engine::GameObject> hpGo;
  const EntityData_HeroCfg* HeroInfo = nullptr;
  engine::Handle<Base::View> Hero;
  engine::Handle<engine::Transform> modelParent;
  engine::Handle<engine::GameObject> SCard;  // card copy over the bag
  bool IsCard = false;

  // Follow offsets of the bar while the hero is dragged and after.
  static constexpr engine::Vector3 kBarDragOffset{-70.f, 180.f, 0.f};
  static constexpr engine::Vector3 kBarRestOffset{-70.f, 130.f, 0.f};

  BossMerge();
  // A copy shows no hero and has no bar.
  BossMerge(const BossMerge& other);

  int TeamId() const { return _teamId; }
  void TeamId(int team) { _teamId = team; }

  void InitHeroData(const SoldierData& hero, int team);
  // A bar on the board overlay following this seat's hero model, or enemyhero when the seat
  // shows none (an enemy convoy's hero).
  void ShowHpBar(const SoldierData& data, engine::Transform* enemyhero);
  // The bar's object; null when there is none.
  engine::GameObject* GetBossHpBar() const;
  void HideSelf();
  // The current world position becomes the resting position.
  void MergSuccess();

  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

 protected:
  void OnDestroy() override;

 private:
  void BindCallbacks();
  void ShowModel();
  void DestroyBar();
  void SetBarOffset(engine::Vector3 offset);

  int modelRequest_ = 0;  // the newest model request; older arrivals are recycled
};

}  // namespace game
