#pragma once
// Development helper for test scenes: reloads the current scene every replayTimer seconds
// (with AutoReplay) and while the space key is held, and sets the time scale to playSpeed
// every frame.
#include "engine/script/MonoBehaviour.h"

namespace game {

class QuilloReplay : public engine::Cloneable<QuilloReplay, engine::MonoBehaviour> {
 public:
  bool AutoReplay = true;
  float replayTimer = 1.5f;
  float playSpeed = 1.f;
  float myTime = 0.f;

  void Start() override { myTime = replayTimer; }
  void Update() override;
  // Reloads the current scene.
  void Quillo();
};

}  // namespace game
