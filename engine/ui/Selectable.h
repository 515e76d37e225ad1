#pragma once
// Base of the widgets the pointer works (Button, Toggle, Slider): the interactable switch and
// the pointer state. A widget is interactable when its own flag is on and no canvas group above
// it says otherwise; a non-interactable widget still takes (and blocks) the pointer but does
// not act.
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  // The graphic that shows the widget's state (tinted when not interactable).
  Handle<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool IsInteractable() const;

  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnDisable() override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& o)
      : UIBehaviour(o), targetGraphic(o.targetGraphic), interactable_(o.interactable_) {}

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
