/*
 * Keeps the pressed and hovered flags from pointer events and turns left clicks on a button into
 * onClick. Interactability limits selecting and clicking, not the tracking of the pointer.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) EventSystem::current()->SetSelectedGameObject(gameObject());
  // Set even on a non-interactable widget; only the selection above depends on that.
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

// Clears both flags so that a widget disabled while pressed or hovered does not come back with
// them set.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
