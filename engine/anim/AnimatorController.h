#pragma once
// Animation data: clips with their named events, and the state machine (parameters, states,
// transitions) that an Animator runs. Plain values, filled from the asset catalogue or by code.
//
//   auto ctrl = RuntimeAnimatorController::Create("Soldier_1001", clips, controllerData);
//   animator->SetController(ctrl);
//
// A controller is shared by every animator that plays it; it never changes once created.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Stable 32-bit hash of a name (FNV-1a), the id of states and parameters.
int StringToHash(std::string_view name);

struct AnimationEventData {
  std::string name;
  float time = 0.f;  // seconds from the clip start, 0 <= time <= length
};

struct AnimationClipData {
  std::string name;
  float length = 1.f;  // seconds, > 0
  bool loop = false;
  std::vector<AnimationEventData> events;
};

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorParameterData {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorStateData {
  std::string name;
  std::string clip;  // empty: the state's name
  float speed = 1.f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorConditionData {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.f;
};

struct AnimatorTransitionData {
  std::string from;  // a state name or "any"
  std::string to;
  std::vector<AnimatorConditionData> conditions;  // all must hold
  std::optional<float> exitTime;                  // normalised time of the source state
};

struct AnimatorControllerData {
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimatorStateData> states;  // clips not named by a state get a state of their own
  std::vector<AnimatorTransitionData> transitions;
};

// The compiled, immutable form an Animator plays.
class RuntimeAnimatorController {
 public:
  struct State {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "Base Layer.<name>"
    int clip = -1;         // index into clips(), -1 when the state has no clip
    float speed = 1.f;
  };
  struct Condition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into parameters()
    float threshold = 0.f;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.f;
  };
  using Parameter = AnimatorControllerParameter;

  // Builds the state machine. Problems (a state naming a missing clip, a transition to an
  // unknown state or parameter, an unknown default state) are logged with `name` and the faulty
  // part is left out; without `data` every clip is a state and the first clip is the default.
  static std::shared_ptr<const RuntimeAnimatorController> Create(
      std::string name, std::vector<AnimationClipData> clips,
      const std::optional<AnimatorControllerData>& data = std::nullopt);

  const std::string& name() const { return name_; }
  const std::vector<AnimationClipData>& clips() const { return clips_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  int defaultState() const { return defaultState_; }  // -1 without states

  // -1 when missing. A state is found by its short or full-path hash.
  int FindState(int hash) const;
  int FindState(std::string_view name) const { return FindState(StringToHash(name)); }
  int FindParameter(int hash) const;
  int FindClip(std::string_view name) const;
  // The clip a state plays, null when it has none.
  const AnimationClipData* StateClip(int state) const;

  // Same state machine with some clips replaced (by clip name), as riding and walking variants
  // of one model. Unknown clip names are logged and ignored.
  std::shared_ptr<const RuntimeAnimatorController> WithOverrides(
      std::string name, const std::vector<AnimationClipData>& overrides) const;

  // The controller of a model by asset name (case-insensitive), built once from the source
  // (the main asset catalogue unless another is set) and cached; null (error logged) when the model
  // is unknown.
  using ModelSource =
      std::function<std::shared_ptr<const RuntimeAnimatorController>(std::string_view)>;
  static std::shared_ptr<const RuntimeAnimatorController> ForModel(std::string_view modelName);
  static void SetModelSource(ModelSource source);
  // Registers a controller under a model name directly (tests, tools); it wins over the source.
  static void RegisterModel(std::string_view modelName,
                            std::shared_ptr<const RuntimeAnimatorController> controller);
  static void ClearModelCache();

 private:
  std::string name_;
  std::vector<AnimationClipData> clips_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<Parameter> parameters_;
  int defaultState_ = -1;
};

using AnimatorControllerPtr = std::shared_ptr<const RuntimeAnimatorController>;

}  // namespace engine
