#pragma once
// Sends a pointer event to the handlers of an object.
//   ExecuteEvents::Execute(go, data, ExecuteEvents::pointerClickHandler);
//   GameObject* h = ExecuteEvents::GetEventHandler<IDragHandler>(go);  // go or an ancestor
// Handlers are the active and enabled behaviours of the object that implement the interface,
// called in component order. A handler may destroy objects or change the hierarchy: the
// handlers are gathered first and each is checked to be alive before it is called.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

namespace ExecuteEvents {

namespace detail {
template <class H>
std::vector<Handle<Component>> Handlers(const GameObject* go) {
  std::vector<Handle<Component>> out;
  if (!go || !go->activeInHierarchy()) return out;
  for (Component* c : go->GetAllComponents()) {
    if (!dynamic_cast<H*>(c)) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    out.emplace_back(c);
  }
  return out;
}
}  // namespace detail

template <class H>
bool CanHandle(const GameObject* go) {
  return !detail::Handlers<H>(go).empty();
}

// The object itself or the nearest ancestor that can handle H; null when none.
template <class H>
GameObject* GetEventHandler(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls the handlers of `go`; false when it has none.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  auto handlers = detail::Handlers<H>(go);
  for (auto& h : handlers) {
    Component* c = h.Get();
    if (!c) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    if (H* handler = dynamic_cast<H*>(c)) (handler->*fn)(data);
  }
  return !handlers.empty();
}

// Sends to the nearest object from `root` upwards that handles H; returns it (null if none).
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                             void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(root);
  if (!target) return nullptr;
  Handle<GameObject> keep(target);
  Execute(target, data, fn);
  return keep.Get() ? target : nullptr;
}

inline constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
inline constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
inline constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
inline constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
inline constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
inline constexpr auto initializePotentialDrag =
    &IInitializePotentialDragHandler::OnInitializePotentialDrag;
inline constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
inline constexpr auto dragHandler = &IDragHandler::OnDrag;
inline constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
inline constexpr auto dropHandler = &IDropHandler::OnDrop;
inline constexpr auto scrollHandler = &IScrollHandler::OnScroll;

}  // namespace ExecuteEvents

}  // namespace engine
