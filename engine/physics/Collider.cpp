/*
 * Tests rays against box, sphere and capsule shapes in the world and works out the box around each
 * shape. Colliders join a shared list on construction and leave it on destruction.
 * Collider::Raycast() makes the checks common to all shapes, then passes a ray of unit direction
 * to the shape's IntersectRay(), which fills in distance, point and normal. The shape is worked
 * out from the transform at each call, so no cached copy has to be kept up to date.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A function-local static, so the list exists as soon as the first collider asks for it, whatever
// the order of static initialisation.
std::vector<Collider*>& Registry() {
  static std::vector<Collider*> r;
  return r;
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Nearest t >= 0 where the ray enters the sphere; false when it misses or starts inside.
bool RaySphere(const Ray& ray, Vector3 c, float r, float& t) {
  Vector3 oc = ray.origin - c;
  // With a unit direction the quadratic's leading term is 1 and b is half its linear term. A ray
  // starting 5 in front of the centre of a sphere of radius 1 has b = -5, cc = 24 and h = 1, so t
  // = 5 - 1 = 4.
  float b = Vector3::Dot(oc, ray.direction);
  float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc < 0.f) return false;  // inside
  float h = b * b - cc;
  if (h < 0.f) return false;
  t = -b - std::sqrt(h);
  return t >= 0.f;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float l = Vector3::Dot(ab, ab);
  // The ends coincide, and dividing by l would blow up.
  if (l < 1e-12f) return a;
  float s = std::clamp(Vector3::Dot(p - a, ab) / l, 0.f, 1.f);
  return a + ab * s;
}
}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Starting tmin at 0 gives distance 0 for an origin inside, and makes a box behind the ray fail,
  // since its tmax is negative.
  float tmin = 0.f, tmax = Mathf::Infinity;
  Vector3 lo = min(), hi = max();
  for (int i = 0; i < 3; ++i) {
    float o = ray.origin[i], d = ray.direction[i];
    // Parallel to this pair of faces: the ray never crosses them, so the origin must already lie
    // between them.
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[i] || o > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  distance = tmin;
  return true;
}

// ---- Collider ----

Collider::Collider() { Registry().push_back(this); }
// A copy has its own address and needs its own entry, or queries would not find it.
Collider::Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger) {
  Registry().push_back(this);
}
Collider::~Collider() {
  auto& r = Registry();
  // Keeps the order of the others, which decides ties between equal distances in Physics.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Collider*>& Collider::All() { return Registry(); }

bool Collider::IsQueryable() const { return gameObject() && isActiveAndEnabled(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!IsQueryable() || std::isnan(maxDistance) || maxDistance < 0.f) return false;
  // Built anew because the ray's public direction may have been changed since construction; a unit
  // length makes t a world distance.
  Ray r(ray.origin, ray.direction);
  if (r.direction.sqrMagnitude() < 0.5f) return false;  // zero direction
  RaycastHit h;
  if (!IntersectRay(r, maxDistance, h) || h.distance > maxDistance) return false;
  h.collider = const_cast<Collider*>(this);
  hit = h;
  return true;
}

// ---- BoxCollider ----

Bounds BoxCollider::bounds() const {
  Matrix4x4 m = transform()->localToWorldMatrix();
  Vector3 half = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
  // Starts from the transformed centre, as a default box would draw the world origin in. The bits
  // of i pick the corner's signs: i = 5 gives +x, -y, +z.
  Bounds b(m.MultiplyPoint3x4(center), Vector3::zero());
  for (int i = 0; i < 8; ++i) {
    Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    b.Encapsulate(m.MultiplyPoint3x4(center + corner));
  }
  return b;
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Matrix4x4 toWorld = transform()->localToWorldMatrix();
  if (std::fabs(toWorld.determinant()) < 1e-12f) return false;  // flattened to nothing
  Matrix4x4 toLocal = toWorld.inverse();
  // Same parameter t along both rays: t is the world distance.
  Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  // Left unnormalised on purpose: in a box scaled by 2 it has length 0.5, and t still counts world
  // units.
  Vector3 d = toLocal.MultiplyVector(ray.direction);
  Vector3 half = Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)) * 0.5f;
  Vector3 lo = center - half, hi = center + half;
  // Unlike in Bounds::IntersectRay(), tmin starts at minus infinity, so an origin inside ends with
  // a negative tmin and is rejected below. The face with the largest t1 is the one the ray enters
  // through, and axis and sign remember it for the normal.
  float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
  int axis = -1;
  float sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    float s = -1.f;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0.f || tmin > maxDistance) return false;  // starts inside, or too far
  hit.distance = tmin;
  hit.point = ray.GetPoint(tmin);
  // Face normal through the inverse transpose: row `axis` of the world-to-local matrix.
  Vector3 n(toLocal.m[axis][0], toLocal.m[axis][1], toLocal.m[axis][2]);
  hit.normal = (n * sign).normalized();
  return true;
}

// ---- SphereCollider ----

Bounds SphereCollider::bounds() const {
  // The largest axis keeps the shape a sphere under uneven scale: radius 0.5 at scale (1, 3, 2)
  // gives 1.5.
  float r = std::fabs(radius) * MaxAbs(transform()->lossyScale());
  return Bounds(transform()->TransformPoint(center), Vector3(r, r, r) * 2.f);
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vector3 c = transform()->TransformPoint(center);
  float r = std::fabs(radius) * MaxAbs(transform()->lossyScale());
  float t;
  if (r <= 0.f || !RaySphere(ray, c, r, t) || t > maxDistance) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  return true;
}

// ---- CapsuleCollider ----

void CapsuleCollider::WorldShape(Vector3& a, Vector3& b, float& r) const {
  // Keeps the index into the scale valid for an out-of-range direction.
  int axis = std::clamp(direction, 0, 2);
  Vector3 s = transform()->lossyScale();
  float axisScale = std::fabs(s[axis]);
  float radiusScale = 0.f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) radiusScale = std::max(radiusScale, std::fabs(s[i]));
  r = std::fabs(radius) * radiusScale;
  // The height includes the caps, so the radius comes off each half: height 2 and radius 0.5 leave
  // 0.5. A capsule shorter than its two caps becomes a sphere.
  float half = std::max(0.f, std::fabs(height) * axisScale * 0.5f - r);
  Vector3 local;
  local[axis] = 1.f;
  Vector3 dir = transform()->TransformDirection(local).normalized();
  Vector3 c = transform()->TransformPoint(center);
  a = c - dir * half;
  b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r;
  WorldShape(a, b, r);
  Bounds box((a + b) * 0.5f, Vector3::zero());
  Vector3 rr(r, r, r);
  box.Encapsulate(a - rr);
  box.Encapsulate(a + rr);
  box.Encapsulate(b - rr);
  box.Encapsulate(b + rr);
  return box;
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vector3 a, b;
  float r;
  WorldShape(a, b, r);
  if (r <= 0.f) return false;
  // Needed before the cap tests: an origin in the middle part can lie outside both end spheres,
  // and one of them would then count as a hit.
  if ((ray.origin - ClosestOnSegment(a, b, ray.origin)).magnitude() < r) return false;  // inside
  // Every candidate lies on or in the capsule, so the nearest one is where the ray enters.
  float best = Mathf::Infinity;
  float t;
  if (RaySphere(ray, a, r, t)) best = std::min(best, t);
  if (RaySphere(ray, b, r, t)) best = std::min(best, t);
  Vector3 ba = b - a, oa = ray.origin - a;
  float baba = Vector3::Dot(ba, ba);
  if (baba > 1e-12f) {
    float bard = Vector3::Dot(ba, ray.direction), baoa = Vector3::Dot(ba, oa);
    // Side surface as an endless cylinder around a-b, with the equation multiplied by baba to
    // avoid normalising the axis. A k2 near zero means the ray runs along the axis, where only the
    // caps can be entered.
    float k2 = baba - bard * bard;
    float k1 = baba * Vector3::Dot(oa, ray.direction) - baoa * bard;
    float k0 = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
    float h = k1 * k1 - k2 * k0;
    if (k2 > 1e-12f && h >= 0.f) {
      t = (-k1 - std::sqrt(h)) / k2;
      // Position along the axis times its squared length, so 0 to baba lies between the ends;
      // beyond them the spheres decide.
      float y = baoa + t * bard;
      if (t >= 0.f && y >= 0.f && y <= baba) best = std::min(best, t);
    }
  }
  if (!std::isfinite(best) || best > maxDistance) return false;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = (hit.point - ClosestOnSegment(a, b, hit.point)).normalized();
  return true;
}

}  // namespace engine
