#pragma once
// A button: onClick runs when the pointer is pressed and released over it (see EventSystem)
// while it is active and interactable.
//   button->onClick.AddListener([this] { Close(); });
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;
  ButtonClickedEvent onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
