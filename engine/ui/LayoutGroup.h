#pragma once
// Layout groups place their active children (those without LayoutElement::ignoreLayout).
// Positions are computed by LayoutRebuilder: at once by ForceRebuildLayoutImmediate, and for
// every canvas at the end of each frame. Children are anchored to the group's top left.
//
// Horizontal / vertical groups lay the children in a row / column with `spacing` between them
// inside `padding`. With childControlWidth/Height the group sets the children's sizes from
// their layout sizes (min, preferred, flexible); otherwise it keeps their sizes. With
// childForceExpandWidth/Height the children share the free space (flexible at least 1).
// childAlignment places the block of children (and each child in its cell) when there is
// space left.
//
// Grid groups lay children out in cells of cellSize with spacing, filling along startAxis from
// startCorner, with a fixed column or row count when constrained (else as many as fit).
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutGroup : public UIBehaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Layout sizes of the group itself (valid after the rebuild computed them).
  float minWidth() const { return total_[0].min; }
  float preferredWidth() const { return total_[0].preferred; }
  float flexibleWidth() const { return total_[0].flexible; }
  float minHeight() const { return total_[1].min; }
  float preferredHeight() const { return total_[1].preferred; }
  float flexibleHeight() const { return total_[1].flexible; }
  float GetTotalMin(int axis) const { return total_[axis].min; }
  float GetTotalPreferred(int axis) const { return total_[axis].preferred; }
  float GetTotalFlexible(int axis) const { return total_[axis].flexible; }

  // The children this group places.
  std::vector<RectTransform*> rectChildren() const;

  // Rebuild steps (LayoutRebuilder): inputs bottom up, then placement top down, x then y.
  virtual void CalculateLayoutInput(int axis) = 0;
  virtual void SetLayout(int axis) = 0;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float GetAlignmentOnAxis(int axis) const;
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  struct Totals {
    float min = 0.f, preferred = 0.f, flexible = -1.f;
  };
  Totals total_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup
    : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
  void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
  void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100.f, 100.f};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // at least 1

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;
};

}  // namespace engine
