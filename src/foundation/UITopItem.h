#pragma once
// Keeps the home top bar open while its object lives: opens the panel "UITopLayer" on the
// pop-up layer when it starts and closes it when it is destroyed.
#include "engine/script/MonoBehaviour.h"

namespace game {

class UITopItem : public engine::Cloneable<UITopItem, engine::MonoBehaviour> {
 public:
  static constexpr const char* kPanel = "UITopLayer";
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
