#pragma once
// Animator: plays a model's state machine (RuntimeAnimatorController) on scaled game time.
//
//   auto* anim = go->AddComponent<Animator>();
//   anim->SetController(RuntimeAnimatorController::Create(...));   // or SetModel("Soldier_1001")
//   anim->SetBool("attack1", true);        // transitions follow the parameters
//   anim->Play("die", -1, 0.f);            // or jump to a state
//
// Every frame (Phase::Animation) an active, enabled animator moves its state's time by
// deltaTime * speed * the state's speed, follows exit-time and parameter transitions, and sends
// the clip events that the time passed, in time order, to OnAnimationEvent of every enabled
// MonoBehaviour on its object: once each, also when one long frame passes several of them, the
// clip's end and even several loops; a looping clip sends its events again on each loop; an
// event at the very end of a non-looping clip is sent once. An event handler may change the
// state, disable the animator or destroy the object: the animator then stops dispatching for
// that frame (the new state's events start on the next frame).
//
// Play and CrossFade switch at once (no blending headless); the state they report is the new one.
// Disabling the animator's object resets it to the default state and default parameter values
// unless keepAnimatorStateOnDisable is set.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  int nameHash = 0;  // same as fullPathHash
  // Time in the state over the clip length: grows past 1 (the whole part counts loops; a
  // non-looping state keeps counting after its end).
  float normalizedTime = 0.f;
  float length = 0.f;  // clip length in seconds
  float speed = 1.f;   // state speed
  float speedMultiplier = 1.f;
  bool loop = false;
  // The short name or "Base Layer.<name>".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view) const { return false; }
};

struct AnimatorClipInfo {
  const AnimationClipData* clip = nullptr;
  float weight = 1.f;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Cloneable<Animator, Behaviour> {
 public:
  Animator();
  Animator(const Animator& other);
  ~Animator() override;

  static int StringToHash(std::string_view name) { return engine::StringToHash(name); }

  // Controller. Setting another one starts it at its default state with default values; setting
  // the one already playing changes nothing.
  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  void SetController(AnimatorControllerPtr controller);
  // The controller of a model of the asset catalogue; false (error logged) when the catalogue
  // has no such model.
  bool SetModel(std::string_view modelName);

  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  // Parameters. Unknown names and wrong types log a warning and change nothing; reads give the
  // type's zero.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  int parameterCount() const { return static_cast<int>(params_.size()); }
  std::vector<AnimatorControllerParameter> parameters() const;

  // Jumps to a state (short name, "Base Layer.<name>" or their hash). normalizedTime from 0 to 1
  // (larger values count loops); left out, the state starts at 0 unless it already plays, in
  // which case nothing changes. An unknown state logs a warning and changes nothing.
  void Play(std::string_view stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity()) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateNameHash, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = 0.f);
  // Starts the current state again from its beginning.
  void Restart();
  // Switches at once (the blend is not simulated headless); the fade duration is recorded.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = -std::numeric_limits<float>::infinity()) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset);
  }
  void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration,
                            int layer = -1, float fixedTimeOffset = 0.f);
  float lastCrossFadeDuration() const { return lastCrossFade_; }
  bool IsInTransition(int layer = 0) const {
    (void)layer;
    return false;
  }

  bool HasState(int layer, int stateId) const;
  // The current state; an animator without controller or states reports zeros.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;
  // Name of the current state (empty without one).
  std::string currentStateName() const;
  int layerCount() const { return controller_ ? 1 : 0; }

  // Moves this animator by `deltaTime` seconds now (before speed), as a frame would.
  void Update(float deltaTime);
  using Behaviour::Update;
  // Sends an event to the object's behaviours as if a clip had passed it.
  void FireEvent(const std::string& eventName);
  // Puts the animator back to its default state and parameter values.
  void Rebind();

  void OnDisable() override;

  // Every live animator in creation order (used by the frame hook and tools).
  static std::vector<Animator*> All();

 private:
  struct Param {
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  int ParamIndex(int id, AnimatorControllerParameterType type, const char* op) const;
  void ResetParams();
  void EnterState(int state, double timeSeconds);
  float StateLength(int state) const;
  bool ConditionsHold(const RuntimeAnimatorController::Transition& t) const;
  void ConsumeTriggers(const RuntimeAnimatorController::Transition& t);
  bool TakeConditionTransition();
  // Fires the current clip's events in (from, to] (or [from, to] on a fresh state). False when a
  // handler stopped dispatching; `this` may then be gone.
  bool FireWindow(double from, double to);
  bool Dispatch(const std::string& eventName);
  void Advance(float seconds);

  AnimatorControllerPtr controller_;
  std::vector<Param> params_;
  int state_ = -1;
  double time_ = 0.0;         // seconds in the current state (clip time, loops unwrapped)
  double eventCursor_ = 0.0;  // events up to here were sent
  bool fresh_ = true;         // no time has passed since the state was entered
  std::uint64_t generation_ = 0;
  float lastCrossFade_ = 0.f;
};

}  // namespace engine
