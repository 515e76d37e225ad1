/*
 * Moves a camera's viewport origin at random while a countdown runs: StartShake loads the timers,
 * and Update steps the rectangle and restores the full view at the end.
 */
#include "battle/field/CameraShake.h"

#include "battle/field/SceneInstance.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace game {
namespace {
using Kept = SceneInstance<CameraShake, KeepInstance::Latest>;
}  // namespace

CameraShake* CameraShake::instance() { return Kept::Get(); }

void CameraShake::Shake() {
  if (CameraShake* shake = instance()) shake->StartShake();
}

void CameraShake::Awake() { Kept::Made(this); }

void CameraShake::OnDestroy() { Kept::Destroyed(this); }

void CameraShake::StartShake() {
  isshakeCamera = true;
  selfCamera = engine::Handle<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
  fps = shakeFps;
  shakeTime = setShakeTime;
  // At the default 45 steps a second the interval is about 0.022, so starting at 0.03 lets the
  // first Update move the view without waiting.
  frameTime = 0.03f;
  shakeDelta = 0.005f;
}

void CameraShake::Update() {
  if (!isshakeCamera || shakeTime <= 0.f) return;
  const float dt = engine::Time::deltaTime();
  shakeTime -= dt;
  if (shakeTime <= 0.f) {
    if (selfCamera) selfCamera->rect = {0.f, 0.f, 1.f, 1.f};
    isshakeCamera = false;
    return;
  }
  frameTime += dt;
  if (frameTime > 1.f / fps) {
    frameTime = 0.f;
    // With level 3 and delta 0.005, a random value of 0 gives -0.005 and 1 gives 0.01.
    const float x = shakeDelta * (shakeLevel * engine::Random::value() - 1.f);
    const float y = shakeDelta * (shakeLevel * engine::Random::value() - 1.f);
    if (selfCamera) selfCamera->rect = {x, y, 1.f, 1.f};
  }
}

}  // namespace game
