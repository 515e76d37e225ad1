#pragma once
// The view of a unit whose skill moves in blinks: the first end of its skill starts the blink,
// the second finishes the skill. Its vehicle jumps while the skill plays.
#include "battle/field/PlayerView.h"

namespace game {

class NinjaView : public engine::Cloneable<NinjaView, PlayerView> {
 public:
  int skill_step = 0;

  void Start() override;
  void OnLinkEntityHandler() override;
  void PlayAnim(int paramId) override;
  using PlayerView::PlayAnim;
  void OnHandleAnimStart() override {}
  void OnHandleAnimEnd() override;

 private:
  engine::Animator* VehicleAnimator() const;
  // The vehicle's jump: it starts (the jump is asked no more) and ends (the vehicle goes).
  void OnVehicleJumpStart();
  void OnVehicleJumpEnd();
};

}  // namespace game
