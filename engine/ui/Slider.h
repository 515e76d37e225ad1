#pragma once
// A value between minValue and maxValue (whole numbers when wholeNumbers). Setting the value
// clamps (and rounds) it, moves the fill and handle, and reports a change on onValueChanged.
// Pressing or dragging on the slider (when interactable) sets the value from the pointer's
// place along the handle's (else the fill's, else the slider's own) area.
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  using SliderEvent = UIEvent<float>;

  SliderEvent onValueChanged;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;

  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 between minValue and maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override { UpdateVisuals(); }

  // Places fill and handle for the current value.
  void UpdateVisuals();

 private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
  }
  bool reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
};

}  // namespace engine
