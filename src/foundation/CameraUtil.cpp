/*
 * Answers camera questions for UI and world code by looking up the main camera afresh on every
 * call. Each method tolerates a missing camera: the conversions return a zero vector and the pose
 * store keeps its old values.
 */
#include "foundation/CameraUtil.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/RectTransformExtensions.h"

namespace game {

engine::Vector3 CameraUtil::WorldToScreenPoint(const engine::Transform* uiElement,
                                               engine::Vector3 worldPosition) {
  engine::Camera* cam = engine::Camera::main();
  auto* rt = dynamic_cast<const engine::RectTransform*>(uiElement);
  const int w = engine::Screen::width(), h = engine::Screen::height();
  // The screen size must be positive because the offset is scaled from screen pixels to the rect.
  if (!cam || !rt || w <= 0 || h <= 0) return {};
  engine::Vector3 s = cam->WorldToScreenPoint(worldPosition);
  engine::Vector2 p = RectTransformExtensions::ScreenOffsetInRect({s.x, s.y}, w, h, rt->rect());
  return {p.x, p.y, 0.f};
}

engine::Vector3 CameraUtil::ToCamDir(engine::Vector3 p) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  engine::Vector3 c = cam->transform()->position();
  engine::Vector3 d{c.x - p.x, c.y - p.y, c.z - p.z};
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Written as a negated test so that a NaN length also returns zero; it equally stops a division
  // by almost nothing when the point sits at the camera.
  if (!(len > 1e-5f)) return {};
  // Camera at (0, 0, 10) and point at (0, 0, 4) give d = (0, 0, 6), length 6 and the result (0, 0,
  // 1).
  return {d.x / len, d.y / len, d.z / len};
}

void CameraUtil::InisitalCameraPos() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  initialPos = cam->transform()->position();
  initialRotation = cam->transform()->localEulerAngles();
}

}  // namespace game
