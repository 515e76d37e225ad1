#pragma once
// What the player data asks of the battle half: the board controller's trucks, the new-soldier
// screen and the home tutorial steps. Registered with the battle screens.
#include <vector>

#include "data/IBoardService.h"

namespace game {

class BattleBoardService : public IBoardService {
 public:
  // The one instance, registered as the board service.
  static void Register();

  std::vector<const TeamGroup*> BoardTrucks() const override;
  void ShowSoldierGet(const SoldierGetRequest& request) override;
  void ShowGuideHome() override;
};

}  // namespace game
