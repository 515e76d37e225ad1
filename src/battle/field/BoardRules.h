#pragma once
// The formation board's rules while the arrange screen is open: soldier merges to the next
// level, moves and swaps between the trucks' grids and the card bag, hero moves between seats
// and the bag, the last-soldier rule and the merge hints. Each completed move changes the
// formation and bag records in place, refreshes the trucks, and writes the record once.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/GridData.h"
#include "data/SaveData.h"
#include "data/ServiceSlot.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {
class Transform;
}

namespace game {

// Move kinds of a drop.
enum MergeKind : int {
  kBoardToBoard = 0,
  kBagToBoard = 1,
  kBagToBag = 2,
  kBoardToBag = 3,
};

// The marker a drop ray hit: its truck and grid, or a hero seat.
struct BoardSlot {
  int team = -1;
  int grid = -1;
  bool heroSeat = false;
};

// What the rules need of the board: the marker under a drop ray, truck refreshes, the squad of
// a grid (for the merge effect) and the grid markers' merge hints. The board controller
// (TeamController) gives it and forwards its drop and hint operations to BoardRules.
class IBoardTrucks {
 public:
  virtual ~IBoardTrucks() = default;
  // The marker the ray hits within length on the markers' layer; none when the hit collider
  // carries no marker.
  virtual std::optional<BoardSlot> MarkerHit(const engine::Ray& ray, float length) = 0;
  virtual void UpdateGrid(int team, int grid) = 0;
  virtual void UpdateContent(int team) = 0;
  virtual void UpdateHero(int team) = 0;
  // The squad model standing on that grid; null when there is none.
  virtual engine::Transform* SquadTransform(int team, int grid) = 0;
  // Lights the merge hint of the marker of that truck and grid, when there is one.
  virtual void ShowMergeTip(int team, int grid) = 0;
};

// The card bag, while it is open: its soldier cards drop their merge marks.
class ICardBagMarks : public ServiceSlot<ICardBagMarks> {
 public:
  virtual ~ICardBagMarks() = default;
  virtual void ClearMergeMarks() = 0;
};

class BoardRules {
 public:
  // The markers' layer and the drop rays' lengths.
  static constexpr int kMarkerLayerMask = 16;
  static constexpr float kSoldierRayLength = 100.f;
  static constexpr float kHeroRayLength = 1000.f;
  static constexpr int kMergeEffect = 3009;
  static constexpr const char* kLastSoldierToast = "场上必须保留一个士兵";

  explicit BoardRules(IBoardTrucks& trucks) : trucks_(trucks) {}

  // From above the dragged model's position, straight down and slightly forward.
  static engine::Ray GetRay(engine::Vector3 pos);

  // A soldier or hero model released at pos (kinds 0 and 1): the ray finds the target.
  void DetectionMergKuang(engine::Vector3 pos, GridData& gridData, int mergetype);
  void DetectionHeroMergKuang(engine::Vector3 pos, const SoldierData& hero, int teamid,
                              int mergetype);
  // A soldier dropped on the marker hit (null: no marker hit). A hero seat ignores it.
  void DropSoldier(const BoardSlot* hit, GridData& gridData, int mergetype);
  // A hero dropped on the marker hit (null: nothing happens); any marker names its truck.
  void DropHero(const BoardSlot* hit, const SoldierData& hero, int teamid, int mergetype);

  // newdata is the drop target, olddata the dragged item (a bag card has truck and grid -1).
  void ExchangeSoldierGrid(GridData& newdata, GridData& olddata, int MergeType);
  void ExchangeHeroData(const SoldierData& newdata, int newTeamid, const SoldierData& olddata,
                        int oldTeamid, int MergeType);
  // True when exactly one grid of the unlocked trucks holds a soldier.
  static bool IsEnd();

  void CreateSoldierMergeTips(const SoldierData& card, int teamid, int gridid, int index);
  void DestroySoldierMergeTips();
  void CreateHeroMergeTips();
  void DestroyHeroMergeTips();
  void UpdateMegeKuangState(bool state);

  // Merges the bag's soldier cards of each id by binary carry: the sum of 2^level over an id's
  // cards gives one card per set bit (levels 1 up). Cards whose level is below 1 or too large
  // to sum are kept as they are. Gives the number of cards merged away.
  static std::int32_t MergeAllSoldiers(std::vector<SoldierData>& list);

  // Two cards merge when their soldier ids and levels are equal.
  static bool Equal(const SoldierData& a, const SoldierData& b) {
    return a.soldierId == b.soldierId && a.level == b.level;
  }

 private:
  void LogMerge(const SoldierData& merged);
  void CloseSoldierMove();
  void MergeEffectAt(int team, int grid);

  IBoardTrucks& trucks_;
};

}  // namespace game
