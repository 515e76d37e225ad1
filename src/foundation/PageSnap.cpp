/*
 * Keeps page positions and moves between them. GlideTo arms a move that Tick carries out frame by
 * frame, while JumpTo hands back the position at once and cancels gliding. Ending a drag, or
 * dragging far enough, sets the page first and then glides, so listeners hear of the change before
 * the view moves.
 */
#include "foundation/PageSnap.h"

#include <algorithm>
#include <cmath>

#include "foundation/LogTap.h"

namespace game {

void PageSnap::BuildPositions(int n, float viewWidth, float contentWidth) {
  posList.clear();
  posList.push_back(0.f);
  for (int i = 1; i <= n - 2; ++i) {
    float v = 0.f;
    if (kind_ == Kind::ScrollPage) {
      float range = contentWidth - viewWidth;
      if (range > 0.f) v = (viewWidth * static_cast<float>(i - 1)) / range;
    } else if (n - 3 > 0) {
      // Five children give 0, 0.5 and 1 here, making the full list 0, 0, 0.5, 1, 1.
      v = static_cast<float>(i - 1) / static_cast<float>(n - 3);
    }
    posList.push_back(v);
  }
  posList.push_back(1.f);
}

bool PageSnap::InRange(int index) const {
  return index >= 0 && index < static_cast<int>(posList.size());
}

void PageSnap::SetPageIndex(int index) {
  if (index == currentPageIndex) return;
  // Stored before the callback so that a listener reading currentPageIndex sees the new page.
  currentPageIndex = index;
  if (OnPageChanged) OnPageChanged(index);
}

bool PageSnap::GlideTo(int index) {
  if (!InRange(index)) {
    WriteLog(LogKind::Warning, "页码不存在");
    return false;
  }
  targethorizontal = posList[static_cast<size_t>(index)];
  startTime = 0.f;
  isDrag = false;
  stopMove = false;
  return true;
}

bool PageSnap::JumpTo(int index, float& position) {
  if (!InRange(index)) {
    WriteLog(LogKind::Warning, "页码不存在");
    return false;
  }
  position = posList[static_cast<size_t>(index)];
  // A glide under way would carry the view off the page again.
  targethorizontal = position;
  stopMove = true;
  return true;
}

std::optional<float> PageSnap::Tick(float frameTime, float current) {
  if (isDrag || stopMove) return std::nullopt;
  startTime += frameTime;
  // The factor grows with time and applies to the remaining distance, so the glide speeds up. With
  // smooting 4 it reaches 1 after 0.25 seconds, which lands on the target and stops.
  float factor = std::min(startTime * smooting, 1.f);
  float next = current + (targethorizontal - current) * factor;
  if (factor >= 1.f) stopMove = true;
  return next;
}

void PageSnap::BeginDrag(float scrollPosition, engine::Vector2 pointer) {
  startDragHorizontal = scrollPosition;
  startPos = pointer;
  isDrag = true;
}

void PageSnap::EndDrag(float current) {
  isDrag = false;
  if (posList.empty()) return;
  // Extends the drag by its own length times sensitivity: from 0.2 to 0.4 with sensitivity 0.5
  // aims at 0.5.
  float a = std::clamp(current + (current - startDragHorizontal) * sensitivity, 0.f, 1.f);
  int best = 0;
  float bestDist = std::fabs(posList[0] - a);
  for (size_t i = 1; i < posList.size(); ++i) {
    float d = std::fabs(posList[i] - a);
    // The strict comparison keeps the lower index when distances tie, as with duplicate positions.
    if (d < bestDist) {
      best = static_cast<int>(i);
      bestDist = d;
    }
  }
  SetPageIndex(best);
  GlideTo(best);
}

void PageSnap::Drag(engine::Vector2 pointer) {
  if (!isDrag || posList.empty()) return;
  float dx = pointer.x - startPos.x;
  if (std::fabs(dx) < 5.f) return;
  int page = currentPageIndex + (dx < 0.f ? 1 : -1);
  page = std::clamp(page, 0, static_cast<int>(posList.size()) - 1);
  SetPageIndex(page);
  // Clears isDrag, so later moves of the same gesture are ignored until BeginDrag.
  GlideTo(page);
}

}  // namespace game
