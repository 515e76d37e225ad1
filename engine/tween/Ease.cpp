/*
 * Turns linear tween progress into eased progress, and turns curves into names and back.
 * EvaluateEase settles both ends before it picks a curve, so the formulas in its switch see only t
 * strictly between 0 and 1. The bounce and elastic shapes sit in helpers, which it calls with
 * mirrored or rescaled t to get the In and InOut forms. The two name lookups scan one shared
 * table, and nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet at 1. Since n = d * d, the first reaches 1 at t = 1/2.75; the second is centred on
// 1.5/2.75, dips to 0.75 and is back at 1 at 2/2.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  // Below 1, 1/a would leave the domain of asin and the result would be NaN.
  const float a = std::max(1.f, amplitude);
  // Phase shift that makes a * sin(-s * 2pi / period) equal -1, so the out form starts at -1 + 1 =
  // 0 and the in form ends at 1 for every amplitude. With a = 1 it is a quarter period: 0.075 for
  // period 0.3.
  const float s = period / (2.f * kPi) * std::asin(1.f / a);
  if (in) {
    const float u = t - 1.f;
    return -(a * std::pow(2.f, 10.f * u) * std::sin((u - s) * (2.f * kPi) / period));
  }
  return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / period) + 1.f;
}

struct NamedEase {
  std::string_view name;
  Ease ease;
};

// Both lookups depend on this table: a curve left out of it would be named "Unset" and could not
// be parsed.
constexpr NamedEase kNames[] = {
    {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
};

}  // namespace

// The ends are returned exactly because some formulas miss them: InExpo at t = 0 would give 2^-10,
// about 0.001. Between the ends the Back and Elastic curves may leave the range 0 to 1, so callers
// must not rely on a bounded result.
float EvaluateEase(Ease ease, float t, float overshoot, float period, float amplitude) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  if (t >= 1.f) return 1.f;
  const float s = overshoot;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      // The same as 1 - (1 - t)^2: t = 0.5 gives 0.75.
      return -t * (t - 2.f);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.f * t * t;
      return -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      // u runs from -1 to 0 over the second half. Both halves give 0.5 at t = 0.5 (4 * 0.125, and
      // 0.5 * -1 + 1), so the curve has no jump.
      const float u = 2.f * t - 2.f;
      return 0.5f * u * u * u + 1.f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.f;
      return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.f * t * t * t * t;
      // u is not doubled here, so the factor 8 makes up for it: at t = 0.5, 1 - 8 * 0.0625 = 0.5.
      const float u = t - 1.f;
      return 1.f - 8.f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.f;
      return 1.f + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.f * t * t * t * t * t;
      const float u = 2.f * t - 2.f;
      return 0.5f * u * u * u * u * u + 1.f;
    }
    case Ease::InExpo:
      return std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo:
      return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
      return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.f;
      return std::sqrt(1.f - u * u);
    }
    case Ease::InOutCirc: {
      // 4 * t * t is the square of 2t, which stays below 1 in this half and keeps the root real.
      if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
      const float u = 2.f * t - 2.f;
      return 0.5f * (std::sqrt(1.f - u * u) + 1.f);
    }
    case Ease::InElastic:
      // The period is a divisor in Elastic, so zero, negative and NaN all fall back to the
      // default.
      return Elastic(t, amplitude, period > 0.f ? period : 0.3f, true);
    case Ease::OutElastic:
      return Elastic(t, amplitude, period > 0.f ? period : 0.3f, false);
    case Ease::InOutElastic: {
      const float p = period > 0.f ? period : 0.45f;
      // Each half plays a whole elastic curve at half height: t = 0.25 evaluates the in form at
      // 0.5.
      if (t < 0.5f) return 0.5f * Elastic(2.f * t, amplitude, p, true);
      return 0.5f + 0.5f * Elastic(2.f * t - 1.f, amplitude, p, false);
    }
    case Ease::InBack:
      // Negative while t < s / (s + 1), which is about the first 63% of the curve with the default
      // overshoot.
      return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would also halve the swing. The larger s2 makes up for
      // that: the default 1.70158 becomes about 2.595, and the dip stays near 10% of the range, as
      // in InBack.
      const float s2 = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2.f * t;
        return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
      }
      const float u = 2.f * t - 2.f;
      return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
    }
    case Ease::InBounce:
      // The out curve turned half a circle: t = 0.75 gives 1 - OutBounce(0.25), about 0.527.
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1.f - OutBounce(1.f - 2.f * t));
      return 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
  }
  // Reached only by a value that is not one of the enumerators; it counts as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const NamedEase& n : kNames) {
    if (n.ease == ease) return n.name;
  }
  return "Unset";
}

// On failure `out` is left untouched, so a caller can preset its fallback.
bool ParseEase(std::string_view name, Ease& out) {
  for (const NamedEase& n : kNames) {
    // Equal lengths keep the index into n.name in range and stop a prefix such as "InQ" from
    // matching.
    if (n.name.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
      same = std::tolower(static_cast<unsigned char>(name[i])) ==
             std::tolower(static_cast<unsigned char>(n.name[i]));
    }
    if (same) {
      out = n.ease;
      return true;
    }
  }
  return false;
}

}  // namespace engine
