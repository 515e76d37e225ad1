/*
 * Keeps the playback clock and state of particle systems without simulating particles.
 * Constructors and the destructor maintain a shared list of raw pointers, which one hook in the
 * animation phase walks to call Update with scaled or unscaled frame time. Play, Pause, Stop and
 * Simulate switch the state, and Update moves the clock only while that state is Playing. A system
 * that does not loop stops itself once its start delay and duration have run.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> r;
  return r;
}

void TickAll(float) {
  ForEachActive(Registry(), [](ParticleSystem& p) {
    p.Update(p.main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

// The flag lets only the first constructed system add the hook. A second TickAll would advance the
// systems twice a frame.
void EnsureHook() {
  static bool added = false;
  if (added) return;
  added = true;
  PlayerLoop::AddSystemHook(Phase::Animation, TickAll, 2);
}
}  // namespace

ParticleSystem::ParticleSystem() {
  EnsureHook();
  Registry().push_back(this);
}

// Playback state, clock, particle flag and play count are not copied, so a clone starts stopped at
// time 0. It has to register itself, because the default constructor does not run for it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, Behaviour>(other), main(other.main), effect_(other.effect_) {
  EnsureHook();
  Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<ParticleSystem*> ParticleSystem::All() { return Registry(); }

bool ParticleSystem::SetEffect(std::string_view effectName) {
  const EffectAsset* e = AssetCatalogue::Main().FindEffect(effectName);
  if (!e) {
    Log::Error("particle system: no effect '" + std::string(effectName) +
               "' in the asset catalogue");
    return false;
  }
  // Fields change only after the lookup has succeeded, so a failed call leaves the previous effect
  // and settings in place.
  effect_ = e->name;
  main.loop = e->loop;
  if (e->lifetime > 0.f) main.duration = e->lifetime;
  return true;
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
  if (!withChildren || !gameObject()) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::PlaySelf() {
  // Playing again while already playing does not restart the clock. A paused system resumes where
  // it was; only a start from Stopped resets the time and counts as a new play.
  if (state_ == State::Playing) return;
  if (state_ == State::Stopped) {
    time_ = 0.f;
    ++playCount_;
  }
  state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

// The clock keeps its value after a stop and is reset by the next start.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.state_ = State::Stopped;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_ = false; });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForSelfAndChildren(withChildren, [t, restart](ParticleSystem& p) {
    // A stopped system begins from 0 even when restart is false.
    if (restart || p.state_ == State::Stopped) {
      p.time_ = 0.f;
      p.particles_ = false;
    }
    // Update does nothing in the other states, so the system must count as playing for this one
    // step.
    p.state_ = State::Playing;
    // Update multiplies by simulationSpeed, so dividing first makes t the distance on the system's
    // own clock: t = 2 at speed 4 passes 0.5, which becomes 2 again. The lower bound avoids
    // dividing by zero.
    p.Update(std::isfinite(t) && t > 0.f ? t / std::max(p.main.simulationSpeed, 1e-6f) : 0.f);
    // If the step reached the end, Update has already set Stopped, and that result is kept.
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren || !gameObject()) return state_ != State::Stopped;
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (p->state_ != State::Stopped) return true;
  return false;
}

// With startDelay 1, duration 2 and a clock of 6, the delay leaves 5: a looping system reports 1,
// any other is held at 2.
float ParticleSystem::time() const {
  float t = std::max(0.f, time_ - main.startDelay);
  if (main.duration <= 0.f) return 0.f;
  if (main.loop) return std::fmod(t, main.duration);
  return std::min(t, main.duration);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  particles_ = false;
}

void ParticleSystem::Update(float deltaTime) {
  if (state_ != State::Playing) return;
  float step = deltaTime * main.simulationSpeed;
  // Dropping zero, negative and non-finite steps keeps the clock from running backwards or turning
  // into NaN.
  if (!std::isfinite(step) || step <= 0.f) return;
  time_ += step;
  if (time_ >= main.startDelay) particles_ = true;
  if (!main.loop && time_ >= main.startDelay + std::max(0.f, main.duration)) {
    // The overshoot is cut off: with delay 1 and duration 2, a clock of 3.4 is set back to 3. The
    // particle flag stays set after this natural end.
    time_ = main.startDelay + std::max(0.f, main.duration);
    state_ = State::Stopped;
  }
}

}  // namespace engine
