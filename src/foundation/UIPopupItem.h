#pragma once
// One floating hit-point number: shown at a unit's spot with one decimal, in AddColor for a
// heal and SubColor otherwise, and given back to its manager's pool 500 ms (real time) later.
// After all updates of each frame it places itself again, so it stays on the unit's spot while
// the camera moves.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/Text.h"

namespace game {

class UIPopupManager;

class UIPopupItem : public engine::Cloneable<UIPopupItem, engine::MonoBehaviour> {
 public:
  engine::Handle<engine::Text> Text;
  engine::Color AddColor{0.2f, 1.f, 0.2f, 1.f};
  engine::Color SubColor{1.f, 0.2f, 0.2f, 1.f};

  // The change with one decimal, halves away from zero ("12.3", "-5.0").
  static std::string FormatValue(float value);

  void SetData(UIPopupManager* parent, engine::Vector3 worldPos, float value);
  void Awake() override;
  void LateUpdate() override { Place(); }

 private:
  void Place();
  engine::Task RecycleLater();

  UIPopupManager* Parent() const;

  engine::Handle<engine::Object> _parent;  // the UIPopupManager
  engine::Vector3 _worldPos;
};

}  // namespace game
