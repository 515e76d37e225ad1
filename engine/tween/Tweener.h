/*
 * Drives one value from a start to an end through a getter and a setter. Startup reads the start,
 * resolves a relative end and a speed-based duration, and marks the start as usable; RenderLoop
 * then turns a time within a loop into an eased value and writes it. MakeFrom swaps the two ends
 * and works only before the tween has started. The arithmetic sits in TweenMath, so another value
 * type joins in through a specialisation with the same five functions.
 */
#pragma once
// Internal: a tween of one value between a start read by a getter and an end value.
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

template <class T>
struct TweenMath;

template <>
struct TweenMath<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  static float Times(float a, int n) { return a * static_cast<float>(n); }
  static float Sub(float a, float b) { return a - b; }
  static double Distance(float a, float b) { return std::fabs(b - a); }
};

// Vectors: the arithmetic of their own operators, the distance as the magnitude.
template <class V>
struct VectorTweenMath {
  static V Lerp(V a, V b, float t) { return a + (b - a) * t; }
  static V Add(V a, V b) { return a + b; }
  static V Times(V a, int n) { return a * static_cast<float>(n); }
  static V Sub(V a, V b) { return a - b; }
  static double Distance(V a, V b) { return (b - a).magnitude(); }
};

template <>
struct TweenMath<Vector2> : VectorTweenMath<Vector2> {};

template <>
struct TweenMath<Vector3> : VectorTweenMath<Vector3> {};

template <>
struct TweenMath<Color> {
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Times(Color a, int n) { return a * static_cast<float>(n); }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  // The largest channel change.
  static double Distance(Color a, Color b) {
    return std::max(std::max(std::fabs(b.r - a.r), std::fabs(b.g - a.g)),
                    std::max(std::fabs(b.b - a.b), std::fabs(b.a - a.a)));
  }
};

template <>
struct TweenMath<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
  }
  // Relative rotations apply on top of the start.
  static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
  static Quaternion Times(Quaternion, int) { return Quaternion::identity(); }
  // The turn that Add puts on top of b to reach a: b * (Inverse(b) * a) = a.
  static Quaternion Sub(Quaternion a, Quaternion b) { return Quaternion::Inverse(b) * a; }
  static double Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
};

template <class T>
class Tweener final : public TweenCore {
 public:
  using M = TweenMath<T>;

  Tweener(std::function<T()> g, std::function<void(T)> s, T end, float dur)
      : getter(std::move(g)), setter(std::move(s)), endValue(end) {
    // A negative, NaN or infinite duration becomes 0, which RenderLoop shows as a finished loop.
    duration = std::isfinite(dur) && dur > 0.f ? dur : 0.0;
  }

  // Makes the given end the start. With current 10 and end 3, rel gives from = 13 and endValue =
  // 10; since 13 is written now, Startup later reads it as the start and the tween runs from 13 to
  // 10.
  bool MakeFrom(bool rel) override {
    if (started || !getter || !setter || !GuardsAlive()) return false;
    const T current = getter();
    const T from = rel ? M::Add(current, endValue) : endValue;
    endValue = current;
    relative = false;
    setter(from);
    return true;
  }

  void RenderLoop(int loop, double /*from*/, double to, bool /*loopStart*/,
                  bool /*inner*/) override {
    if (!valid_ || !setter || !GuardsAlive()) return;
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    // An odd Yoyo loop runs backwards: with duration 2 and to = 0.5, local is 1.5 and frac 0.75.
    const double local = back ? duration - to : to;
    const float frac = duration > 0.0 ? static_cast<float>(local / duration) : (back ? 0.f : 1.f);
    T v = M::Lerp(startValue, endValue, EaseAt(frac));
    if constexpr (!std::is_same_v<T, Quaternion>) {
      // Each finished loop shifts the value by the whole span: from 0 to 10 with a linear ease,
      // halfway through loop 2 gives 5 + 10 * 2 = 25.
      if (loopType == LoopType::Incremental && loop > 0) {
        v = M::Add(v, M::Times(M::Sub(endValue, startValue), loop));
      }
    }
    setter(v);
  }

  void ResetToStart() override {
    if (started && valid_ && setter && GuardsAlive()) {
      setter(M::Lerp(startValue, endValue, EaseAt(0.f)));
    }
    TweenCore::ResetToStart();
  }

  std::function<T()> getter;
  std::function<void(T)> setter;
  // An offset from the start while relative is set; Startup makes it absolute.
  T endValue{};
  T startValue{};

 protected:
  void Startup() override {
    if (!getter || !GuardsAlive()) return;
    startValue = getter();
    if (relative) endValue = M::Add(startValue, endValue);
    // Until here duration holds a speed: speed 5 over distance 20 becomes 4. The relative end has
    // to be resolved first, as the distance is measured to it.
    if (speedBased && !nested) {
      const double speed = duration;
      const double dist = M::Distance(startValue, endValue);
      duration = speed > 0.0 && std::isfinite(dist) ? dist / speed : 0.0;
    }
    valid_ = true;
  }

 private:
  bool valid_ = false;  // start value read
};

}  // namespace engine::detail
