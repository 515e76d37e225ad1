#pragma once
// Slot marker of one grid or hero seat of an unlocked truck: the drop target of the board's
// rays (its collider lies on the markers' layer) and the board's state at that slot: a halo by
// level on an occupied grid, rings during a drag of its kind, a merge hint on a partner of a
// dragged soldier and a select mark under the dragged model. Halo and merge hint each keep the
// id of the effect they show, cleared when that effect goes.
#include "battle/field/View.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class TeamGroup;

class MergeKuangController : public engine::Cloneable<MergeKuangController, engine::MonoBehaviour> {
 public:
  // Parts of the marker's own tree (a copy of the marker template points at its own parts).
  engine::Handle<engine::GameObject> OutRing;
  engine::Handle<engine::GameObject> InRing;
  engine::Handle<engine::GameObject> halotips;
  engine::Handle<engine::GameObject> canmergetips;
  engine::Handle<engine::GameObject> selecttips;

  int teamid = 0;
  int gridid = 0;
  bool IsSoldier = true;

  static constexpr int maxMergeId = 10;
  static constexpr int minMergeId = 5;
  static constexpr int kHaloAlone = 30000;
  static constexpr int kHaloPartner = 31000;
  static constexpr float kShelfHeight = 3.5f;

  MergeKuangController() = default;
  // A copy of the template shows no effects.
  MergeKuangController(const MergeKuangController& other);

  void InitData(int team, int grid);
  void InitHeroData(int team);
  void UpdateEffectBySoldier();
  void Init();
  void Updatehalotips(bool state);
  void Updatecanmergetips(bool state);
  void Updateselecttips(bool state);
  void DeleteAllEffect();
  void DeleteEffectStartDrag(bool soldier);
  void DeleteEffectEndDrag(bool soldier);

  // The effect shown as halo / merge hint and its id (0 when none is shown).
  Base::View* haloprefab() const { return halo_.Get(); }
  Base::View* canmergeprefab() const { return hint_.Get(); }
  int haloId() const { return halo_ ? haloId_ : 0; }
  int hintId() const { return hint_ ? hintId_ : 0; }

  void Awake() override;
  void OnDestroy() override;

 private:
  // Shows effect `id` under `parent` in `shown` unless it shows that id already.
  static void ShowEffect(int id, engine::GameObject* parent, engine::Handle<Base::View>& shown,
                         int& shownId);
  static void ClearEffect(engine::Handle<Base::View>& shown, int& shownId);
  static void SetActive(engine::GameObject* go, bool on);
  TeamGroup* Truck() const;

  engine::Handle<Base::View> halo_;
  engine::Handle<Base::View> hint_;
  int haloId_ = 0;
  int hintId_ = 0;
};

}  // namespace game
