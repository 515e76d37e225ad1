/*
 * Builds matchers as three 64-bit masks with one bit per component index. The factories return new
 * values and NoneOf adds to a copy, so a matcher can be extended while the one it came from stays
 * unchanged.
 */
#include "engine/ecs/Matcher.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::ecs {

ComponentMask MaskOf(int index) {
  // Shifting by a negative count or by 64 and more is undefined, so the range is checked before
  // the shift.
  if (index < 0 || index >= kMaxComponents) {
    Log::Error("ecs: component index " + std::to_string(index) + " is outside 0 to 63");
    return 0;
  }
  return ComponentMask{1} << index;
}

ComponentMask Matcher::Mask(std::initializer_list<int> indices) {
  ComponentMask m = 0;
  for (int i : indices) m |= MaskOf(i);
  return m;
}

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
  Matcher m;
  m.allOf_ = Mask(indices);
  return m;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) {
  Matcher m;
  m.anyOf_ = Mask(indices);
  return m;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) {
  Matcher m;
  for (const Matcher& x : matchers) m.allOf_ |= x.allOf_;
  return m;
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) {
  Matcher m;
  // Only the all-of sets are read; any-of and none-of sets of the inputs are dropped.
  for (const Matcher& x : matchers) m.anyOf_ |= x.allOf_;
  return m;
}

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const {
  Matcher m = *this;
  m.noneOf_ |= Mask(indices);
  return m;
}

}  // namespace engine::ecs
