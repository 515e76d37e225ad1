#pragma once
// Draws the 3D scene into a Frame: every enabled camera on an active object, lowest depth first,
// into its target texture's pass or onto the screen's. Each camera shows the visible renderers
// on the layers of its culling mask, through its own transform, so the live virtual camera's
// pose, its blends and the shake (they move the camera) show as they are.
//
//   Frame frame;
//   ScenePainter scene;
//   scene.Paint(frame);        // the cameras' passes, then the UI painter adds the overlays
//   backend.Execute(frame);
//
// Models are drawn as shaded boxes and capsules (or spheres) with the shape, colour and label the
// asset catalogue gives their model, and the size of their renderer's bounds; a label follows
// the model on the screen. Particle systems show as short coloured bursts (or a flying ball, or
// a ring on the ground) for their effect's lifetime, in the effect's colour and radius.
// Everything of one camera is painted back to front (painter's order) with simple directional
// light; faces turned away are left out.
//
// Headless nothing calls it; a test may fill a Frame and read its commands.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/draw/DrawList.h"

namespace engine {

class Camera;
class GameObject;

class ScenePainter {
 public:
  // Direction the light travels in the world, and the share of light a face turned away from it
  // still gets.
  Vector3 lightDirection{-0.35f, -1.f, 0.45f};
  float ambient = 0.4f;
  // Height of a model label in pixels of a 1920-pixel-high screen (scaled with the pass).
  float labelSize = 26.f;

  // Fills the frame's passes from every camera in DrawOrder(). A camera that clears (solid
  // colour or sky) sets its pass's clear colour when it is the first on that target, else fills
  // its viewport.
  void Paint(Frame& frame) const;
  // One camera into its pass (no matter whether it is enabled).
  void PaintCamera(const Camera& camera, Frame& frame) const;

  // Enabled cameras on active objects by depth, equal depths in creation order.
  static std::vector<Camera*> DrawOrder();
};

}  // namespace engine
