#pragma once
// The view of an enemy unit: it follows the velocity of every enemy unit, and is mirrored while
// it rides its vehicle.
#include "battle/field/PlayerView.h"

namespace game {

class EnemyView : public engine::Cloneable<EnemyView, PlayerView> {
 public:
  void ShowVehicle(bool bShow) override;
  bool IsMyEvent(const ChangeVelData& data) const override;
};

}  // namespace game
