#pragma once
// The speed lines: shown 1 s, hidden 3 s, while the stage is in its cut scene or battle.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class SpeedLine : public engine::Cloneable<SpeedLine, engine::MonoBehaviour> {
 public:
  // The first instance made (null when none).
  static SpeedLine* instance();

  float showTime = 1.f;
  float hideTime = 3.f;
  float currentTime = 0.f;
  bool isHide = true;
  engine::Handle<engine::GameObject> speedEff;

  void ShowLine(bool isShow);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
