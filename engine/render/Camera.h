#pragma once
// Camera: projects the world onto the screen (or its target texture). It looks along its
// transform's forward (+z), y up; screen points are pixels from the bottom left with z the
// distance in front of the camera along its forward axis.
//
//   Camera* cam = Camera::main();
//   Vector3 s = cam->WorldToScreenPoint(p);         // s.z: depth in world units
//   Vector3 w = cam->ScreenToWorldPoint({s.x, s.y, s.z});
//   Ray r = cam->ScreenPointToRay(Input::mousePosition());
//
// The pixel area is `rect` (normalised, clipped to 0..1) of the target texture when one is set,
// else of the Screen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Cloneable<Camera, Behaviour> {
 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view height in world units
  float fieldOfView = 60.f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  Rect rect{0.f, 0.f, 1.f, 1.f};  // viewport, normalised
  float depth = 0.f;              // drawing order: higher over lower
  int cullingMask = ~0;           // layers drawn
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};

  const RenderTexturePtr& targetTexture() const { return target_; }
  // Null renders to the screen again.
  void SetTargetTexture(RenderTexturePtr texture);

  // Width over height of the pixel area, unless set.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectOverride_ = 0.f; }

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToScreenPoint(Vector3 position) const;
  Vector3 ScreenToWorldPoint(Vector3 position) const;
  Vector3 WorldToViewportPoint(Vector3 position) const;
  Vector3 ViewportToWorldPoint(Vector3 position) const;
  Vector3 ScreenToViewportPoint(Vector3 position) const;
  Vector3 ViewportToScreenPoint(Vector3 position) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(Vector3 position) const;
  Ray ViewportPointToRay(Vector3 position) const;

  // For drawing: camera space looks down -z (OpenGL style), so projectionMatrix() *
  // worldToCameraMatrix() takes a world point to clip space.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // The enabled camera (on an active object) tagged "MainCamera", else the first enabled one;
  // null when there is none.
  static Camera* main();
  // Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

 private:
  // World point into camera space (x right, y up, z forward) and back.
  Vector3 ToCamera(Vector3 world) const;
  Vector3 FromCamera(Vector3 local) const;
  // Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
  Vector2 HalfExtents() const;

  RenderTexturePtr target_;
  float aspectOverride_ = 0.f;
};

}  // namespace engine
