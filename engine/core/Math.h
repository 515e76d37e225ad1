/*
 * Supplies the scalar helpers and value types that geometry, colour and transform code is built
 * from. Vector2 widens implicitly to Vector3 and Vector3 to Vector4, Color and Color32 convert
 * both ways, and the scalar, vector and colour Lerps clamp their factor through Mathf::Clamp01.
 * The types are plain values with no shared state: functions hand back new objects, while compound
 * assignments and direct access to components change a value in place.
 */
#pragma once
// Vector, rotation, colour and matrix types of the engine.
// Conventions: left-handed, y up, z forward; Euler angles in degrees, applied z, then x, then y.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  // The smallest normal float, far below the rounding step near 1, so adding it to 1 changes
  // nothing. It serves as a floor for comparisons around zero, not as a measure of precision.
  static constexpr float Epsilon = 1.17549435e-38f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  // Zero counts as positive, so the result is never 0 and can be used directly as a direction.
  static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float a, float b) { return std::pow(a, b); }
  static float Sin(float r) { return std::sin(r); }
  static float Cos(float r) { return std::cos(r); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  static float Round(float v) { return std::nearbyint(v); }  // halves to even
  // The floor comes before the cast because a cast truncates toward zero: -0.5 gives -1 here,
  // where the cast alone would give 0. The floored value must fit an int, as converting one that
  // does not is undefined.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. This holds in the default
  // floating-point rounding mode, which nearbyint follows.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

  // Expects lo <= hi. NaN fails both comparisons and comes back as NaN, so clamping does not
  // filter it out.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // Goes past the ends when t leaves [0, 1]: from 0 to 10 with t = 1.5 it gives 15, where Lerp
  // stops at 10.
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b.
  static float InverseLerp(float a, float b, float v) {
    // The inequality test keeps a zero span out of the division. The bounds may also run downward:
    // a = 20, b = 10, v = 15 gives -5 / -10 = 0.5.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself once it is in reach prevents overshoot and lets callers test for
    // exact arrival: with maxDelta 3, going from 9 to 10 gives 10, and from 0 to 10 gives 3. A
    // negative maxDelta fails this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000. The Epsilon term keeps
    // it above zero, without which 0 and 0 would fail the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
  }
  static float Repeat(float t, float length) {
    // Flooring makes negative input wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding that lands just outside the range, so length itself can come back. length
    // must be above 0.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
  }
  static float PingPong(float t, float length) {
    // One cycle is twice the length, up and then down. For t = 5 and length 3, Repeat leaves 5 and
    // the fold gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
  }
  // Shortest difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    // Wrapping into one turn first means that only the upper half needs shifting: from 10 to 350
    // the wrapped difference is 340, which becomes -20. An exact half turn stays +180.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
  }
  // Takes the short way round, and the sum is not wrapped again: LerpAngle(350, 10, 0.5) is 350 +
  // 20 * 0.5 = 360, not 0.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ is flat at both ends, so motion eases in and out: t = 0.25 becomes
    // 0.15625. t has to be clamped beforehand, since the curve turns back outside [0, 1].
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
  }
};

struct Vector2 {
  float x = 0.f, y = 0.f;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.f, 0.f}; }
  static constexpr Vector2 one() { return {1.f, 1.f}; }
  static constexpr Vector2 up() { return {0.f, 1.f}; }
  static constexpr Vector2 down() { return {0.f, -1.f}; }
  static constexpr Vector2 left() { return {-1.f, 0.f}; }
  static constexpr Vector2 right() { return {1.f, 0.f}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // Dividing by a tiny length would magnify rounding noise into an arbitrary direction, so
    // lengths up to 1e-5 give zero. Callers must expect a zero vector as well as a unit one.
    return m > 1e-5f ? Vector2(x / m, y / m) : zero();
  }
  // Index 0 is x and any other value reaches y, so the caller keeps i within 0 and 1.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d(target.x - current.x, target.y - current.y);
    float m = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and the step below would divide 0 by 0.
    if (m <= maxDelta || m == 0.f) return target;
    return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Angle between two directions in degrees, 0..180.
  static float Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN;
    // the clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
  }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
// Equal within 1e-5 in distance, as game engines compare vectors.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

struct Vector3 {
  float x = 0.f, y = 0.f, z = 0.f;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected and lands on the z = 0
  // plane. The way back loses z and therefore has to be written out, as a cast or through xy().
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like engines
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 xy() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
  static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
  static constexpr Vector3 up() { return {0.f, 1.f, 0.f}; }
  static constexpr Vector3 down() { return {0.f, -1.f, 0.f}; }
  static constexpr Vector3 left() { return {-1.f, 0.f, 0.f}; }
  static constexpr Vector3 right() { return {1.f, 0.f, 0.f}; }
  static constexpr Vector3 forward() { return {0.f, 0.f, 1.f}; }
  static constexpr Vector3 back() { return {0.f, 0.f, -1.f}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
  }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. Cross(right, up) is (0, 0, 1),
  // which is forward.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.f) return target;
    return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta,
            current.z + d.z / m * maxDelta};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per component, so the result may equal neither input. Folding Min and Max over a set of
  // points gives the two corners of its bounding box.
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) has s = 4 and d = 6 / 4 = 1.5, giving (3, 0, 0). A near-zero onNormal has no direction
    // and yields zero.
    float s = Dot(onNormal, onNormal);
    if (s < 1e-15f) return zero();
    float d = Dot(v, onNormal) / s;
    return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
  }
  // Removes the part of v along the normal, leaving (0, 4, 0) from (3, 4, 0) with normal (2, 0,
  // 0). With a near-zero normal, v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.f;
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
  }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
inline Vector3& operator/=(Vector3& a, float s) { return a = a / s; }
// The limit is the square of 1e-5, which avoids a root. Such closeness is not transitive: a may
// equal b and b equal c while a differs from c, so it does not suit keys or hashing.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

struct Vector4 {
  float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w defaults to 0, which makes a direction: the translation column of a matrix then has no
  // effect. Pass 1 for a point.
  constexpr Vector4(Vector3 v, float w_ = 0.f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vector3 xyz() const { return {x, y, z}; }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};
// Compares exactly, unlike Vector2 and Vector3, so values that differ by rounding alone are
// unequal.
constexpr bool operator==(Vector4 a, Vector4 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

struct Vector2Int {
  int x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Vector2Int&) const = default;
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 pos, Vector2 size) : x(pos.x), y(pos.y), width(size.x), height(size.y) {}
  // The minimum and maximum are sorted so that a negative size still describes a valid area: x = 5
  // with width -3 spans 2 to 5.
  constexpr float xMin() const { return std::min(x, x + width); }
  constexpr float xMax() const { return std::max(x, x + width); }
  constexpr float yMin() const { return std::min(y, y + height); }
  constexpr float yMax() const { return std::max(y, y + height); }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.f, y + height / 2.f}; }
  constexpr bool Contains(Vector2 p) const {
    // The lower edges belong to the rectangle and the upper ones do not, so a point on the border
    // shared by two adjacent rectangles falls in just one of them. A rectangle of zero width or
    // height contains no point.
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons, so rectangles that merely touch along an edge do not overlap.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Starts as the identity because w is 1; four zeros would not be a rotation. Operations that treat
// it as a rotation expect unit length.
struct Quaternion {
  float x = 0.f, y = 0.f, z = 0.f, w = 1.f;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.f, 0.f, 0.f, 1.f}; }

  // Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward is `forward` and whose up is as close to `up` as can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Negating the vector part inverts a unit quaternion only. There is no division by the squared
  // length, so normalize first if the length may have drifted.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  // For unit quaternions this is the cosine of half the angle between the rotations. A negative
  // value means that the two lie in opposite hemispheres, although q and -q turn things alike.
  static float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle between two rotations in degrees.
  static float Angle(Quaternion a, Quaternion b);
  // Holds t to the two end rotations; SlerpUnclamped takes it as given and can turn beyond them.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion Normalize(Quaternion q);

  Quaternion normalized() const { return Normalize(*this); }
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
};

Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
// Same rotation (q and -q included).
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

// Channels are not limited to [0, 1], so brighter values survive arithmetic until conversion to
// Color32 clamps them. The default is opaque black, whereas clear() has alpha 0.
struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color blue() { return {0.f, 0.f, 1.f, 1.f}; }
  // Softer than pure (1, 1, 0): as a Color32 it is 255, 235, 4.
  static constexpr Color yellow() { return {1.f, 0.92156863f, 0.015686275f, 1.f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
  static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }

  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  constexpr bool operator==(const Color&) const = default;
};
// Scales alpha along with the colour channels, so halving the brightness this way also halves the
// opacity.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Channels outside [0, 1] are lost here, so do arithmetic on bright values in Color and convert
  // last.
  constexpr Color32(Color c)  // NOLINT: implicit like engines
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const {  // NOLINT
    // Dividing by 255 maps the full byte to exactly 1, and converting back through ToByte restores
    // the same byte.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  constexpr bool operator==(const Color32&) const = default;

 private:
  static constexpr std::uint8_t ToByte(float v) {
    float c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    // The cast truncates, so adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    // Clamping first keeps the sum below 256.
    return static_cast<std::uint8_t>(c * 255.f + 0.5f);
  }
};

// Column-vector convention: p' = M * p; m[row][col].
struct Matrix4x4 {
  // Starts as the identity, which is why identity() can return an empty initializer. Elements lie
  // row by row in memory, so an interface that expects column-major data, such as OpenGL by
  // default, needs the transpose.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Perspective projection (vertical field of view in degrees), OpenGL-style clip space.
  static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // General inverse; the identity when the matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  bool isIdentity() const;
  float determinant() const;

  Vector3 MultiplyPoint(Vector3 p) const;     // with perspective divide
  // Agrees with MultiplyPoint while the bottom row is 0, 0, 0, 1, as w then comes out as 1. A
  // projection matrix needs the dividing form.
  Vector3 MultiplyPoint3x4(Vector3 p) const;  // affine only
  Vector3 MultiplyVector(Vector3 v) const;    // no translation
  Vector4 operator*(Vector4 v) const;
  // Steps down the rows at a fixed column. Columns 0 to 2 show where the x, y and z axes are sent,
  // and column 3 holds the translation.
  Vector4 GetColumn(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
  Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
