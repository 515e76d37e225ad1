/*
 * Turns a model asset's clips and controller description into the animator's own data types and
 * has RuntimeAnimatorController::Create compile them. A lookup by name finds the asset in the main
 * catalogue and then goes through the same conversion. Nothing is kept between calls, so each
 * successful request calls Create again.
 */
#include "engine/anim/ModelAnimation.h"

#include "engine/res/AssetCatalogue.h"

namespace engine {

namespace {
// Trigger leaves the switch by break, so the final return also covers a value outside the
// enumeration.
AnimatorControllerParameterType ToType(AnimParameterType t) {
  switch (t) {
    case AnimParameterType::Bool:
      return AnimatorControllerParameterType::Bool;
    case AnimParameterType::Float:
      return AnimatorControllerParameterType::Float;
    case AnimParameterType::Int:
      return AnimatorControllerParameterType::Int;
    case AnimParameterType::Trigger:
      break;
  }
  return AnimatorControllerParameterType::Trigger;
}
}  // namespace

AnimatorControllerPtr ModelAnimation::FromAsset(const ModelAsset& model) {
  std::vector<AnimationClipData> clips;
  for (const auto& c : model.clips) {
    AnimationClipData clip{c.name, c.length, c.loop, {}};
    for (const auto& e : c.events) clip.events.push_back({e.name, e.time});
    clips.push_back(std::move(clip));
  }
  AnimatorControllerData data;
  const AnimControllerData& src = model.controller;
  data.defaultState = src.defaultState;
  for (const auto& p : src.parameters) {
    AnimatorParameterData d;
    d.name = p.name;
    d.type = ToType(p.type);
    // The asset holds one number for the default, and all three typed fields are filled from it
    // whatever the type. A default of 2.5 gives float 2.5, int 2 (the cast drops the fraction) and
    // bool true.
    d.defaultFloat = p.defaultValue;
    d.defaultInt = static_cast<int>(p.defaultValue);
    d.defaultBool = p.defaultValue != 0.f;
    data.parameters.push_back(std::move(d));
  }
  for (const auto& s : src.states) data.states.push_back({s.name, s.clip, s.speed});
  for (const auto& t : src.transitions) {
    AnimatorTransitionData d;
    d.from = t.from;
    d.to = t.to;
    // A source transition carries a single condition kind, so the result has at most one entry in
    // conditions. Trigger and a true Bool both become If, and only the parameter's type still
    // tells them apart.
    switch (t.condition) {
      case AnimConditionKind::Trigger:
        d.conditions.push_back({AnimatorConditionMode::If, t.parameter, 0.f});
        break;
      case AnimConditionKind::Bool:
        d.conditions.push_back(
            {t.boolValue ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, t.parameter,
             0.f});
        break;
      case AnimConditionKind::Greater:
        d.conditions.push_back({AnimatorConditionMode::Greater, t.parameter, t.threshold});
        break;
      case AnimConditionKind::Less:
        d.conditions.push_back({AnimatorConditionMode::Less, t.parameter, t.threshold});
        break;
      case AnimConditionKind::Equals:
        d.conditions.push_back({AnimatorConditionMode::Equals, t.parameter, t.threshold});
        break;
      case AnimConditionKind::ExitTime:
        // The exit time has its own optional field, which stays unset for the other kinds;
        // conditions stays empty here.
        d.exitTime = t.exitTime;
        break;
      case AnimConditionKind::None:
        break;
    }
    data.transitions.push_back(std::move(d));
  }
  return RuntimeAnimatorController::Create(model.name, std::move(clips), data);
}

AnimatorControllerPtr ModelAnimation::FromCatalogue(std::string_view modelName) {
  const ModelAsset* m = AssetCatalogue::Main().FindModel(modelName);
  return m ? FromAsset(*m) : nullptr;
}

}  // namespace engine
