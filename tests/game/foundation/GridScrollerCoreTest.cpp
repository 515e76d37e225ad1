/*
 * Tests the cell recycling of a scrolling grid without any UI. The core works out how many cells
 * are needed, asks callbacks to create, place and bind them, and on scrolling hands cells that
 * left the view to the items coming in. A fake list supplies those callbacks and records what they
 * were told. The tests then scroll to an offset and compare the record with the items that should
 * show there.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "foundation/GridScrollerCore.h"

namespace game {
namespace {

using Movement = GridScrollerCore::Movement;

// A list with fake cells: each cell remembers where it was placed and what it shows.
struct FakeList {
  struct Cell {
    int placedAt = -1;
    int bound = -1;
  };
  GridScrollerCore core;
  std::vector<Cell> cells;
  std::vector<std::pair<int, int>> binds;  // (cell, index), in call order

  explicit FakeList(GridScrollerCore::Layout layout, int items, engine::Vector2 start = {}) {
    // A cell's id is its position in the vector and not a pointer, because push_back may move the
    // cells. The callbacks capture this, so a FakeList must stay where it was built.
    core.createCell = [this](int) {
      cells.push_back({});
      return static_cast<int>(cells.size()) - 1;
    };
    core.placeCell = [this](int c, int i, bool) { cells[static_cast<size_t>(c)].placedAt = i; };
    core.bindCell = [this](int c, int i) {
      cells[static_cast<size_t>(c)].bound = i;
      binds.emplace_back(c, i);
    };
    core.Measure(layout, items);
    // Comes last because it calls the callbacks set above and uses the counts that Measure worked
    // out.
    core.CreateCells(start);
  }

  // Every shown index in [first, first + cells) has exactly one cell, placed and bound there.
  void ExpectShown(int first) const {
    std::set<int> cellIds;
    for (auto& [index, cell] : core.transDict()) cellIds.insert(cell);
    EXPECT_EQ(cellIds.size(), core.transDict().size()) << "a cell is listed twice";
    // Counts the cells bound to each item. Near the end of the list some cells are left over and
    // may keep an older item, so the loop below checks the shown range alone.
    std::map<int, int> byIndex;
    for (size_t c = 0; c < cells.size(); ++c) byIndex[cells[c].bound]++;
    for (int i = first; i < first + core.transCount() && i < core.itemCount(); ++i) {
      auto it = core.transDict().find(i);
      // ASSERT returns from this helper and not from the test that called it, which keeps the
      // lines below from using an end iterator.
      ASSERT_NE(it, core.transDict().end()) << "item " << i << " has no cell";
      EXPECT_EQ(cells[static_cast<size_t>(it->second)].bound, i);
      EXPECT_EQ(cells[static_cast<size_t>(it->second)].placedAt, i);
      EXPECT_EQ(byIndex[i], 1) << "item " << i << " shown by several cells";
      EXPECT_TRUE(core.transIndexSet().count(i));
    }
  }
};

GridScrollerCore::Layout Vertical400x300() {
  GridScrollerCore::Layout l;
  l.moveType = Movement::Vertical;
  l.viewSize = {300, 400};
  l.cellSize = {100, 100};
  return l;
}

TEST(GridScrollerCore, CellCountsFromTheView) {
  struct Case {
    int items;
    int cells;
  };
  // 300 / 100 gives 3 columns, and 400 / 100 gives 4 lines plus 2 spare, so 6 rows and 18 cells.
  // With fewer items than that, one cell for each is enough: 10 for 10 and none for 0.
  for (Case c : {Case{50, 18}, Case{10, 10}, Case{0, 0}}) {
    FakeList list(Vertical400x300(), c.items);
    EXPECT_EQ(list.core.col(), 3);
    EXPECT_EQ(list.core.row(), 6);
    EXPECT_EQ(list.core.transCount(), c.cells);
    EXPECT_EQ(static_cast<int>(list.cells.size()), c.cells);
  }
  auto narrow = Vertical400x300();
  narrow.viewSize = {40, 400};
  FakeList n(narrow, 5);
  // A view narrower than one cell still gets one column, since items cannot be divided into lines
  // of zero.
  EXPECT_EQ(n.core.col(), 1);

  auto h = Vertical400x300();
  h.moveType = Movement::Horizontal;
  FakeList hl(h, 50);
  // Sideways, the spare lines are columns: 3 + 2 = 5, with 4 rows. 50 items in columns of 4 need
  // 13 columns.
  EXPECT_EQ(hl.core.col(), 5);
  EXPECT_EQ(hl.core.row(), 4);
  EXPECT_FLOAT_EQ(hl.core.ContentLength(), 100.f * 13);
}

TEST(GridScrollerCore, FewItemsNeverRebind) {
  FakeList list(Vertical400x300(), 10);
  list.binds.clear();
  list.core.OnScroll({0, 250});
  EXPECT_TRUE(list.binds.empty());
}

TEST(GridScrollerCore, IndexToPosition) {
  GridScrollerCore::Layout l;
  l.viewSize = {330, 400};
  l.cellSize = {100, 100};
  l.spacing = {10, 20};
  l.paddingLeft = 10;
  l.paddingTop = 10;
  FakeList list(l, 30);
  ASSERT_EQ(list.core.col(), 3);
  engine::Vector2 p = list.core.IndexToPosition(7);
  EXPECT_FLOAT_EQ(p.x, 10 + 110 * 1);
  EXPECT_FLOAT_EQ(p.y, -(10 + 120 * 2));
}

TEST(GridScrollerCore, OneLineDownMovesTheTopLine) {
  FakeList list(Vertical400x300(), 50);
  list.binds.clear();
  list.core.OnScroll({0, 100});
  std::vector<std::pair<int, int>> expect{{0, 18}, {1, 19}, {2, 20}};
  EXPECT_EQ(list.binds, expect);
  list.ExpectShown(3);
  list.binds.clear();
  list.core.OnScroll({0, 150});  // same first line: nothing to do
  EXPECT_TRUE(list.binds.empty());
}

TEST(GridScrollerCore, EndOfListAndJumpsBack) {
  // 50 items, 17 lines (the last holds 2); the content is 1700 high in a 400 view.
  FakeList list(Vertical400x300(), 50);
  list.core.OnScroll({0, 1300});  // the very end
  list.ExpectShown(39);
  EXPECT_EQ(list.cells.size(), 18u);
  // A jump into the middle needs every cell, the ones left over at the end included.
  list.core.OnScroll({0, 700});
  list.ExpectShown(21);
  list.core.OnScroll({0, 1300});
  list.ExpectShown(39);
  list.core.OnScroll({0, 0});
  list.ExpectShown(0);
  // A step of 37 is smaller than a line and does not divide 100, so the offsets fall at many
  // points within a line and no line is jumped over.
  for (float y = 0; y <= 1300; y += 37) {
    list.core.OnScroll({0, y});
    list.ExpectShown(list.core.FirstIndex({0, y}));
  }
  EXPECT_EQ(list.cells.size(), 18u);  // scrolling never creates cells
}

TEST(GridScrollerCore, StartPositionClampsToTheEnd) {
  FakeList list(Vertical400x300(), 50, {0, 1600});
  list.ExpectShown(32);
  EXPECT_EQ(list.core.transIndexSet().size(), 18u);
}

}  // namespace
}  // namespace game
