#pragma once
// A small flag of the current area's progress: a slider and its percentage, refreshed on every
// stage change. The page that holds it places it with Build.
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class ItemFlagOccupied : public engine::UIItemBase {
 public:
  static ItemFlagOccupied* Build(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 pos = {});

  engine::Handle<engine::Slider> SliderLevel;
  engine::Handle<engine::Text> TextProgress;

  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace game
