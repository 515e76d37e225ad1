/*
 * Switches toggles and keeps a group to one that is on. Toggle::Set stores the new state first,
 * then has the group switch the others off, and lastly updates the graphic and notifies. Toggles
 * join their group while active and leave it when disabled or destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::Set(bool value, bool sendCallback) {
  if (isOn_ == value) return;
  isOn_ = value;
  ToggleGroup* g = group_.Get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // isOn_ is already stored, so AnyTogglesOn counts the new state. Switching off the last one
    // that is on finds none and, unless allowSwitchOff is set, turns it back on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, sendCallback);
    }
  }
  ShowGraphic();
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetCanvasRendererAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  // An inactive toggle only remembers its group; OnEnable registers it later.
  if (group && IsActive()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) {
    g->RegisterToggle(this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::Start() { ShowGraphic(); }

// Keeps the order of registration, which decides what GetFirstActiveToggle returns. Dead handles
// are skipped.
std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (auto* t = dynamic_cast<Toggle*>(h.Get())) out.push_back(t);
  return out;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  for (auto& t : toggles_)
    if (t.Get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also sweeps out handles whose toggles are gone.
  std::erase_if(toggles_, [&](const Handle<UIBehaviour>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Works on a copy because callbacks may register or unregister toggles, which would upset a loop
  // over toggles_ itself.
  std::vector<Handle<UIBehaviour>> list = toggles_;
  for (auto& h : list) {
    auto* other = dynamic_cast<Toggle*>(h.Get());
    if (!other || other == toggle) continue;
    if (sendCallback)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : Members())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Lifted for the loop, since otherwise Set would turn the last toggle back on; the old setting
  // is restored at the end.
  allowSwitchOff = true;
  std::vector<Handle<UIBehaviour>> list = toggles_;
  for (auto& h : list) {
    auto* t = dynamic_cast<Toggle*>(h.Get());
    if (!t) continue;
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Handle<UIBehaviour>& t) { return !t; });
  auto members = Members();
  // A group that must have a choice gets its earliest registered toggle.
  if (!allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
    members.front()->SetIsOn(true);
    NotifyToggleOn(members.front());
  }
  auto on = ActiveToggles();
  // Of several that are on, the earliest registered stays on, whatever allowSwitchOff says.
  if (on.size() > 1) {
    Toggle* first = on.front();
    for (Toggle* t : on)
      if (t != first) t->SetIsOn(false);
  }
}

}  // namespace engine
