#pragma once
// The view of an effect: a timed effect counts its time on the physics step and removes itself
// when the time is up; an effect made during a fight goes as soon as the stage leaves Battle and
// Cheer. A missile (no running lifetime) lives until its entity is destroyed. Effects are
// destroyed when they end, never returned to their pool.
#include "battle/field/View.h"

namespace game {

enum class EffectTypeEnum {
  eType_fire = 0,
  eType_bullet = 1,
  eType_Hit = 2,
  eType_Recovery = 3,
  eType_Taunt = 4
};

class EffectView : public engine::Cloneable<EffectView, Base::View> {
 public:
  int _effectid = 0;
  EffectTypeEnum effectType = EffectTypeEnum::eType_fire;
  int _targetId = -1;
  float effectTime = 0;  // lifetime in seconds
  float speedMove = 0;
  float stayTime = 0;  // time shown so far
  bool IsRun = false;  // the lifetime runs
  bool IsBattleEfeect = false;

  void Start() override;
  void OnDisable() override;
  void FixedUpdate() override;
  // Starts the lifetime (after the id and the times are set).
  void InitData() { IsRun = true; }
  // Starts the lifetime again for `time` seconds.
  void Restart(float time);

  void OnLinkEntityHandler() override {}
  // Removes the effect: it unlinks from its entity and destroys its object.
  void OnDestroyEntityHandler() override;

 private:
  bool removed_ = false;
};

}  // namespace game
