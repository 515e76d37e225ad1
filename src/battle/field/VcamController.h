#pragma once
// The home view's camera switch: "OnChangeCurrentVcam" with a camera index shows that child
// camera and hides the others (a negative index hides them all); an index at or above the
// number of children changes nothing.
#include "engine/script/MonoBehaviour.h"

namespace game {

class VcamController : public engine::Cloneable<VcamController, engine::MonoBehaviour> {
 public:
  void ChangeCurrentVcam(int index);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace game
