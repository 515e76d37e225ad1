#pragma once
// The view of a car: plays its loss pose at once when asked; the pose's damage event breaks it
// up with an explosion, its effect event shakes the camera and its end flags the car's entity.
#include <vector>

#include "battle/field/View.h"
#include "battle/sim/IAnimatorPlayer.h"
#include "engine/anim/Animator.h"

namespace game {

class CarView : public engine::Cloneable<CarView, Base::View>, public IAnimatorPlayer {
 public:
  engine::Handle<engine::Animator> animator;
  int OldState = 0;
  float OldVal = 0;
  std::vector<engine::Handle<engine::GameObject>> tails;  // exhaust trails
  engine::Handle<engine::GameObject> shadow;
  int _cur_param_id = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  // Plays the state with that hash at once while the animator is active and enabled.
  void PlayAnim(int paramId) override;
  // Sets that bool parameter false.
  void StopAnim(int paramId) override;
  void ShowTail(bool show);

  void OnHandleAnimDmg();
  void OnHandleAnimEff();
  void OnHandleAnimEnd();
};

}  // namespace game
