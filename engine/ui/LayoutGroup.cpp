/*
 * Measures and places UI children in rows, columns and grids, and fits rects to their content. A
 * rebuild handles x completely before y: CalculateInputs gathers sizes from the leaves up, then
 * Control applies them from the root down. The groups store their totals per axis while measuring,
 * and both LayoutUtility and the placing step read those totals back, so placing without measuring
 * first would use stale numbers. Positions are distances from the parent's left and top edges.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// ---- LayoutUtility ----

namespace {
enum class Prop { Min, Preferred, Flexible };

// Picks one size from all enabled components on the object. The highest priority wins and equal
// priorities take the larger value, while negative values are skipped as unset. A LayoutElement
// (priority 1) with preferredWidth 50 beats a 200 wide Image (priority 0) and gives 50; left at
// -1, it lets the 200 through.
float LayoutProperty(const RectTransform* rect, int axis, Prop prop, float defaultValue) {
  if (!rect) return 0.f;
  float best = defaultValue;
  int bestPriority = std::numeric_limits<int>::min();
  auto consider = [&](float v, int priority) {
    if (v < 0.f) return;
    if (priority > bestPriority) {
      best = v;
      bestPriority = priority;
    } else if (priority == bestPriority && v > best) {
      best = v;
    }
  };
  for (Component* c : rect->gameObject()->GetAllComponents()) {
    if (auto* le = dynamic_cast<LayoutElement*>(c)) {
      if (!le->isActiveAndEnabled()) continue;
      float v = prop == Prop::Min         ? (axis == 0 ? le->minWidth : le->minHeight)
                : prop == Prop::Preferred ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                                          : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
      consider(v, 1);
    } else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) {
      if (!lg->isActiveAndEnabled()) continue;
      float v = prop == Prop::Min         ? lg->GetTotalMin(axis)
                : prop == Prop::Preferred ? lg->GetTotalPreferred(axis)
                                          : lg->GetTotalFlexible(axis);
      consider(v, 0);
    } else if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (!g->isActiveAndEnabled()) continue;
      float v = prop == Prop::Min         ? (axis == 0 ? g->minWidth() : g->minHeight())
                : prop == Prop::Preferred ? (axis == 0 ? g->preferredWidth() : g->preferredHeight())
                                          : (axis == 0 ? g->flexibleWidth() : g->flexibleHeight());
      consider(v, 0);
    }
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis, Prop::Min, 0.f);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  // Preferred never falls below the minimum: min 80 with preferred 50 gives 80. The interpolation
  // in SetChildrenAlongAxis counts on this order.
  return std::max(LayoutProperty(rect, axis, Prop::Min, 0.f),
                  LayoutProperty(rect, axis, Prop::Preferred, 0.f));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return LayoutProperty(rect, axis, Prop::Flexible, 0.f);
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
    bool ignore = false;
    // An object may carry several LayoutElements; one enabled element with ignoreLayout is enough
    // to leave the child out of both measuring and placing.
    for (LayoutElement* le : rt->gameObject()->GetComponents<LayoutElement>())
      if (le->isActiveAndEnabled() && le->ignoreLayout) ignore = true;
    if (!ignore) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  total_[axis] = {min, preferred, flexible};
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // TextAnchor runs in rows of three, so the remainder is the column and the quotient the row.
  // MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, and 5 / 3 = 1 gives 0.5 down. The division must
  // stay in integers.
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = rectTransform() ? rectTransform()->rect().size()[axis] : 0.f;
  // The free space is shared out by the alignment. A 200 wide rect with padding 10 on each side
  // and 100 of content has a surplus of 80, so centred content starts at 10 + 40 = 50. When
  // content is too big the surplus is negative, and centred or far-aligned content starts before
  // the padding.
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  if (!rect) return;
  rect->SetAnchorMin(Vector2::up());
  rect->SetAnchorMax(Vector2::up());
  Vector2 ap = rect->anchoredPosition();
  Vector2 sd = rect->sizeDelta();
  Vector2 pv = rect->pivot();
  // Turns an edge distance into a pivot position, keeping the child's size. Local y grows upwards
  // from the top anchor, hence the minus signs: pos 10, height 40 and pivot 0.5 give -10 - 20 =
  // -30.
  ap[axis] = axis == 0 ? pos + sd[axis] * pv[axis] : -pos - sd[axis] * (1.f - pv[axis]);
  rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  if (!rect) return;
  rect->SetAnchorMin(Vector2::up());
  rect->SetAnchorMax(Vector2::up());
  rect->SetInsetAndSizeFromParentEdge(
      axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  // A child whose size isn't controlled reports its current size as both min and preferred, so it
  // is neither squeezed nor stretched. Only its cell can grow, through forceExpand below.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0.f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
  // True when this axis runs across the stacking direction: x for a vertical group, y for a
  // horizontal one. Across, the largest child decides the totals; along the stack, the children
  // add up.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  auto children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after every child, but n children have n - 1 gaps. With padding 10 in
  // total, spacing 5 and children of 50 and 70, the sum 140 becomes 135. An empty group keeps just
  // its padding.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  if (!rectTransform()) return;
  float size = rectTransform()->rect().size()[axis];
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  auto children = rectChildren();
  // Reversing affects placement only; the stored totals don't depend on child order.
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A child without flexible size stops at its preferred size, while a flexible one fills the
      // inner space. With 180 inside and 100 preferred, that gives 100 or 180. A min above the
      // inner space wins, and the child overflows.
      float required = Mathf::Clamp(innerSize, min, flexible > 0.f ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its own size, so alignment places it inside the cell: a 40 wide child
        // centred in a 100 wide cell moves by 30.
        float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlexibleMultiplier = 0.f;
  float totalPreferred = GetTotalPreferred(axis);
  float totalMin = GetTotalMin(axis);
  float totalFlexible = GetTotalFlexible(axis);
  float surplus = size - totalPreferred;
  if (surplus > 0.f) {
    // Extra space goes to the flexible children by weight: a surplus of 60 with weights 1 and 2
    // adds 20 and 40. With no flexible child, the whole block is aligned instead; padding is
    // subtracted here because GetStartOffset adds it again.
    if (totalFlexible == 0.f)
      pos = GetStartOffset(
          axis, totalPreferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (totalFlexible > 0.f)
      itemFlexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0.f;
  // Between the total min and preferred sizes, all children shrink by the same fraction: size 150
  // with totals 100 and 200 gives 0.5, halfway for each. The test avoids dividing by zero when the
  // totals are equal.
  if (totalMin != totalPreferred)
    minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  int count = static_cast<int>(rectChildren().size());
  // Keeps the later divisions valid when constraintCount is zero or negative.
  int n = std::max(1, constraintCount);
  if (axis == 0) {
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
      // The small subtraction keeps rounding noise in an exact quotient from adding a column: 6
      // over 3 rows stays 2, while 7 over 3 still becomes 3.
      minColumns = preferredColumns = Mathf::CeilToInt(count / static_cast<float>(n) - 0.001f);
    } else {
      minColumns = 1;
      // Aims for a roughly square grid: 10 children prefer 4 columns.
      preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    SetLayoutInputForAxis(
        padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.f, 0);
    return;
  }
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = Mathf::CeilToInt(count / static_cast<float>(n) - 0.001f);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    // The row count depends on the real width, so x must already have been applied. One spacing is
    // added because the last column has no gap after it: width 320, cells of 100 and spacing 10
    // give 330 / 110 = 3 columns, so 10 children need 4 rows. The 0.001 absorbs rounding.
    float width = rectTransform() ? rectTransform()->rect().width : 0.f;
    float pitch = cellSize.x + spacing.x;
    int cellCountX =
        pitch > 0.f
            ? std::max(
                  1, Mathf::FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / pitch))
            : std::max(1, count);
    minRows = Mathf::CeilToInt(count / static_cast<float>(cellCountX));
  }
  float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  // A grid reports -1 for flexible, which LayoutProperty skips as unset.
  SetLayoutInputForAxis(minSpace, minSpace, -1.f, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
  auto children = rectChildren();
  if (axis == 0) {
    // Sizes first; positions need both axes and are set with y.
    for (RectTransform* child : children) {
      child->SetAnchorMin(Vector2::up());
      child->SetAnchorMax(Vector2::up());
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  if (!rectTransform()) return;
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  int n = std::max(1, constraintCount);
  Rect r = rectTransform()->rect();
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = n;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = n;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    float px = cellSize.x + spacing.x, py = cellSize.y + spacing.y;
    cellCountX =
        px > 0.f
            ? std::max(
                  1, Mathf::FloorToInt((r.width - padding.horizontal() + spacing.x + 0.001f) / px))
            : count;
    cellCountY =
        py > 0.f
            ? std::max(1,
                       Mathf::FloorToInt((r.height - padding.vertical() + spacing.y + 0.001f) / py))
            : count;
  }
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  // The actual counts cover the cells in use, not all that would fit, so alignment moves the
  // visible block. Two children in a row with room for five are aligned as two columns.
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    actualX = Mathf::Clamp(cellCountX, 1, count);
    actualY =
        Mathf::Clamp(cellCountY, 1, Mathf::CeilToInt(count / static_cast<float>(cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = Mathf::Clamp(cellCountY, 1, count);
    actualX =
        Mathf::Clamp(cellCountX, 1, Mathf::CeilToInt(count / static_cast<float>(cellsPerMainAxis)));
  }
  Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                   actualY * cellSize.y + (actualY - 1) * spacing.y);
  Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  for (int i = 0; i < count; ++i) {
    int x, y;
    // The start axis decides which way the index runs first. With three cells per row, child 4
    // lands in column 1 of row 1, counting from zero.
    if (startAxis == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors the cell within the used block when filling starts from the opposite side: with
    // three columns, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  // Reads the totals that groups on this same object stored in the measuring pass for this axis.
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                       : LayoutUtility::GetPreferredSize(rt, axis);
  // The cast relies on RectTransform::Axis numbering x as 0 and y as 1.
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// ---- LayoutRebuilder ----

namespace {
// Children go first because a parent group's totals are built from the totals of the groups nested
// in it. Inactive subtrees are skipped.
void CalculateInputs(RectTransform* rt, int axis) {
  GameObject* go = rt->gameObject();
  if (!go->activeInHierarchy()) return;
  for (Transform* c : rt->children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) CalculateInputs(rc, axis);
  for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
    if (g->isActiveAndEnabled()) g->CalculateLayoutInput(axis);
}

// Works from the parent down, as a group needs its own final rect before it can place children.
// Fitters run before groups on the same object, so the group lays out inside the fitted size.
void Control(RectTransform* rt, int axis) {
  Handle<GameObject> go(rt->gameObject());
  if (!go->activeInHierarchy()) return;
  for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
    if (f->isActiveAndEnabled()) f->SetLayout(axis);
  for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
    if (g->isActiveAndEnabled()) g->SetLayout(axis);
  // Handles let the loop skip a child that is destroyed while an earlier sibling is being laid
  // out.
  std::vector<Handle<Component>> kids;
  for (Transform* c : rt->children()) kids.emplace_back(c);
  for (auto& k : kids)
    if (auto* rc = dynamic_cast<RectTransform*>(k.Get())) Control(rc, axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!layoutRoot) return;
  Handle<Component> keep(layoutRoot);
  // Both passes finish for x before y starts, because heights can depend on final widths, as in a
  // grid that wraps. The handle ends the loop if the root is destroyed during the x pass.
  for (int axis = 0; axis < 2 && keep; ++axis) {
    CalculateInputs(layoutRoot, axis);
    Control(layoutRoot, axis);
  }
}

}  // namespace engine
