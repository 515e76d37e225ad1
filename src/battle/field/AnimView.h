#pragma once
// A view with an animator: plays and stops the animator's bool parameters for the battle
// systems and receives the animation events of its model's clips (start, end, damage, effect,
// left, right, keep) through the AnimationHandler on the animator's object.
#include <string>

#include "battle/field/View.h"
#include "battle/sim/IAnimatorPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Handle.h"

namespace game {

enum class AnimState {
  eState_Idle = 0,
  eState_Run = 1,
  eState_Attack = 2,
  eState_Skill = 3,
  eState_Win = 4,
  eState_Die = 5
};

struct AnimInfo {
  AnimState state = AnimState::eState_Idle;
  std::string animName;
  bool isPlaying = false;
};

class AnimView : public engine::Cloneable<AnimView, Base::View>, public IAnimatorPlayer {
 public:
  static constexpr const char* _normal_attack = "attack1";
  static constexpr const char* _normal_attack_2 = "attack2";
  static constexpr const char* _skill_attack = "skill1";
  static constexpr const char* _skill_attack_2 = "skill2";
  static constexpr const char* _param_die = "die";
  static constexpr const char* _param_win = "win";
  static constexpr const char* _param_run = "run";
  static constexpr const char* _param_taunt = "taunt";
  static const int Param_Atk_Normal;
  static const int Param_Atk_Normal2;
  static const int Param_Atk_Skill;
  static const int Param_Atk_Skill_2;
  static const int Param_Die;
  static const int Param_Win;
  static const int Param_Run;
  static const int Param_Taunt;

  AnimState OldState = AnimState::eState_Idle;
  engine::Handle<engine::Animator> animator;
  // Controllers for riding and for walking; none keeps the model's own.
  engine::AnimatorControllerPtr Aoc_Moto;
  engine::AnimatorControllerPtr Aoc;
  // The parameter now playing; 0 for none.
  int _cur_param_id = 0;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Sets a float parameter.
  virtual void PlayAnim(int paramId, float value);
  // Sets a bool parameter true unless it already plays or the animator lacks it.
  void PlayAnim(int paramId) override;
  // Sets the parameter now playing false; another id changes nothing.
  void StopAnim(int paramId) override;
  bool CheckParamId(int paramId) const;

  virtual void OnHandleAnimStart() {}
  virtual void OnHandleAnimEnd() { StopAnim(_cur_param_id); }
  virtual void OnHandleAnimDmg() {}
  virtual void OnHandleAnimEff() {}
  virtual void OnHandleAnimLeft() {}
  virtual void OnHandleAnimRight() {}
  virtual void OnHandleAnimKeep() {}
};

}  // namespace game
