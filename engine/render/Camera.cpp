/*
 * Converts points and rays between world, camera, viewport and screen space, and keeps a list of
 * the existing cameras for lookup. World points go through ToCamera, are divided by HalfExtents
 * into a -1..1 range and then shifted to 0..1; pixelRect maps that to pixels, and the reverse path
 * undoes each step. Each constructor adds the camera to the list and the destructor removes it, so
 * main and allCameras need only filter out those that are not live.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Non-owning pointers in creation order, which decides between equal candidates in main.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> r;
  return r;
}
// A camera without a game object is skipped before its enabled state is asked for.
bool Live(const Camera* c) { return c->gameObject() && c->isActiveAndEnabled(); }
}  // namespace

Camera::Camera() { Registry().push_back(this); }

// Fields are copied by hand, so a new one must be added here or clones will start with its
// default. The clone must also register itself, and it renders to the same target texture.
Camera::Camera(const Camera& other)
    : Cloneable<Camera, Behaviour>(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      rect(other.rect),
      depth(other.depth),
      cullingMask(other.cullingMask),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      target_(other.target_),
      aspectOverride_(other.aspectOverride_) {
  Registry().push_back(this);
}

Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    if (!Live(c)) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Only remembered, since a tagged camera may still follow in the list.
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (Live(c)) out.push_back(c);
  return out;
}

void Camera::SetTargetTexture(RenderTexturePtr texture) {
  target_ = std::move(texture);
  if (target_) target_->Create();
}

Rect Camera::pixelRect() const {
  float w = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
  float h = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
  // The edges are clamped, not the size: x 0.5 with width 1 on a 1000 pixel target runs from 0.5
  // to 1, giving 500 pixels.
  float x0 = Mathf::Clamp01(rect.xMin()), x1 = Mathf::Clamp01(rect.xMax());
  float y0 = Mathf::Clamp01(rect.yMin()), y1 = Mathf::Clamp01(rect.yMax());
  return Rect(x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  if (aspectOverride_ > 0.f) return aspectOverride_;
  Rect r = pixelRect();
  // An empty area counts as square, which avoids a division by zero.
  return r.height > 0.f && r.width > 0.f ? r.width / r.height : 1.f;
}

void Camera::SetAspect(float a) {
  // Zero is refused because it marks "no override" in aspectOverride_; the negated test also
  // catches NaN.
  if (!(a > 0.f) || !std::isfinite(a)) {
    Log::Error("Camera::SetAspect: aspect must be positive");
    return;
  }
  aspectOverride_ = a;
}

// Uses only position and rotation, so the transform's scale does not affect the view.
Vector3 Camera::ToCamera(Vector3 world) const {
  const Transform* t = transform();
  return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::FromCamera(Vector3 local) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Vector2 Camera::HalfExtents() const {
  float halfH = orthographic
                    ? orthographicSize
                    : std::tan(Mathf::Clamp(fieldOfView, 1e-3f, 179.f) * 0.5f * Mathf::Deg2Rad);
  return {halfH * aspect(), halfH};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  Vector3 v = WorldToViewportPoint(position);
  return ViewportToScreenPoint(v);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  Vector3 c = ToCamera(position);
  Vector2 half = HalfExtents();
  float sx = half.x, sy = half.y;
  if (!orthographic) {
    // Keeps the depth off zero, with its sign, for the division below. Points behind the camera
    // come out mirrored, and their negative z tells them apart.
    float z = std::fabs(c.z) < 1e-7f ? (c.z < 0.f ? -1e-7f : 1e-7f) : c.z;
    sx *= z;
    sy *= z;
  }
  float nx = sx != 0.f ? c.x / sx : 0.f;
  float ny = sy != 0.f ? c.y / sy : 0.f;
  // Moves -1..1 to 0..1: a point halfway from the centre to the top edge has ny 0.5 and becomes
  // 0.75.
  return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  Vector2 half = HalfExtents();
  float nx = position.x * 2.f - 1.f, ny = position.y * 2.f - 1.f;
  float z = position.z;
  // In perspective the offset grows with z, so at z = 0 every viewport point lands on the camera's
  // own position.
  Vector3 c = orthographic ? Vector3(nx * half.x, ny * half.y, z)
                           : Vector3(nx * half.x * z, ny * half.y * z, z);
  return FromCamera(c);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  Rect r = pixelRect();
  // An empty pixel area gives 0 instead of dividing by zero.
  return {r.width > 0.f ? (position.x - r.x) / r.width : 0.f,
          r.height > 0.f ? (position.y - r.y) / r.height : 0.f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  Rect r = pixelRect();
  return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The inverse leaves z pointing forward; the scale, applied last, negates it, so a point 5 units
  // ahead gets z = -5.
  return Matrix4x4::Scale({1.f, 1.f, -1.f}) * cameraToWorldMatrix().inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    Vector2 half = HalfExtents();
    return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  // The same clamp as in HalfExtents, so drawing and point conversion agree.
  return Matrix4x4::Perspective(Mathf::Clamp(fieldOfView, 1e-3f, 179.f), aspect(), nearClipPlane,
                                farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
  Vector2 half = HalfExtents();
  float nx = position.x * 2.f - 1.f, ny = position.y * 2.f - 1.f;
  const Transform* t = transform();
  if (orthographic) {
    // Orthographic rays are parallel: the viewport point moves the origin, not the direction.
    Vector3 origin = FromCamera(Vector3(nx * half.x, ny * half.y, nearClipPlane));
    return Ray(origin, t->forward());
  }
  // With z at 1, multiplying by the near distance puts the origin exactly on the near plane, and
  // the same vector, rotated, is the direction.
  Vector3 local(nx * half.x, ny * half.y, 1.f);
  Vector3 origin = FromCamera(local * nearClipPlane);
  return Ray(origin, t->rotation() * local);
}

}  // namespace engine
