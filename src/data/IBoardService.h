#pragma once
// What the player data needs of the battle field: the trucks the board controller holds, the
// new-soldier screen and the home tutorial steps. The battle field registers it at start-up;
// until then the data falls back to the saved formation and shows nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "data/ServiceSlot.h"

namespace game {

class TeamGroup;

// What the new-soldier screen is opened with.
struct SoldierGetRequest {
  bool showBoxAnim = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> soldier;  // (soldier id, amount)
  std::int32_t addPlayerExp = 0;
};

class IBoardService : public ServiceSlot<IBoardService> {
 public:
  virtual ~IBoardService() = default;

  // The trucks of the board controller, in truck order.
  virtual std::vector<const TeamGroup*> BoardTrucks() const = 0;
  // Opens the new-soldier screen on the pop-up layer.
  virtual void ShowSoldierGet(const SoldierGetRequest& request) = 0;
  // Opens the home tutorial steps that are due.
  virtual void ShowGuideHome() = 0;
};

}  // namespace game
