#pragma once
// Shakes the camera on its object for 0.5 s of scaled time by moving its viewport rectangle,
// up to 45 times a second. The latest instance made is the one Shake() drives.
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class CameraShake : public engine::Cloneable<CameraShake, engine::MonoBehaviour> {
 public:
  static CameraShake* instance();
  // Starts (or restarts) a shake when an instance exists.
  static void Shake();

  float shakeLevel = 3.f;
  float setShakeTime = 0.5f;
  float shakeFps = 45.f;
  float shakeDelta = 0.005f;
  bool isshakeCamera = false;
  float fps = 0.f;
  float shakeTime = 0.f;
  float frameTime = 0.f;
  engine::Handle<engine::Camera> selfCamera;

  void StartShake();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
