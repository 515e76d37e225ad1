/*
 * Checks where the layout groups put children and what sizes they end with, by building small
 * trees with the fixture and comparing top left corners worked out by hand. Group settings are
 * plain fields, so a test sets them first and then runs a layout pass: a forced rebuild, a stepped
 * frame or a canvas update. Only after that are positions read. Elements use centred pivots unless
 * a test changes them, so a parent of width 400 starts at x -200.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace engine;

namespace {
// Top left corner of an element in its parent's space, y up.
Vector2 TopLeft(RectTransform* rt) {
  // The rect is measured from the element's own pivot, so adding the local position turns its
  // edges into parent coordinates whatever the pivot is.
  Rect r = rt->rect();
  Vector3 p = rt->localPosition();
  return {p.x + r.xMin(), p.y + r.yMax()};
}
}  // namespace

TEST_F(UiTest, HorizontalLayoutPlacesChildrenInARow) {
  RectTransform* row = Element("row", root, {}, {500, 100});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->padding = {5, 0, 10, 0};
  h->spacing = 10;
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  // Left padding 5 puts a at -250 + 5 = -245, and top padding 10 puts it at 50 - 10 = 40. Then b
  // starts at -245 + 100 + 10 = -135.
  RectTransform* a = Element("a", row, {}, {100, 50});
  RectTransform* b = Element("b", row, {}, {60, 50});
  RectTransform* hidden = Element("hidden", row, {}, {60, 50});
  // An inactive child takes neither width nor spacing: c follows b directly at -135 + 60 + 10 =
  // -65.
  hidden->gameObject()->SetActive(false);
  RectTransform* c = Element("c", row, {}, {100, 30});
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Row rect: x from -250, top at 50.
  EXPECT_EQ(TopLeft(a), Vector2(-245, 40));
  EXPECT_EQ(TopLeft(b), Vector2(-135, 40));
  EXPECT_EQ(TopLeft(c), Vector2(-65, 40));
  EXPECT_FLOAT_EQ(h->preferredWidth(), 5 + 100 + 10 + 60 + 10 + 100);

  // Centred, with the children's widths controlled and the free space shared.
  h->childAlignment = TextAnchor::MiddleCenter;
  h->childControlWidth = true;
  h->childForceExpandWidth = true;
  h->padding = {};
  h->spacing = 0;
  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Three active children share 500 equally. Heights are not controlled, so centring puts the tops
  // at half of each height: 25 for b and 15 for c.
  EXPECT_FLOAT_EQ(a->rect().width, 500.f / 3);
  EXPECT_EQ(TopLeft(b), Vector2(-250 + 500.f / 3, 25));
  EXPECT_EQ(TopLeft(c), Vector2(-250 + 1000.f / 3, 15));
}

TEST_F(UiTest, VerticalLayoutWithContentSizeFitterGrowsToItsChildren) {
  RectTransform* list = Element("list", root, {}, {300, 10});
  // With the pivot on the top edge, the list's top stays at local y 0 and the growth goes
  // downwards.
  list->SetPivot({0.5f, 1});
  auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {0, 0, 20, 20};
  v->spacing = 5;
  v->childForceExpandHeight = false;
  auto* fit = list->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(Element("row", list, {}, {300, 80}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // The fitter replaces the starting height of 10 with 20 + 320 + 15 + 20 = 375.
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 4 * 80 + 3 * 5 + 20);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TopLeft(rows[i]), Vector2(-150, -20.f - i * 85.f)) << i;
}

TEST_F(UiTest, GridLayoutFillsRowsOfFixedColumnCount) {
  RectTransform* grid = Element("grid", root, {}, {400, 400});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->padding = {10, 0, 5, 0};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Element("cell", grid, {}, {1, 1}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(cells[i]->sizeDelta(), Vector2(100, 80));
    // Steps are cell plus spacing, 110 across and 100 down. Cell 4 is column 1, row 1, so its
    // corner is (-80, 95).
    EXPECT_EQ(TopLeft(cells[i]), Vector2(-200 + 10 + (i % 3) * 110.f, 200 - 5 - (i / 3) * 100.f))
        << i;
  }
  // Two rows have one gap between them, so the last spacing of 20 comes off.
  EXPECT_FLOAT_EQ(g->preferredHeight(), 5 + 2 * 100 - 20);

  // Flexible: as many rows as fit (400 high fits 4 of 100), filled down first.
  g->constraint = GridLayoutGroup::Constraint::Flexible;
  g->startAxis = GridLayoutGroup::Axis::Vertical;
  g->padding = {};
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  EXPECT_EQ(TopLeft(cells[1]), Vector2(-200, 200 - 100));
  EXPECT_EQ(TopLeft(cells[3]), Vector2(-200, 200 - 300));
  EXPECT_EQ(TopLeft(cells[4]), Vector2(-200 + 110, 200));
}

TEST_F(UiTest, LayoutsAreRebuiltEveryFrame) {
  RectTransform* row = Element("row", root, {}, {400, 100});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  RectTransform* a = Element("a", row, {}, {100, 100});
  Step();
  // No rebuild is asked for after b is added; the next stepped frame alone must place it.
  RectTransform* b = Element("b", row, {}, {100, 100});
  Step();
  EXPECT_EQ(TopLeft(a), Vector2(-200, 50));
  EXPECT_EQ(TopLeft(b), Vector2(-100, 50));
}

TEST_F(UiTest, ForceUpdateCanvasesScalesFitsAndLaysOutAtOnce) {
  auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The 1000 x 2000 screen is twice this in both directions, so the factor is 2 however width and
  // height are weighed.
  scaler->referenceResolution = {500.f, 1000.f};
  RectTransform* row = Element("row", root, {}, {400, 100});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  RectTransform* a = Element("a", row, {}, {100, 100});
  RectTransform* b = Element("b", row, {}, {100, 100});
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
  EXPECT_EQ(root->sizeDelta(), Vector2(500, 1000));
  EXPECT_EQ(TopLeft(a), Vector2(-200, 50));
  EXPECT_EQ(TopLeft(b), Vector2(-100, 50));
}
