#pragma once
// Paging of a horizontal scroll view (ScrollPageView and PageSelectView without the view):
// page positions as normalised scroll positions, the current page, jumps, glides and the
// page chosen at the end of a drag.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class PageSnap {
 public:
  enum class Kind { ScrollPage, PageSelect };

  explicit PageSnap(Kind kind) : kind_(kind) {}

  // Positions for n children: 0, then one per child 1..n-2, then 1. A ScrollPage view places
  // child i at (view × (i - 1)) / (content - view), a PageSelect view at (i - 1) / (n - 3); a
  // layout too small for that (content not wider than the view, fewer than four children)
  // gives 0 there.
  void BuildPositions(int childCount, float viewWidth, float contentWidth);

  // Changes the current page and calls OnPageChanged when it differs.
  void SetPageIndex(int index);
  // Glide target set and glide started; false (and a warning) for an index off the list.
  bool GlideTo(int index);
  // The position to jump to at once; false (and a warning) for an index off the list.
  bool JumpTo(int index, float& position);

  // One frame: the new scroll position while gliding.
  std::optional<float> Tick(float frameTime, float current);

  // ScrollPage drag: note the position at the start; at the end pick the nearest page to the
  // flung position and glide there.
  void BeginDrag(float scrollPosition, engine::Vector2 pointer);
  void EndDrag(float scrollPosition);
  // PageSelect drag: once the pointer is 5 pixels or more to the side of where the drag began,
  // one page on (left) or back (right), and the drag is over.
  void Drag(engine::Vector2 pointer);

  std::vector<float> posList;
  int currentPageIndex = -1;
  std::function<void(int)> OnPageChanged;
  float targethorizontal = 0.f;
  bool isDrag = false;
  bool stopMove = true;
  float smooting = 4.f;
  float sensitivity = 0.f;
  float startTime = 0.f;
  float startDragHorizontal = 0.f;
  engine::Vector2 startPos;

 private:
  bool InRange(int index) const;
  Kind kind_;
};

}  // namespace game
