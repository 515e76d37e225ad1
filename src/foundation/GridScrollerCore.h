#pragma once
// The bookkeeping of the recycling grid list, apart from the UI: which item index each cell
// shows, which cells move when the content scrolls, and where a cell of an item sits.
// GridScroller drives it with the scroll view's content position and owns the cell objects.
#include <functional>
#include <map>
#include <set>

#include "engine/core/Math.h"

namespace game {

class GridScrollerCore {
 public:
  enum class Movement { Horizontal = 0, Vertical = 1 };

  struct Layout {
    Movement moveType = Movement::Vertical;
    engine::Vector2 viewSize;  // the scroll view's rect size
    engine::Vector2 cellSize;
    engine::Vector2 spacing;
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  };

  // Makes a cell (placed and bound by the core right after) and returns its id.
  std::function<int(int index)> createCell;
  // Places a cell at the position of `index`; `toFront` asks for it to become the grid's
  // first child (else its last).
  std::function<void(int cell, int index, bool toFront)> placeCell;
  std::function<void(int cell, int index)> bindCell;

  // Forgets every cell and index (the owner destroys the cell objects).
  void Clear();
  // Stores the layout and count, and works out lines, cell count and content size.
  void Measure(const Layout& layout, int itemCount);
  // Creates the cells from the first index that `anchoredPos` shows, clamped so that the last
  // cells end at the last item.
  void CreateCells(engine::Vector2 anchoredPos);
  // The content moved: re-binds the cells whose items left the shown range.
  void OnScroll(engine::Vector2 anchoredPos);
  // Re-binds every bound cell.
  void RefreshCurrent();

  engine::Vector2 IndexToPosition(int index) const;
  // First item index shown at a content position (without the end clamp).
  int FirstIndex(engine::Vector2 anchoredPos) const;
  engine::Vector2 ItemSize() const {
    return {layout_.cellSize.x + layout_.spacing.x, layout_.cellSize.y + layout_.spacing.y};
  }
  // Content width (Horizontal) or height (Vertical).
  float ContentLength() const;

  int itemCount() const { return _itemCount; }
  int transCount() const { return _transCount; }
  int col() const { return _col; }
  int row() const { return _row; }
  const Layout& layout() const { return layout_; }
  // Item indices that have a bound cell, and every cell by the index it shows.
  const std::set<int>& transIndexSet() const { return _transIndexSet; }
  const std::map<int, int>& transDict() const { return _transDict; }

 private:
  void SwapTo(int first);

  Layout layout_;
  int _itemCount = 0;
  int _transCount = 0;
  int _col = 1;
  int _row = 1;
  std::set<int> _transIndexSet;
  std::set<int> _showIndexSet;
  std::map<int, int> _transDict;
  // First index of the last swap; a scroll that keeps it changes nothing.
  int lastFirst_ = kNoFirst;
  static constexpr int kNoFirst = -2147483647 - 1;
};

}  // namespace game
