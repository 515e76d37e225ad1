#pragma once
// An on/off switch. A click flips it (when interactable); onValueChanged gets the new value.
// In a ToggleGroup, switching one on switches the others off; without allowSwitchOff the
// group's last toggle that is on cannot be switched off (it stays on and reports true again).
// The graphic (a check mark) shows while on.
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup, UIBehaviour> {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Switches every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without allowSwitchOff, one toggle must be on: the first when none is; only the first of
  // several that are.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  std::vector<Toggle*> Members() const;
  std::vector<Handle<UIBehaviour>> toggles_;  // Toggles
};

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
 public:
  using ToggleEvent = UIEvent<bool>;
  ToggleEvent onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.Get(); }
  // Leaves the old group and joins the new one (null: none).
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;

 private:
  void Set(bool value, bool sendCallback);
  void ShowGraphic();
  bool isOn_ = true;
  Handle<ToggleGroup> group_;
};

}  // namespace engine
