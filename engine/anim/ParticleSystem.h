#pragma once
// Particle system (simulated headless: no particles are drawn, the playback state is kept).
//
//   auto* ps = go->AddComponent<ParticleSystem>();
//   ps->main.duration = 1.f; ps->main.loop = false;
//   ps->Play();            // isPlaying until the duration has run (a looping one until Stop)
//
// Time runs on scaled game time (main.useUnscaledTime: real time) times main.simulationSpeed, in
// the animation phase. With main.playOnAwake the system plays whenever its object is enabled;
// disabling the object stops and clears it. Play, Stop, Pause and Clear act on the child
// systems too unless withChildren is false.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Cloneable<ParticleSystem, Behaviour> {
 public:
  struct MainModule {
    float duration = 5.f;  // seconds of one cycle
    bool loop = true;
    float simulationSpeed = 1.f;
    float startDelay = 0.f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
  };
  MainModule main;

  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  // Takes duration and loop from an effect of the asset catalogue; false (error logged) when the
  // catalogue has no such effect. A looping effect with lifetime 0 keeps its duration.
  bool SetEffect(std::string_view effectName);
  // The catalogue's spelling of the effect set last; empty when none was.
  const std::string& effect() const { return effect_; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles; the playback state stays.
  void Clear(bool withChildren = true);
  // Plays `t` seconds at once (from 0 when restart), leaving the system paused there.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && time_ >= main.startDelay; }
  bool IsAlive(bool withChildren = true) const;
  // Playback position in the current cycle (0..duration), after the start delay.
  float time() const;
  float totalTime() const { return time_; }
  // Cleared by Clear(); 1 while emitting after a Clear, as a stand-in for live particles.
  bool hasParticles() const { return particles_; }
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  using Behaviour::Update;
  // Moves the system by deltaTime now (before simulationSpeed), as a frame would.
  void Update(float deltaTime);

  static std::vector<ParticleSystem*> All();

 private:
  enum class State { Stopped, Playing, Paused };
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn&& fn);
  void PlaySelf();

  std::string effect_;
  State state_ = State::Stopped;
  float time_ = 0.f;
  bool particles_ = false;
  int playCount_ = 0;
};

}  // namespace engine
