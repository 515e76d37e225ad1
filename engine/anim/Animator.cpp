/*
 * Plays state machines: every live animator stands in one shared registry, and a single
 * Animation-phase hook moves the active ones by scaled or unscaled time. A step first follows
 * parameter transitions, then runs the state's time to the frame's end or to an exit-time
 * transition, sending the clip events passed on the way. Entering a state or rebinding raises a
 * generation number. After calling a handler, the code checks that number and a handle to the
 * animator, because the handler may have switched the state, disabled the animator or destroyed
 * it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
using Transition = RuntimeAnimatorController::Transition;

// Tolerance in seconds of clip time. Both ends of an event window use it, so rounding neither
// loses an event on a frame boundary nor sends it twice.
constexpr double kEps = 1e-6;
constexpr int kMaxLoopsPerStep = 256;
// Two states whose conditions both hold would otherwise switch back and forth forever without any
// time passing.
constexpr int kMaxTransitionChain = 8;
// Exit times of 0 between two states use up no time, so the remaining time alone could not end the
// loop in Advance.
constexpr int kMaxStepsPerFrame = 64;

// Raw pointers, not owned. The constructors add and the destructor removes, or TickAll would reach
// a dead animator.
std::vector<Animator*>& Registry() {
  static std::vector<Animator*> r;
  return r;
}

void TickAll(float) {
  ForEachActive(Registry(), [](Animator& a) {
    if (a.IsPendingDestroy()) return;
    a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                              : Time::deltaTime());
  });
}

// Both constructors call this. The flag matters: a second hook would move every animator twice a
// frame.
void EnsureHook() {
  static bool added = false;
  if (added) return;
  added = true;
  PlayerLoop::AddSystemHook(Phase::Animation, TickAll, 0);
  PlayerLoop::AddResetHandler([] { RuntimeAnimatorController::ClearModelCache(); });
}

// A taken transition clears its triggers, so one that tests a trigger cannot repeat by itself.
// TakeConditionTransition relies on this to let a state restart itself.
bool HasTrigger(const RuntimeAnimatorController& c, const Transition& t) {
  return std::any_of(t.conditions.begin(), t.conditions.end(), [&](const auto& cond) {
    return c.parameters()[cond.parameter].type == AnimatorControllerParameterType::Trigger;
  });
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

Animator::Animator() {
  EnsureHook();
  Registry().push_back(this);
}

// The copy shares the controller but not the progress: Rebind gives it default parameters and the
// default state. It registers itself, as the source's registry entry points to the source.
Animator::Animator(const Animator& other)
    : Cloneable<Animator, Behaviour>(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_) {
  EnsureHook();
  Registry().push_back(this);
  Rebind();
}

Animator::~Animator() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Animator*> Animator::All() { return Registry(); }

void Animator::SetController(AnimatorControllerPtr controller) {
  if (controller == controller_) return;  // the same controller keeps playing
  controller_ = std::move(controller);
  Rebind();
}

bool Animator::SetModel(std::string_view modelName) {
  auto c = RuntimeAnimatorController::ForModel(modelName);
  if (!c) return false;
  SetController(std::move(c));
  return true;
}

void Animator::Rebind() {
  ResetParams();
  if (controller_ && controller_->defaultState() >= 0) {
    EnterState(controller_->defaultState(), 0.0);
  } else {
    state_ = -1;
    time_ = 0.0;
    fresh_ = true;
    // Raised here too, so that an event dispatch under way stops when its handler takes the
    // controller away.
    ++generation_;
  }
}

void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) Rebind();
}

// ---- parameters ----

void Animator::ResetParams() {
  // params_ runs parallel to the controller's parameter list, and one index serves both. It must
  // be rebuilt whenever the controller changes.
  params_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters())
    params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

int Animator::ParamIndex(int id, AnimatorControllerParameterType type, const char* op) const {
  // Callers take -1 as "do nothing" when writing and as the type's zero when reading.
  int i = controller_ ? controller_->FindParameter(id) : -1;
  if (i < 0) {
    Log::Warning(std::string("Animator '") + name() + "': " + op +
                 " of a parameter that does not exist (hash " + std::to_string(id) + ")");
    return -1;
  }
  if (controller_->parameters()[i].type != type) {
    Log::Warning(std::string("Animator '") + name() + "': " + op + " of parameter '" +
                 controller_->parameters()[i].name + "' of another type");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(int id) {
  int i = ParamIndex(id, AnimatorControllerParameterType::Trigger, "SetTrigger");
  if (i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(int id) {
  int i = ParamIndex(id, AnimatorControllerParameterType::Trigger, "ResetTrigger");
  if (i >= 0) params_[i].b = false;
}
void Animator::SetBool(int id, bool value) {
  int i = ParamIndex(id, AnimatorControllerParameterType::Bool, "SetBool");
  if (i >= 0) params_[i].b = value;
}
bool Animator::GetBool(int id) const {
  int i = ParamIndex(id, AnimatorControllerParameterType::Bool, "GetBool");
  return i >= 0 && params_[i].b;
}
void Animator::SetFloat(int id, float value) {
  int i = ParamIndex(id, AnimatorControllerParameterType::Float, "SetFloat");
  if (i >= 0) params_[i].f = value;
}
float Animator::GetFloat(int id) const {
  int i = ParamIndex(id, AnimatorControllerParameterType::Float, "GetFloat");
  return i >= 0 ? params_[i].f : 0.f;
}
void Animator::SetInteger(int id, int value) {
  int i = ParamIndex(id, AnimatorControllerParameterType::Int, "SetInteger");
  if (i >= 0) params_[i].i = value;
}
int Animator::GetInteger(int id) const {
  int i = ParamIndex(id, AnimatorControllerParameterType::Int, "GetInteger");
  return i >= 0 ? params_[i].i : 0;
}

std::vector<AnimatorControllerParameter> Animator::parameters() const {
  if (!controller_) return {};
  return controller_->parameters();
}

// ---- states ----

float Animator::StateLength(int state) const {
  // A state without a clip counts as one second long, so exit times and normalized times still
  // have a positive length to work with.
  const AnimationClipData* clip = controller_ ? controller_->StateClip(state) : nullptr;
  return clip ? clip->length : 1.f;
}

// Negative or non-finite times become 0. Marking the state fresh lets an event exactly at the
// start time fire, and the new generation stops any dispatch begun before, even when the same
// state is entered again.
void Animator::EnterState(int state, double timeSeconds) {
  state_ = state;
  time_ = std::isfinite(timeSeconds) ? std::max(0.0, timeSeconds) : 0.0;
  fresh_ = true;
  ++generation_;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  (void)layer;
  int s = controller_ ? controller_->FindState(stateNameHash) : -1;
  if (s < 0) {
    Log::Warning("Animator '" + name() + "': no state to play (hash " +
                 std::to_string(stateNameHash) + ")");
    return;
  }
  // The default of minus infinity means "no time given". Only then is a state that already plays
  // left alone; an explicit 0 restarts it.
  if (!std::isfinite(normalizedTime)) {
    if (s == state_) return;
    normalizedTime = 0.f;
  }
  // On a 2 s clip, a normalized time of 1.5 enters at 3 s, the middle of the second loop.
  EnterState(s, static_cast<double>(normalizedTime) * StateLength(s));
}

// Takes seconds, and unlike Play without a time, it restarts a state that already plays.
void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
  (void)layer;
  int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warning("Animator '" + name() + "': no state '" + std::string(stateName) + "' to play");
    return;
  }
  EnterState(s, fixedTime);
}

void Animator::Restart() {
  if (state_ >= 0) EnterState(state_, 0.0);
}

void Animator::CrossFade(int stateNameHash, float duration, int layer, float normalizedTimeOffset) {
  // Recorded before the lookup, so a fade to an unknown state changes it as well.
  lastCrossFade_ = duration;
  int s = controller_ ? controller_->FindState(stateNameHash) : -1;
  // A cross-fade into the playing state starts it again.
  if (s >= 0 && s == state_ && !std::isfinite(normalizedTimeOffset)) normalizedTimeOffset = 0.f;
  Play(stateNameHash, layer, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float duration, int layer,
                                    float fixedTimeOffset) {
  lastCrossFade_ = duration;
  PlayInFixedTime(stateName, layer, fixedTimeOffset);
}

bool Animator::HasState(int layer, int stateId) const {
  return layer == 0 && controller_ && controller_->FindState(stateId) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || !controller_ || state_ < 0) return info;
  const auto& st = controller_->states()[state_];
  const AnimationClipData* clip = controller_->StateClip(state_);
  float len = StateLength(state_);
  info.shortNameHash = st.nameHash;
  info.fullPathHash = st.fullPathHash;
  info.nameHash = st.fullPathHash;
  info.length = len;
  info.normalizedTime = static_cast<float>(time_ / len);
  info.speed = st.speed;
  info.speedMultiplier = 1.f;
  info.loop = clip && clip->loop;
  return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> out;
  if (layer != 0 || !controller_) return out;
  if (const AnimationClipData* clip = controller_->StateClip(state_)) out.push_back({clip, 1.f});
  return out;
}

std::string Animator::currentStateName() const {
  return controller_ && state_ >= 0 ? controller_->states()[state_].name : std::string();
}

// ---- transitions ----

bool Animator::ConditionsHold(const Transition& t) const {
  // An empty list holds, which lets an exit-time transition leave on time alone.
  for (const auto& c : t.conditions) {
    const auto& p = controller_->parameters()[c.parameter];
    const Param& v = params_[c.parameter];
    // Stays false when the mode does not fit the parameter's type, such as Greater on a Bool, so
    // that transition is not taken.
    bool ok = false;
    switch (p.type) {
      case AnimatorControllerParameterType::Trigger:
      case AnimatorControllerParameterType::Bool:
        ok = (c.mode == AnimatorConditionMode::If && v.b) ||
             (c.mode == AnimatorConditionMode::IfNot && !v.b);
        break;
      case AnimatorControllerParameterType::Float:
        ok = (c.mode == AnimatorConditionMode::Greater && v.f > c.threshold) ||
             (c.mode == AnimatorConditionMode::Less && v.f < c.threshold) ||
             (c.mode == AnimatorConditionMode::Equals && v.f == c.threshold) ||
             (c.mode == AnimatorConditionMode::NotEqual && v.f != c.threshold);
        break;
      case AnimatorControllerParameterType::Int: {
        float x = static_cast<float>(v.i);
        ok = (c.mode == AnimatorConditionMode::Greater && x > c.threshold) ||
             (c.mode == AnimatorConditionMode::Less && x < c.threshold) ||
             (c.mode == AnimatorConditionMode::Equals && x == c.threshold) ||
             (c.mode == AnimatorConditionMode::NotEqual && x != c.threshold);
        break;
      }
    }
    if (!ok) return false;
  }
  return true;
}

// Clears only the triggers this transition tested; others stay set until a transition uses them or
// they are reset.
void Animator::ConsumeTriggers(const Transition& t) {
  for (const auto& c : t.conditions)
    if (controller_->parameters()[c.parameter].type == AnimatorControllerParameterType::Trigger)
      params_[c.parameter].b = false;
}

bool Animator::TakeConditionTransition() {
  if (!controller_ || state_ < 0) return false;
  // Transitions from any state first, then the current state's own, each in listed order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions()) {
      // Exit-time transitions depend on clip time and are handled in Advance.
      if (t.hasExitTime) continue;
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      if (!ConditionsHold(t)) continue;
      // Without a trigger, a transition into the playing state would restart it every frame.
      if (t.to == state_ && !HasTrigger(*controller_, t)) continue;
      // At most one transition per call, since state_ changes here and the search must start over
      // from the new state. Callers loop to follow a chain.
      ConsumeTriggers(t);
      EnterState(t.to, 0.0);
      return true;
    }
  }
  return false;
}

// ---- time and events ----

void Animator::Update(float deltaTime) {
  if (!controller_ || state_ < 0) return;
  float s = deltaTime * speed;
  // A delta of 0 still goes on to Advance, so parameter transitions are followed while time stands
  // still.
  if (!std::isfinite(s)) return;
  Advance(s);
}

void Animator::Advance(float seconds) {
  for (int i = 0; i < kMaxTransitionChain && TakeConditionTransition(); ++i) {
  }
  // A negative step counts as 0: clip time does not run backwards.
  double remaining = seconds > 0.f ? seconds : 0.0;
  for (int step = 0; step < kMaxStepsPerFrame && remaining > 0.0 && state_ >= 0; ++step) {
    float stateSpeed = controller_->states()[state_].speed;
    // A state with zero or negative speed holds its time, and only parameter transitions can leave
    // it.
    if (!(stateSpeed > 0.f)) return;
    double len = StateLength(state_);

    // The earliest exit-time transition of this state whose conditions hold.
    const Transition* exit = nullptr;
    double exitAt = 0.0;
    for (const auto& t : controller_->transitions()) {
      if (!t.hasExitTime || t.from != state_ || !ConditionsHold(t)) continue;
      // With exit time 0.75 on a 2 s clip the exit lies at 1.5 s. If the time is already past that
      // when the conditions come to hold, the state is left at once.
      double at = std::max(time_, static_cast<double>(t.exitTime) * len);
      if (!exit || at < exitAt) {
        exit = &t;
        exitAt = at;
      }
    }
    // Remaining time is in frame seconds, target in clip seconds. At time 1.4, with 0.2 s left,
    // state speed 2 and an exit at 1.5, target is 1.8; the state runs to 1.5, which costs 0.05 s,
    // and the next state gets 0.15 s.
    double target = time_ + remaining * stateSpeed;
    bool leaving = exit && exitAt <= target + kEps;
    double to = leaving ? std::min(exitAt, target) : target;
    double from = time_;
    if (!FireWindow(from, to)) return;  // a handler took over; `this` may be gone
    time_ = to;
    fresh_ = false;
    if (!leaving) return;
    remaining -= (to - from) / stateSpeed;
    // The exit pointer still belongs to the current controller: a handler that set another one
    // would have made FireWindow return false.
    ConsumeTriggers(*exit);
    EnterState(exit->to, 0.0);
    for (int i = 0; i < kMaxTransitionChain && TakeConditionTransition(); ++i) {
    }
  }
}

bool Animator::FireWindow(double from, double to) {
  const AnimationClipData* clip = controller_->StateClip(state_);
  if (!clip || clip->events.empty() || to < from) return true;
  // A fresh state includes its start, so an event at 0 is sent. Later windows leave out their
  // start, because the window before ended there and already sent it.
  const bool inclusive = fresh_;
  auto inWindow = [&](double x) {
    return (inclusive ? x >= from - kEps : x > from + kEps) && x <= to + kEps;
  };
  const std::uint64_t gen = generation_;
  Handle<Animator> self(this);
  auto fire = [&](const AnimationEventData& e, double x) {
    // Moves the clock to the event before sending it, so a handler that asks for the state info
    // sees the event's time.
    time_ = std::max(time_, x);
    // The handle must be tested before generation_ is read, as the animator may be gone after
    // Dispatch.
    return Dispatch(e.name) && self && generation_ == gen;
  };
  if (!clip->loop) {
    for (const auto& e : clip->events)
      if (inWindow(e.time) && !fire(e, e.time)) return false;
    return true;
  }
  const double len = clip->length;
  // Loop k places an event at k * length + its time. For a 1 s clip going from 0.9 to 2.1, loops 0
  // to 2 are searched, and an event at 0.2 gives 0.2, 1.2 and 2.2, of which only 1.2 is sent. The
  // tolerance also brings in the loop before when the window starts on a boundary, where an event
  // at the clip's end belongs.
  long long k0 = std::max(0LL, static_cast<long long>(std::floor((from - kEps) / len)));
  long long k1 = static_cast<long long>(std::floor((to + kEps) / len));
  if (k1 - k0 > kMaxLoopsPerStep) {
    Log::Warning("Animator '" + name() + "': one frame passed " + std::to_string(k1 - k0) +
                 " loops of clip '" + clip->name + "'; only the last events are sent");
    k0 = k1 - kMaxLoopsPerStep;
  }
  for (long long k = k0; k <= k1; ++k) {
    for (const auto& e : clip->events) {
      double x = static_cast<double>(k) * len + e.time;
      if (inWindow(x) && !fire(e, x)) return false;
    }
  }
  return true;
}

void Animator::FireEvent(const std::string& eventName) { Dispatch(eventName); }

bool Animator::Dispatch(const std::string& eventName) {
  GameObject* go = gameObject();
  if (!go) return true;
  Handle<Animator> self(this);
  Handle<GameObject> object(go);
  const std::uint64_t gen = generation_;
  const bool wasActive = isActiveAndEnabled();
  std::vector<Handle<MonoBehaviour>> receivers;
  // Collected as handles before any call, since a handler may add or destroy behaviours while the
  // list is walked.
  for (MonoBehaviour* b : go->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
  for (auto& h : receivers) {
    MonoBehaviour* b = h.Get();
    if (!b || !b->isActiveAndEnabled() || b->IsPendingDestroy()) continue;
    try {
      b->OnAnimationEvent(eventName);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("OnAnimationEvent('") + eventName + "'): " + ex.what());
    } catch (...) {
      Log::Exception(std::string("OnAnimationEvent('") + eventName + "'): unknown exception");
    }
    if (!self || self->IsPendingDestroy() || !object || object->IsPendingDestroy()) return false;
    // Only a change from active to inactive stops the dispatch, so FireEvent also works on an
    // animator that was disabled beforehand.
    if (wasActive && !self->isActiveAndEnabled()) return false;
  }
  return generation_ == gen;
}

}  // namespace engine
