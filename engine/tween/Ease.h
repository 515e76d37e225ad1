#pragma once
// Easing curves for tweens: the usual Penner family, all mapping 0 -> 0 and 1 -> 1.
#include <string_view>

namespace engine {

enum class Ease {
  Unset,  // use the library default (DOTween::defaultEaseType)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Overshoot used by the Back curves when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for linear progress t in [0, 1] (clamped). `overshoot` drives the Back curves
// (how far they swing past the ends); `amplitude` (values below 1 count as 1) and `period` (0 =
// the curve's own default: 0.3, or 0.45 for InOutElastic) shape the Elastic curves. Unset
// evaluates as Linear here: tweens resolve Unset to the library default before they evaluate.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.f,
                   float amplitude = 1.f);

// Name of the curve ("OutQuad"), and the reverse lookup (case-insensitive); false when unknown.
std::string_view EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
