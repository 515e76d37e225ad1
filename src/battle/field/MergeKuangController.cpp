/*
 * Places a slot marker on its truck and switches its halo, rings, hint and select mark according
 * to the platform data, which is looked up anew at each use. InitData or InitHeroData binds the
 * marker to a slot; after that, events move it and switch it between its resting look and its drag
 * look. Halo and hint are effect views held by handle together with their id, and both pass
 * through ShowEffect and ClearEffect.
 */
#include "battle/field/MergeKuangController.h"

#include <algorithm>
#include <optional>

#include "battle/field/BaseDragModel.h"
#include "battle/field/EffectsManager.h"
#include "battle/field/PoolManager.h"
#include "battle/field/View.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "foundation/EventArgs.h"
#include "foundation/EventMgr.h"

namespace game {

namespace {
// A null truck gives null too, so the result of Truck() can be passed straight in.
const GridData* FindGrid(const TeamGroup* truck, int gridId) {
  if (!truck) return nullptr;
  for (const auto& g : truck->TeamList)
    if (g.GridId == gridId) return &g;
  return nullptr;
}

// Without a bool as first argument the flag stays unset and the result is false, so the drag
// listeners must test the result before they read the flag.
bool FlagOf(const EventArgs& args, bool& flag) {
  const std::optional<bool> b = args.GetBool(0);
  if (b) flag = *b;
  return b.has_value();
}
}  // namespace

// The effect handles and ids are left out on purpose: two markers holding the same view would both
// give it back to the pool.
MergeKuangController::MergeKuangController(const MergeKuangController& other)
    : Cloneable(other),
      OutRing(other.OutRing),
      InRing(other.InRing),
      halotips(other.halotips),
      canmergetips(other.canmergetips),
      selecttips(other.selecttips),
      teamid(other.teamid),
      gridid(other.gridid),
      IsSoldier(other.IsSoldier) {}

void MergeKuangController::Awake() {
  auto& events = EventMgr::Instance();
  events.AddListener("UpdatePos", this, [this] { Init(); });
  events.AddListener("DeleteEffect", this, [this] { UpdateEffectBySoldier(); });
  events.AddListener("DeleteEffectStartDrag", this, [this](const EventArgs& args) {
    if (bool flag; FlagOf(args, flag)) DeleteEffectStartDrag(flag);
  });
  events.AddListener("DeleteEffectEndDrag", this, [this](const EventArgs& args) {
    if (bool flag; FlagOf(args, flag)) DeleteEffectEndDrag(flag);
  });
}

void MergeKuangController::OnDestroy() {
  // The listeners capture this, so they must not outlive the marker.
  EventMgr::Instance().RemoveListener(this);
  ClearEffect(halo_, haloId_);
  ClearEffect(hint_, hintId_);
}

TeamGroup* MergeKuangController::Truck() const {
  for (auto& truck : GameDataMgr::Instance().PlatformData().platformList)
    if (truck.TeamId == teamid) return &truck;
  return nullptr;
}

void MergeKuangController::InitData(int team, int grid) {
  IsSoldier = true;
  teamid = team;
  gridid = grid;
  UpdateEffectBySoldier();
}

void MergeKuangController::InitHeroData(int team) {
  IsSoldier = false;
  teamid = team;
  gridid = -1;
  UpdateEffectBySoldier();
}

void MergeKuangController::UpdateEffectBySoldier() {
  DeleteAllEffect();
  Init();
  // A hero seat has no halo at rest, so clearing and placing it is enough. For a grid, soldier id
  // 0 means empty.
  if (!IsSoldier) return;
  const GridData* grid = FindGrid(Truck(), gridid);
  Updatehalotips(grid && grid->SoldierData.soldierId != 0);
}

void MergeKuangController::Init() {
  IDragBoard* board = IDragBoard::Get();
  if (!board) return;
  engine::Transform* t = transform();
  if (!IsSoldier) {
    if (engine::Vector3 seat; board->TryGetHeroSeatPos(teamid, seat)) t->SetPosition(seat);
    return;
  }
  // While the shelter shows, only the height is set to kShelfHeight; the marker keeps its x and z.
  if (board->BShowShelter()) {
    engine::Vector3 p = t->localPosition();
    p.y = kShelfHeight;
    t->SetLocalPosition(p);
    return;
  }
  engine::Vector3 anchor;
  float drop = 0.f;
  // Both lookups must succeed, otherwise the marker stays where it is. An anchor at height 2 with
  // a draw height of 0.5 puts it at 1.5.
  if (board->TryGetWorldPosByGridId(teamid, gridid, anchor) &&
      board->TryGetDrawHeight(teamid, gridid, drop)) {
    anchor.y -= drop;
    t->SetLocalPosition(anchor);
  }
}

void MergeKuangController::SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void MergeKuangController::ClearEffect(engine::Handle<Base::View>& shown, int& shownId) {
  if (Base::View* v = shown.Get()) {
    // Effect views come from the pools: give them back rather than destroy them.
    if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
      pools->Recycle(v, v->ABName);
    else
      engine::Destroy(v->gameObject());
  }
  shown.Reset();
  shownId = 0;
}

void MergeKuangController::ShowEffect(int id, engine::GameObject* parent,
                                      engine::Handle<Base::View>& shown, int& shownId) {
  // The same effect keeps running instead of starting over. The handle is tested as well as the
  // id, because the id stays behind when the view is destroyed elsewhere.
  if (shown && shownId == id) return;
  ClearEffect(shown, shownId);
  Base::View* v = Manager::EffectsManager::Instance().CreateEffect(id);
  // The slot was cleared above, so a failed creation leaves it empty with id 0 and the next call
  // tries again.
  if (!v) return;
  if (parent) v->transform()->SetParent(parent->transform(), false);
  v->transform()->SetLocalPosition({0.f, 0.f, 0.f});
  v->gameObject()->SetActive(true);
  shown = v;
  shownId = id;
}

void MergeKuangController::Updatehalotips(bool state) {
  if (state) {
    const GridData* grid = FindGrid(Truck(), gridid);
    if (!grid || grid->SoldierData.level < minMergeId) {
      ClearEffect(halo_, haloId_);
    } else {
      auto& data = GameDataMgr::Instance();
      // The board list counts as a partner only from two entries on, the bag list from one.
      const bool partner = data.GetCanMergeBySoldierId(grid->SoldierData).size() > 1 ||
                           !data.GetCanBagMergeBySoldierId(grid->SoldierData).empty();
      // Levels above 10 share the effect of level 10: level 12 with a partner gives 31010, level 7
      // without one gives 30007.
      const int level = std::min<int>(grid->SoldierData.level, maxMergeId);
      ShowEffect(level + (partner ? kHaloPartner : kHaloAlone), halotips, halo_, haloId_);
    }
  }
  // Turning the halo off only hides its parent; the effect stays in the slot, so ShowEffect can
  // reuse it if the id is unchanged.
  SetActive(halotips, state);
}

void MergeKuangController::Updatecanmergetips(bool state) {
  if (state) {
    const GridData* grid = FindGrid(Truck(), gridid);
    if (!grid || grid->SoldierData.level < minMergeId)
      ClearEffect(hint_, hintId_);
    else
      ShowEffect(std::min<int>(grid->SoldierData.level, maxMergeId) + kHaloPartner, canmergetips,
                 hint_, hintId_);
  }
  SetActive(canmergetips, state);
}

void MergeKuangController::Updateselecttips(bool state) { SetActive(selecttips, state); }

void MergeKuangController::DeleteAllEffect() {
  SetActive(OutRing, false);
  Updatecanmergetips(false);
  SetActive(InRing, false);
  Updatehalotips(false);
  Updateselecttips(false);
}

void MergeKuangController::DeleteEffectStartDrag(bool soldier) {
  if (soldier != IsSoldier) return;
  const TeamGroup* truck = Truck();
  // With no truck or a locked one there is no occupant to look up, and InRing is lit as for an
  // empty slot.
  bool free = !truck || truck->IsLocked;
  if (!free) {
    if (IsSoldier) {
      const GridData* grid = FindGrid(truck, gridid);
      free = !grid || grid->SoldierData.soldierId == 0;
    } else {
      free = truck->Hero.soldierId == 0;
    }
  }
  SetActive(InRing, free);
  Updatecanmergetips(false);
  Updatehalotips(false);
  Updateselecttips(false);
  SetActive(OutRing, true);
}

void MergeKuangController::DeleteEffectEndDrag(bool soldier) {
  if (soldier != IsSoldier) return;
  Updatecanmergetips(false);
  Updateselecttips(false);
  SetActive(OutRing, false);
  // Runs last because it rebuilds the resting look from the data as it stands after the drag; it
  // also puts out InRing.
  UpdateEffectBySoldier();
}

}  // namespace game
