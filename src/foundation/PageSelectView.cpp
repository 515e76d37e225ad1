/*
 * Connects a ScrollRect to the paging state: drag events and PageTo choose a target, and Update
 * writes the gliding position back to the view. Positions are built in Awake, so call
 * RebuildPositions after the number of children changes.
 */
#include "foundation/PageSelectView.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogTap.h"

namespace game {

void PageSelectView::Awake() {
  if (!rect) rect = GetComponent<engine::ScrollRect>();
  RebuildPositions();
}

void PageSelectView::RebuildPositions() {
  int children = rect && rect->content ? rect->content->childCount() : 0;
  // The widths are zero because PageSelect spacing depends on the child count alone.
  snap_.BuildPositions(children, 0.f, 0.f);
}

void PageSelectView::Update() {
  if (!rect) return;
  snap_.smooting = smooting;
  if (auto pos = snap_.Tick(engine::Time::deltaTime(), rect->horizontalNormalizedPosition())) {
    rect->SetHorizontalNormalizedPosition(*pos);
  }
}

void PageSelectView::PageTo(int index, bool scroll) {
  // Checked first because SetPageIndex accepts an index of any value and would notify the
  // listener.
  if (index < 0 || index >= static_cast<int>(snap_.posList.size())) {
    WriteLog(LogKind::Warning, "页码不存在");
    return;
  }
  snap_.SetPageIndex(index);
  if (scroll) {
    snap_.GlideTo(index);
    return;
  }
  float pos = 0.f;
  if (snap_.JumpTo(index, pos) && rect) rect->SetHorizontalNormalizedPosition(pos);
}

void PageSelectView::OnBeginDrag(engine::PointerEventData& e) {
  snap_.BeginDrag(rect ? rect->horizontalNormalizedPosition() : 0.f, e.position);
}

void PageSelectView::OnDrag(engine::PointerEventData& e) { snap_.Drag(e.position); }

}  // namespace game
