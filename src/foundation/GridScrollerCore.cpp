/*
 * Works out how many cells a list needs and which item each of them shows, using only numbers and
 * callbacks. Measure must come first, as every later step uses its line and cell counts;
 * CreateCells then fills a run of items, and OnScroll hands cells that fell out of the run to
 * items that entered it. `_transDict` holds every cell under its index, `_transIndexSet` only the
 * indices inside the shown range.
 */
#include "foundation/GridScrollerCore.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {
namespace {
int WholePart(float v) {
  // Converting NaN or infinity to int is undefined, so both count as 0.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::trunc(v));
}
}  // namespace

void GridScrollerCore::Clear() {
  lastFirst_ = kNoFirst;
  _transIndexSet.clear();
  _transDict.clear();
  _showIndexSet.clear();
}

void GridScrollerCore::Measure(const Layout& layout, int itemCount) {
  layout_ = layout;
  _itemCount = std::max(0, itemCount);
  engine::Vector2 pitch = ItemSize();
  // The last cell needs no spacing after it, so one spacing is added to the view: a width of 320
  // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  _col = pitch.x > 0 ? WholePart((layout.viewSize.x + layout.spacing.x) / pitch.x) : 1;
  _row = pitch.y > 0 ? WholePart((layout.viewSize.y + layout.spacing.y) / pitch.y) : 1;
  _col = std::max(_col, 1);
  _row = std::max(_row, 1);
  if (layout.moveType == Movement::Horizontal)
    _col += 2;
  else
    _row += 2;
  // When every item has a cell this equals the item count, and OnScroll has nothing to do.
  _transCount = std::min(_col * _row, _itemCount);
}

float GridScrollerCore::ContentLength() const {
  engine::Vector2 pitch = ItemSize();
  if (layout_.moveType == Movement::Horizontal) {
    // Rounds up to whole lines: 10 items in 4 rows take (10 + 3) / 4 = 3.
    int lines = (_itemCount + _row - 1) / _row;
    return layout_.paddingLeft + pitch.x * lines + layout_.paddingRight;
  }
  int lines = (_itemCount + _col - 1) / _col;
  return layout_.paddingTop + pitch.y * lines + layout_.paddingBottom;
}

int GridScrollerCore::FirstIndex(engine::Vector2 p) const {
  engine::Vector2 pitch = ItemSize();
  if (layout_.moveType == Movement::Horizontal) {
    return pitch.x > 0 ? _row * WholePart(-p.x / pitch.x) : 0;
  }
  // Pulled down past the top, p.y is negative: with pitch 110 and 3 columns, -250 gives -6. SwapTo
  // leaves out the indices below 0.
  return pitch.y > 0 ? _col * WholePart(p.y / pitch.y) : 0;
}

engine::Vector2 GridScrollerCore::IndexToPosition(int i) const {
  engine::Vector2 pitch = ItemSize();
  if (layout_.moveType == Movement::Horizontal) {
    return {layout_.paddingLeft + pitch.x * static_cast<float>(i / _row),
            -(layout_.paddingTop + pitch.y * static_cast<float>(i % _row))};
  }
  return {layout_.paddingLeft + pitch.x * static_cast<float>(i % _col),
          -(layout_.paddingTop + pitch.y * static_cast<float>(i / _col))};
}

void GridScrollerCore::CreateCells(engine::Vector2 anchoredPos) {
  // A scroll event since the last Clear may have stored a first index while there were no cells;
  // forgetting it lets the next scroll do its work.
  lastFirst_ = kNoFirst;
  int f = FirstIndex(anchoredPos);
  // With 20 items and 15 cells, a first index of 9 would run to 24, so it becomes 5.
  if (f + _transCount > _itemCount) f = _itemCount - _transCount;
  f = std::max(f, 0);
  for (int i = f; i < f + _transCount; ++i) {
    int cell = createCell ? createCell(i) : i;
    if (placeCell) placeCell(cell, i, false);
    if (bindCell) bindCell(cell, i);
    _transIndexSet.insert(i);
    _transDict[i] = cell;
  }
}

void GridScrollerCore::OnScroll(engine::Vector2 anchoredPos) {
  if (_transCount == _itemCount) return;
  SwapTo(FirstIndex(anchoredPos));
}

void GridScrollerCore::SwapTo(int f) {
  if (f == lastFirst_) return;
  lastFirst_ = f;
  _showIndexSet.clear();
  for (int i = f; i < f + _transCount; ++i) {
    if (i >= 0 && i < _itemCount) _showIndexSet.insert(i);
  }
  if (_showIndexSet == _transIndexSet) return;

  // Every cell whose index left the shown range is free, also those left over at the ends of
  // the list by an earlier swap; every shown index without a cell needs one.
  std::vector<int> freeIndices;
  for (const auto& [index, cell] : _transDict) {
    if (!_showIndexSet.count(index)) freeIndices.push_back(index);
  }
  std::vector<int> newIndices;
  for (int index : _showIndexSet) {
    if (!_transDict.count(index)) newIndices.push_back(index);
  }
  // Shown indices never outnumber the created cells, so each new index finds a free cell. With 15
  // cells on items 0 to 14 and a first index of 3, cells 0, 1 and 2 go to 15, 16 and 17.
  const size_t pairs = std::min(freeIndices.size(), newIndices.size());
  for (size_t k = 0; k < pairs; ++k) {
    int a = freeIndices[k];
    int b = newIndices[k];
    int cell = _transDict[a];
    _transDict.erase(a);
    _transDict[b] = cell;
    // A cell moving to a lower index becomes the first child, one moving to a higher index the
    // last.
    if (placeCell) placeCell(cell, b, b < a);
    if (bindCell) bindCell(cell, b);
  }
  // Cells of free indices without a partner stay where they are, in _transDict, until a swap
  // needs them or their index is shown again.
  _transIndexSet.clear();
  for (int index : _showIndexSet) {
    if (_transDict.count(index)) _transIndexSet.insert(index);
  }
}

void GridScrollerCore::RefreshCurrent() {
  if (!bindCell) return;
  for (int index : _transIndexSet) {
    auto it = _transDict.find(index);
    if (it != _transDict.end()) bindCell(it->second, index);
  }
}

}  // namespace game
