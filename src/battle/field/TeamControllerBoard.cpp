// The board controller's part of the moves: what the drag models, the markers and the rules
// read of the trucks, the rules' operations forwarded to BoardRules, the slot markers and the
// hidden model copies for bag cards.
#include "battle/field/BossMerge.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/PoolManager.h"
#include "battle/field/SoldierMerge.h"
#include "battle/field/TeamController.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/TeamGroup.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {
using engine::Vector3;

// The two roots are looked up by name among the board's children, so the names must differ: with
// one shared name, building either marker set would destroy the other.
constexpr const char* kGridMarkerRoot = "MergeKuang";
constexpr const char* kHeroMarkerRoot = "MergeKuangHero";

// The lists hold base-class handles. The cast gives null both for a handle with no object and for
// a behaviour of another type, so callers need a single null check.
MergeKuangController* AsMarker(const engine::Handle<engine::MonoBehaviour>& h) {
  return dynamic_cast<MergeKuangController*>(h.Get());
}

// Replaces the board's child of that name with a new empty one at the world origin; the old
// one's pooled effects go back to their pools first.
engine::Transform* NewMarkerRoot(engine::Transform* board, const char* name) {
  if (engine::Transform* old = board->Find(name)) {
    if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
      pools->RecycleViewsUnder(old->gameObject());
    // Detaching first takes the old root out of the board's children at once. A later Find by this
    // name then meets the new root, whenever the destruction itself takes effect.
    old->SetParent(nullptr, true);
    engine::Destroy(old->gameObject());
  }
  engine::GameObject* root = engine::GameObject::Create(name, board);
  root->transform()->SetPosition(Vector3{});
  return root->transform();
}
MergeKuangController* MakeMarker(const engine::GameObject* markerTemplate,
                                 engine::Transform* root) {
  engine::GameObject* go = engine::Instantiate(markerTemplate, root).Get();
  return go ? go->GetComponent<MergeKuangController>() : nullptr;
}
}  // namespace

bool TeamController::TryGetWorldPosByGridId(int teamId, int gridId, Vector3& pos) const {
  return GetGridPosById(teamId, gridId, pos);
}

// The height is set to 0 before the lookup, so the caller holds a defined value even when the
// result is false because there is no such truck.
bool TeamController::TryGetDrawHeight(int teamId, int gridId, float& height) const {
  height = 0.f;
  const Team* team = GetTeam(teamId);
  return team && team->TryGetDrawHeight(gridId, height);
}

// The seat position is asked for only once the truck has its teamData. Before that the result is
// false and pos is the origin, which must not be taken for a seat.
bool TeamController::TryGetHeroSeatPos(int teamId, Vector3& pos) const {
  pos = Vector3{};
  const Team* team = GetTeam(teamId);
  if (!team || !team->teamData) return false;
  pos = team->HeroSeatPosition();
  return true;
}

// Only colliders on the marker layers can stop the ray, so trucks and units in front of a marker
// do not hide it unless they are on those layers too. The slot's last value is the inverse of
// IsSoldier: MoveHeroInfo compares it with the kind of the dragged unit and marks nothing when the
// kinds differ.
std::optional<BoardSlot> TeamController::MarkerHit(const engine::Ray& ray, float length) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, length, BoardRules::kMarkerLayerMask)) return {};
  engine::GameObject* go = hit.gameObject();
  const MergeKuangController* marker = go ? go->GetComponent<MergeKuangController>() : nullptr;
  if (!marker) return {};
  return BoardSlot{marker->teamid, marker->gridid, !marker->IsSoldier};
}

// An unknown truck, one without teamData or a grid outside TeamList is ignored. The truck is
// handed the address of the list's own entry, not a copy, so it reads the current board data.
void TeamController::UpdateGrid(int team, int grid) {
  Team* truck = GetTeam(team);
  if (!truck || !truck->teamData || grid < 0 ||
      static_cast<std::size_t>(grid) >= truck->teamData->TeamList.size())
    return;
  truck->UpdateGrid(grid, &truck->teamData->TeamList[static_cast<std::size_t>(grid)]);
}

void TeamController::UpdateContent(int team) {
  if (Team* truck = GetTeam(team)) truck->UpdateContent();
}

void TeamController::UpdateHero(int team) {
  if (Team* truck = GetTeam(team)) truck->UpdateHero();
}

// Null means either that the truck is unknown or that the grid holds no squad; callers cannot tell
// the two apart.
engine::Transform* TeamController::SquadTransform(int team, int grid) {
  const Team* truck = GetTeam(team);
  SoldierMerge* squad = truck ? truck->GetSoldier(grid) : nullptr;
  return squad ? squad->transform() : nullptr;
}

// This only switches the tip on. It works on the markers collected in Mergk, so before
// InitMergeKuang has filled that list, or for a truck that was locked then, the call does nothing.
void TeamController::ShowMergeTip(int team, int grid) {
  if (MergeKuangController* marker = GridMarker(team, grid)) marker->Updatecanmergetips(true);
}

// The grid entry goes on by non-const reference, so the rules work on the caller's object and may
// change it.
void TeamController::DetectionMergKuang(Vector3 pos, GridData& gridData, int mergetype) {
  rules_.DetectionMergKuang(pos, gridData, mergetype);
}

void TeamController::DetectionHeroMergKuang(Vector3 pos, const SoldierData& hero, int teamid,
                                            int mergetype) {
  rules_.DetectionHeroMergKuang(pos, hero, teamid, mergetype);
}

void TeamController::ExchangeSoldierGrid(GridData& newdata, GridData& olddata, int MergeType) {
  rules_.ExchangeSoldierGrid(newdata, olddata, MergeType);
}

void TeamController::ExchangeHeroData(const SoldierData& newdata, int newTeamid,
                                      const SoldierData& olddata, int oldTeamid, int MergeType) {
  rules_.ExchangeHeroData(newdata, newTeamid, olddata, oldTeamid, MergeType);
}

void TeamController::CreateSoldierMergeTips(const SoldierData& card, int teamid, int gridid,
                                            int index) {
  rules_.CreateSoldierMergeTips(card, teamid, gridid, index);
}

void TeamController::CreateHeroMergeTips() { rules_.CreateHeroMergeTips(); }
void TeamController::DestroySoldierMergeTips() { rules_.DestroySoldierMergeTips(); }
void TeamController::DestroyHeroMergeTips() { rules_.DestroyHeroMergeTips(); }

// Rebuilds the whole set, so it can be called again. The list is emptied before the old root is
// destroyed, which keeps handles to dying markers out of it. The lock is read while building: a
// truck unlocked afterwards gets its markers from the next call. Without a template the result is
// an empty root and an empty list.
void TeamController::InitMergeKuang() {
  Mergk.clear();
  engine::Transform* root = NewMarkerRoot(transform(), kGridMarkerRoot);
  if (!merge_kuang) return;
  for (const TeamGroup& truck : GameDataMgr::Instance().PlatformData().platformList) {
    if (truck.IsLocked) continue;
    for (int g = 0; g < kGridCount; ++g) {
      MergeKuangController* marker = MakeMarker(merge_kuang.Get(), root);
      if (!marker) continue;
      marker->InitData(truck.TeamId, g);
      Mergk.emplace_back(marker);
    }
  }
}

// Works like InitMergeKuang with a root and a list of its own, but makes one marker per unlocked
// truck and places it here.
void TeamController::InitHeroMergeKuang() {
  HeroMergk.clear();
  engine::Transform* root = NewMarkerRoot(transform(), kHeroMarkerRoot);
  if (!merge_kuang) return;
  for (const TeamGroup& truck : GameDataMgr::Instance().PlatformData().platformList) {
    if (truck.IsLocked) continue;
    MergeKuangController* marker = MakeMarker(merge_kuang.Get(), root);
    if (!marker) continue;
    Vector3 at = truck.bosspos;
    // The seat offset is relative to the truck's anchor, the child of teamPos whose index is the
    // team id. An offset of (1, 0, 2) with the anchor at (10, 0, 0) puts the marker at (11, 0, 2).
    // When the id has no anchor, the offset alone is used as the world position.
    if (teamPos && truck.TeamId >= 0 && truck.TeamId < teamPos->childCount())
      at = at + teamPos->GetChild(truck.TeamId)->position();
    marker->transform()->SetPosition(at);
    marker->InitHeroData(truck.TeamId);
    HeroMergk.emplace_back(marker);
  }
}

// A linear search over the live markers; the first match wins. Null is a normal answer, for
// instance for a locked truck, and must be checked.
MergeKuangController* TeamController::GridMarker(int team, int grid) const {
  for (const auto& h : Mergk)
    if (MergeKuangController* m = AsMarker(h); m && m->teamid == team && m->gridid == grid)
      return m;
  return nullptr;
}

MergeKuangController* TeamController::HeroMarker(int team) const {
  for (const auto& h : HeroMergk)
    if (MergeKuangController* m = AsMarker(h); m && m->teamid == team) return m;
  return nullptr;
}

// Whatever card is asked for, the copy comes from the squad prefab of truck 0, and InitOwnSoldier
// then turns it into the unit in data. Without truck 0, or with a prefab of another type, there is
// no template to copy.
SoldierMerge* TeamController::TryCreateSoliderById(const GridData& data, Vector3 position) {
  const Team* first = GetTeam(0);
  const auto* squadTemplate =
      first ? dynamic_cast<const SoldierMerge*>(first->soldierPrefab.Get()) : nullptr;
  SoldierMerge* copy = engine::Instantiate(squadTemplate, transform());
  if (!copy) return nullptr;
  copy->InitOwnSoldier(data, false);
  copy->transform()->SetPosition(position);
  // The copy is handed back inactive and parented to the board, so the caller has to activate it
  // to make it visible.
  copy->gameObject()->SetActive(false);
  return copy;
}

// The counterpart for heroes: the template is the BossMerge on heroPrefab, and only the
// SoldierData part of the grid entry is used. This copy too is returned inactive.
BossMerge* TeamController::TryCreateHeroById(const GridData& data, Vector3 position) {
  const BossMerge* seatTemplate = heroPrefab ? heroPrefab->GetComponent<BossMerge>() : nullptr;
  BossMerge* copy = engine::Instantiate(seatTemplate, transform());
  if (!copy) return nullptr;
  copy->InitHeroData(data.SoldierData, -1);
  copy->transform()->SetPosition(position);
  copy->gameObject()->SetActive(false);
  return copy;
}

}  // namespace game
