#pragma once
// Tap detector for a named 3D object: on a press that no UI element lies under, a ray from the
// main camera through the pointer that hits a collider whose object is named `name` runs the
// callback.
#include <functional>
#include <string>

#include "engine/script/MonoBehaviour.h"

namespace game {

class Click3DObject : public engine::Cloneable<Click3DObject, engine::MonoBehaviour> {
 public:
  std::function<void()> clickAction;
  std::string name;

  void AddListener(std::function<void()> action, std::string objectName) {
    clickAction = std::move(action);
    name = std::move(objectName);
  }
  void RemoveAllListener() {
    clickAction = nullptr;
    name.clear();
  }

  void Update() override;
};

}  // namespace game
