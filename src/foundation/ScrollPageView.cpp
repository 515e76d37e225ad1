/*
 * Connects a ScrollRect to a PageSnap, which holds the page positions and the paging state. Drag
 * events hand the snap the current scroll position, and Update writes back a position on the
 * frames when Tick returns one.
 */
#include "foundation/ScrollPageView.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ScrollPageView::Awake() {
  if (!rect) rect = GetComponent<engine::ScrollRect>();
  RebuildPositions();
}

// Without a rect, viewport or content the missing values go in as zero, so positions are still
// rebuilt and no stale ones stay.
void ScrollPageView::RebuildPositions() {
  int children = 0;
  float view = 0.f, content = 0.f;
  if (rect) {
    if (engine::RectTransform* v = rect->viewRect()) view = v->rect().width;
    if (rect->content) {
      children = rect->content->childCount();
      content = rect->content->rect().width;
    }
  }
  snap_.BuildPositions(children, view, content);
}

void ScrollPageView::Update() {
  if (!rect) return;
  snap_.smooting = smooting;
  if (auto pos = snap_.Tick(engine::Time::deltaTime(), rect->horizontalNormalizedPosition())) {
    rect->SetHorizontalNormalizedPosition(*pos);
  }
}

void ScrollPageView::pageTo(int index) {
  float pos = 0.f;
  // A refused index returns here, before the view moves or the page index is set.
  if (!snap_.JumpTo(index, pos)) return;
  if (rect) rect->SetHorizontalNormalizedPosition(pos);
  snap_.SetPageIndex(index);
}

void ScrollPageView::OnBeginDrag(engine::PointerEventData& e) {
  snap_.BeginDrag(rect ? rect->horizontalNormalizedPosition() : 0.f, e.position);
}

void ScrollPageView::OnEndDrag(engine::PointerEventData&) {
  // Copied at each release, so a changed public field takes effect with the next drag.
  snap_.sensitivity = sensitivity;
  snap_.EndDrag(rect ? rect->horizontalNormalizedPosition() : 0.f);
}

}  // namespace game
