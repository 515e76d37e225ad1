#pragma once
// The number plate of a locked truck: shows the truck number + 1; a press on its collider that
// is not over the UI shows the toast with the stage at which the truck unlocks.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class LockPlane : public engine::Cloneable<LockPlane, engine::MonoBehaviour> {
 public:
  static constexpr const char* kUnlockToast = "该车位在{0}关解锁";

  engine::Handle<engine::GameObject> textMesh;  // the plate's 3D text
  int team = 0;

  // Keeps the truck number and writes teamid + 1 on the plate.
  void SetTexts(int teamid);
  // The plate's text (teamid + 1), as written by SetTexts.
  const std::string& Text() const { return text_; }

  void OnMouseDown();

 private:
  std::string text_;
};

}  // namespace game
