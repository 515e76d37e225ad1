#pragma once
// The scenery that scrolls past the convoy from the cut scene until the board restarts: two
// blocks under a common parent, each jumping forward past the other once it falls behind.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class SceneBackward : public engine::Cloneable<SceneBackward, engine::MonoBehaviour> {
 public:
  static constexpr const char* kLockPlaneTag = "LockPlane";
  // The first instance made (null when none).
  static SceneBackward* instance();

  engine::Handle<engine::Transform> block1;
  engine::Handle<engine::Transform> block2;
  engine::Handle<engine::Transform> all;
  float speed = 1.f;
  float replaceDis = -250.f;
  float width = 312.1f;
  bool isStart = false;
  engine::Vector3 block1Pos;
  engine::Vector3 block2Pos;
  engine::Vector3 allPos;

  void StartRoll();
  void ResetPos();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void HideLockPlanes();
};

}  // namespace game
