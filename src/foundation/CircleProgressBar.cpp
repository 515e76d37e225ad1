#include "foundation/CircleProgressBar.h"

#include <algorithm>
#include <cmath>

namespace game {

void CircleProgressBar::setValue(float value) {
  if (!progressImg) return;
  // std::clamp would let NaN through; infinity also becomes 0 here, not a full ring.
  if (!std::isfinite(value)) value = 0.f;
  progressImg->SetFillAmount(std::clamp(value, 0.f, 1.f));
}

}  // namespace game
