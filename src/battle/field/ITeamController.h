#pragma once
// What the start-up and the cut scene need of the board controller: its set-up routine when
// the battle half is entered and the fight start at the end of the cut scene. The board
// registers it; until then the battle half opens without a board and no fight starts.
#include "data/ServiceSlot.h"
#include "engine/script/Routine.h"

namespace game {

class ITeamController : public ServiceSlot<ITeamController> {
 public:
  virtual ~ITeamController() = default;
  // The field's set-up: arrange screen, trucks and convoys, one per frame.
  virtual engine::Routine Init() = 0;
  // Links every block, car and unit and enters the battle.
  virtual void StartFight() = 0;
};

}  // namespace game
