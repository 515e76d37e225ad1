#pragma once
// The enemy convoys drifting back and looping while the player arranges.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class EnemyBackward : public engine::Cloneable<EnemyBackward, engine::MonoBehaviour> {
 public:
  static constexpr float kLoopZ = 83.f;
  // The first instance made (null when none).
  static EnemyBackward* instance();

  engine::Handle<engine::Transform> all;
  float speed = 1.f;
  float replaceDis = -250.f;
  float width = 312.1f;
  bool isStart = false;
  engine::Vector3 allPos;

  void StartRoll();
  void ResetPos();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
