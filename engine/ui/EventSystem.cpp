/*
 * Finds the graphics under a point and turns pointer presses, moves, scrolls and releases into
 * handler calls. A raycast walks the loaded scenes, lists the active graphics in draw order and
 * sorts the hits topmost first. The pointer methods share one PointerEventData: a press records
 * the press, click and drag targets, moves update the hover and the drag, and a release uses up
 * what the press stored. Handlers may destroy objects at any step, so targets are kept as handles
 * and read again after events run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

struct Candidate {
  Graphic* graphic;
  Canvas* canvas;         // nearest canvas
  Canvas* sortingCanvas;  // canvas whose order sorts it
  int canvasSeq;          // order in which sorting canvases were met
  int depth;              // draw order inside the sorting canvas
};

// Numbers graphics depth first, parents before children. The canvas arguments go down by value, so
// a nested canvas affects its own branch and not its siblings, while depthOf is shared, so a
// nested canvas without overrideSorting continues the numbering of the canvas that sorts it.
struct Walk {
  std::vector<Candidate> out;
  std::vector<int> depthOf;  // per sorting canvas seq
  int seq = 0;

  void Visit(GameObject* go, Canvas* nearest, Canvas* sorting, int sortingSeq) {
    if (!go->activeInHierarchy()) return;
    for (Canvas* c : go->GetComponents<Canvas>()) {
      if (!c->enabled()) return;  // a switched-off canvas shows nothing below it
      // The first canvas on a branch opens a sorting group, and so does each nested one that
      // overrides sorting; others only become the nearest canvas.
      if (!nearest || c->overrideSorting) {
        sorting = c;
        sortingSeq = seq++;
        depthOf.push_back(0);
      }
      nearest = c;
      break;
    }
    // Outside a canvas sortingSeq is -1, which must not index depthOf.
    if (nearest) {
      for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        out.push_back({g, nearest, sorting, sortingSeq, depthOf[sortingSeq]++});
      }
    }
    for (Transform* child : go->transform()->children())
      Visit(child->gameObject(), nearest, sorting, sortingSeq);
  }
};

bool HasEnabledRaycaster(const Canvas* c) {
  for (GraphicRaycaster* r : c->gameObject()->GetComponents<GraphicRaycaster>())
    if (r->isActiveAndEnabled()) return true;
  return false;
}

// Hits topmost first; only canvases accepted by `accept`.
template <class Accept>
void Collect(Vector2 point, Accept&& accept, std::vector<RaycastResult>& results) {
  Walk walk;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
      walk.Visit(root, nullptr, nullptr, -1);
  // Points into walk.out, which no longer grows, so the pointers stay valid through the sort.
  std::vector<const Candidate*> hits;
  for (const Candidate& c : walk.out) {
    // accept sees the nearest canvas, so a graphic in a nested canvas depends on that canvas's
    // raycaster and not on the root's.
    if (!c.graphic->raycastTarget || !accept(c.canvas)) continue;
    if (!c.graphic->Raycast(point)) continue;
    hits.push_back(&c);
  }
  // With equal sorting orders the canvas met later wins, whatever the depths: depth 0 in canvas 1
  // comes before depth 9 in canvas 0. Depth decides only within one sorting canvas.
  std::stable_sort(hits.begin(), hits.end(), [](const Candidate* a, const Candidate* b) {
    int oa = a->sortingCanvas->sortingOrder, ob = b->sortingCanvas->sortingOrder;
    if (oa != ob) return oa > ob;
    if (a->canvasSeq != b->canvasSeq) return a->canvasSeq > b->canvasSeq;
    return a->depth > b->depth;
  });
  for (const Candidate* c : hits) {
    RaycastResult r;
    r.gameObject = c->graphic->gameObject();
    r.screenPosition = point;
    r.sortingOrder = c->sortingCanvas->sortingOrder;
    r.depth = c->depth;
    // Results are appended, so numbering continues after entries already in the list.
    r.index = static_cast<int>(results.size());
    results.push_back(r);
  }
}

bool resetRegistered = false;

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) const {
  if (!isActiveAndEnabled()) return;
  const Canvas* mine = GetComponent<Canvas>();
  if (!mine) return;
  Collect(
      eventData.position, [mine](const Canvas* c) { return c == mine; }, resultAppendList);
}

EventSystem* EventSystem::current() {
  static EventSystem system;
  // The handler is registered once, on first use; it needs no capture because system is static.
  if (!resetRegistered) {
    resetRegistered = true;
    PlayerLoop::AddResetHandler([] { system.Reset(); });
  }
  return &system;
}

// Does a single walk over all canvases that have an enabled raycaster, so hits from different
// canvases are sorted together. Unlike GraphicRaycaster::Raycast, it clears the list first.
void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
  results.clear();
  Collect(
      eventData.position, [](const Canvas* c) { return HasEnabledRaycaster(c); }, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  PointerEventData d;
  d.position = screenPoint;
  std::vector<RaycastResult> out;
  RaycastAll(d, out);
  return out;
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) const {
  auto all = RaycastAll(screenPoint);
  return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject() const {
  if (!hasPosition_) return false;
  return RaycastTop(data_.position).isValid();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  (void)pointerId;  // one pointer
  return IsPointerOverGameObject();
}

void EventSystem::Reset() {
  data_ = PointerEventData{};
  pointerClick_.Reset();
  selected_.Reset();
  held_ = false;
  hasPosition_ = false;
}

void EventSystem::UpdatePosition(Vector2 position) {
  // Needs the old position, so it comes before the overwrite: from (10, 10) to (14, 10) gives (4,
  // 0). The first position after a reset gives zero.
  data_.delta = hasPosition_ ? position - data_.position : Vector2::zero();
  data_.position = position;
  hasPosition_ = true;
  data_.pointerCurrentRaycast = RaycastTop(position);
}

// Moves the hover to newEnter, or to nothing when it is null. Going from one child of a panel to
// another sends exit to the first and enter to the second, while the panel, being their common
// ancestor, gets neither.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
  PointerEventData& d = data_;
  Handle<GameObject> target(newEnter);
  std::erase_if(d.hovered, [](const Handle<GameObject>& h) { return !h.IsAlive(); });
  if (!newEnter || !d.pointerEnter) {
    // Iterates over a copy with the real list already cleared, so handlers see no stale hover
    // entries.
    auto hovered = d.hovered;
    d.hovered.clear();
    for (auto& h : hovered)
      if (h) ExecuteEvents::Execute(h.Get(), d, ExecuteEvents::pointerExitHandler);
    newEnter = target.Get();
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.Get() == newEnter) return;

  // The nearest object above (or equal to) both the old and the new element keeps its hover.
  Handle<GameObject> commonRoot;
  if (GameObject* old = d.pointerEnter.Get()) {
    for (Transform* a = old->transform(); a && !commonRoot; a = a->parent())
      for (Transform* b = newEnter->transform(); b; b = b->parent())
        if (a == b) {
          commonRoot = a->gameObject();
          break;
        }
    // The chain is collected before any exit event runs, because a handler may reparent or destroy
    // the objects being climbed.
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = old->transform(); t; t = t->parent()) {
      if (commonRoot && t == commonRoot->transform()) break;
      chain.emplace_back(t->gameObject());
    }
    for (auto& h : chain) {
      std::erase_if(d.hovered, [&](const Handle<GameObject>& x) { return x.SameTarget(h); });
      if (h) ExecuteEvents::Execute(h.Get(), d, ExecuteEvents::pointerExitHandler);
    }
  }
  newEnter = target.Get();
  // Set before the enter events, so handlers already see the new element as the hovered one.
  d.pointerEnter = target;
  if (!newEnter) return;
  std::vector<Handle<GameObject>> chain;
  for (Transform* t = newEnter->transform(); t; t = t->parent()) {
    if (commonRoot && t->gameObject() == commonRoot.Get()) break;
    chain.emplace_back(t->gameObject());
  }
  for (auto& h : chain) {
    if (!h) continue;
    d.hovered.push_back(h);
    ExecuteEvents::Execute(h.Get(), d, ExecuteEvents::pointerEnterHandler);
  }
}

// Starts a gesture: updates position and hover, sends pointer down, then stores the targets that
// later moves and the release rely on.
void EventSystem::PointerPressed(Vector2 position) {
  PointerEventData& d = data_;
  if (held_) {
    // A second press without a release: the pointer only moves.
    PointerMoved(position);
    return;
  }
  UpdatePosition(position);
  held_ = true;
  d.Reset();
  d.eligibleForClick = true;
  d.delta = Vector2::zero();
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;

  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  // A press on empty space keeps the selection; a press on an object other than the selected one
  // clears it.
  if (over && selected_.Get() != over) selected_.Reset();
  if (d.pointerEnter.Get() != over) HandleEnterExit(over);

  Handle<GameObject> overH(over);
  GameObject* newPressed =
      ExecuteEvents::ExecuteHierarchy(over, d, ExecuteEvents::pointerDownHandler);
  over = overH.Get();
  GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // An object that handles clicks but not presses still counts as pressed, so click counting works
  // for it.
  if (!newPressed) newPressed = newClick;

  float now = Time::unscaledTime();
  // Presses on the same object at 1.0, 1.2 and 1.6 s count 1, 2 and 1, since the last gap is not
  // under 0.3 s. The time is measured from press to press.
  if (newPressed && d.lastPress.Get() == newPressed) {
    d.clickCount = (now - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = newPressed;
  d.rawPointerPress = over;
  pointerClick_ = newClick;

  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  // Runs at the press, before any movement. A handler can clear useDragThreshold here, and the
  // drag then begins with the first move.
  if (GameObject* drag = d.pointerDrag.Get())
    ExecuteEvents::Execute(drag, d, ExecuteEvents::initializePotentialDrag);
}

void EventSystem::ProcessDrag() {
  PointerEventData& d = data_;
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    // Squared lengths are compared, which avoids a root: with a threshold of 10, a move of (6, 8)
    // gives 100 >= 100 and starts the drag.
    bool start =
        !d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >=
                                   static_cast<float>(pixelDragThreshold) * pixelDragThreshold;
    if (!start) return;
    ExecuteEvents::Execute(d.pointerDrag.Get(), d, ExecuteEvents::beginDragHandler);
    d.dragging = true;
  }
  if (!d.dragging) return;
  // When the drag belongs to another object than the press, the pressed one gets its pointer up
  // now and the click is cancelled. With the pointerPress handle empty, the release sends no
  // second up.
  if (d.pointerPress.Get() != d.pointerDrag.Get()) {
    if (GameObject* p = d.pointerPress.Get())
      ExecuteEvents::Execute(p, d, ExecuteEvents::pointerUpHandler);
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  if (GameObject* drag = d.pointerDrag.Get())
    ExecuteEvents::Execute(drag, d, ExecuteEvents::dragHandler);
}

void EventSystem::PointerMoved(Vector2 position) {
  // The hover is refreshed even without movement, since elements can move under a still pointer;
  // the drag advances only on a real change of position.
  bool moved = !hasPosition_ || position != data_.position;
  UpdatePosition(position);
  HandleEnterExit(data_.pointerCurrentRaycast.gameObject.Get());
  if (held_ && moved) ProcessDrag();
}

void EventSystem::PointerScrolled(Vector2 scrollDelta) {
  PointerEventData& d = data_;
  if (!hasPosition_) return;
  d.pointerCurrentRaycast = RaycastTop(d.position);
  d.scrollDelta = scrollDelta;
  if (GameObject* over = d.pointerCurrentRaycast.gameObject.Get())
    ExecuteEvents::ExecuteHierarchy(over, d, ExecuteEvents::scrollHandler);
  // The scroll amount is valid only during the event, so later events do not see it.
  d.scrollDelta = Vector2::zero();
}

void EventSystem::PointerReleased(Vector2 position) {
  PointerEventData& d = data_;
  if (!held_) return;
  // held_ is still true here, so a release at a new position first delivers the last drag step.
  if (!hasPosition_ || position != d.position)
    PointerMoved(position);
  else
    UpdatePosition(position);
  held_ = false;

  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  Handle<GameObject> overH(over);
  if (GameObject* p = d.pointerPress.Get())
    ExecuteEvents::Execute(p, d, ExecuteEvents::pointerUpHandler);
  over = overH.Get();
  GameObject* upClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // The click handler found at the release must be the one found at the press. Pressing a button's
  // label and releasing over its icon still clicks, as both lead up to the button.
  if (GameObject* click = pointerClick_.Get(); click && click == upClick && d.eligibleForClick)
    ExecuteEvents::Execute(click, d, ExecuteEvents::pointerClickHandler);
  over = overH.Get();
  // The drop goes out while dragging and pointerDrag are still set, and before the end of the drag
  // is reported to the dragged object.
  if (d.pointerDrag && d.dragging && over)
    ExecuteEvents::ExecuteHierarchy(over, d, ExecuteEvents::dropHandler);

  d.eligibleForClick = false;
  // Kept for the click count of the next press; it is empty when a drag took over the press.
  d.lastPress = d.pointerPress;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  pointerClick_.Reset();
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
    ExecuteEvents::Execute(drag, d, ExecuteEvents::endDragHandler);
  d.dragging = false;
  d.pointerDrag.Reset();

  // The mouse stays where it was released: hover follows what is under it now.
  GameObject* now = RaycastTop(d.position).gameObject.Get();
  if (now != d.pointerEnter.Get()) {
    // The null call sends exit to everything still hovered, shared ancestors included, and the
    // second call enters the new chain from scratch.
    HandleEnterExit(nullptr);
    HandleEnterExit(now);
  }
}

}  // namespace engine
