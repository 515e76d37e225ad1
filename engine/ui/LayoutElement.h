#pragma once
// Layout sizes of an element, overriding what its graphics or layout group ask for.
// A value below 0 means "not set". ignoreLayout takes the element out of its parent's layout.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement, UIBehaviour> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.f, minHeight = -1.f;
  float preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = -1.f, flexibleHeight = -1.f;
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr RectOffset() = default;
  constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
};

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

}  // namespace engine
