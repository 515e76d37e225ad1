#pragma once
// The camera rig's controller on a real camera: it shows the live virtual camera, blending from
// what the camera showed to a newly live one over DefaultBlend (ease in and out, scaled time
// unless IgnoreTimeScale). The first virtual camera it sees, and every switch with a blend time
// of 0 or the Cut style, is taken at once. Without any live virtual camera the camera stays where
// it is.
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Camera;

struct CameraBlendDefinition {
  enum class Style { Cut, EaseInOut, Linear };
  Style style = Style::EaseInOut;
  float time = 2.f;  // seconds
  float BlendTime() const { return style == Style::Cut ? 0.f : time; }
};

class CameraBrain : public Cloneable<CameraBrain, Behaviour> {
 public:
  CameraBrain();
  CameraBrain(const CameraBrain& other);
  ~CameraBrain() override;

  CameraBlendDefinition DefaultBlend;
  bool IgnoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // The camera blended from (null when not blending or gone).
  VirtualCamera* BlendFrom() const { return blending_ ? from_.Get() : nullptr; }
  // 0..1 of the running blend (eased), 1 when not blending.
  float BlendWeight() const;
  float BlendDuration() const { return blending_ ? duration_ : 0.f; }
  float BlendElapsed() const { return blending_ ? elapsed_ : 0.f; }
  const CameraState& CurrentState() const { return output_; }
  Camera* OutputCamera() const;

  // Takes the live virtual camera and moves the camera by deltaTime now, as a frame would.
  void ManualUpdate(float deltaTime);

  static const std::vector<CameraBrain*>& All();

 private:
  void Apply(const CameraState& s);

  Handle<VirtualCamera> active_;
  Handle<VirtualCamera> from_;
  bool started_ = false;
  bool blending_ = false;
  float elapsed_ = 0.f;
  float duration_ = 0.f;
  CameraState blendStart_;
  CameraState output_;
};

}  // namespace engine
