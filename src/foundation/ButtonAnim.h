#pragma once
// Press animation of a button: its object scales to 0.9 in 0.2 s on pointer down and back to 1
// in 0.2 s on pointer up.
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class ButtonAnim : public engine::Cloneable<ButtonAnim, engine::MonoBehaviour>,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDestroy() override;
};

}  // namespace game
