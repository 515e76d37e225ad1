#pragma once
// Virtual cameras: poses and lenses that a CameraBrain on a real camera follows. The live one is
// the enabled virtual camera (on an active object) with the highest priority; among equals, the
// one enabled last.
//
// Each frame (late in the frame, after LateUpdate) a virtual camera with a Follow target moves to
// the target's position plus FollowOffset, and one with a LookAt target turns towards it; then
// every brain updates its camera.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

struct LensSettings {
  float FieldOfView = 60.f;
  float OrthographicSize = 5.f;
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.f;
};

// What a camera shows: its pose and lens.
struct CameraState {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

class VirtualCamera : public Cloneable<VirtualCamera, Behaviour> {
 public:
  VirtualCamera();
  VirtualCamera(const VirtualCamera& other);
  ~VirtualCamera() override;

  int Priority = 10;
  Handle<Transform> Follow;
  Handle<Transform> LookAt;
  Vector3 FollowOffset;
  LensSettings Lens;

  // The pose and lens from the transform (after following and aiming).
  CameraState State() const;
  // Moves to the Follow target and turns to the LookAt target when they are set.
  void UpdateCameraState();
  // Live in a brain: its active camera, or the one it blends from.
  bool IsLive() const;

  void OnEnable() override;

  // Enabled on an active object.
  bool IsEligible() const;
  std::uint64_t activationStamp() const { return activation_; }

  // The live virtual camera: highest priority, then the one enabled last. Null when none.
  static VirtualCamera* Live();
  static const std::vector<VirtualCamera*>& All();

 private:
  std::uint64_t activation_ = 0;
};

}  // namespace engine
