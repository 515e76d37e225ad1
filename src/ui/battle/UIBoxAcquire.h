#pragma once
// The box flight on the map page: a soldier or hero box flies from the stage marker's reward to
// the chest slot, then the listener runs and the panel closes.
#include <functional>
#include <memory>

#include "config/ConfigEnums.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "ui/home/IBoxAcquire.h"

namespace game {

class UIBoxAcquireData : public engine::UIPanelData {};

class UIBoxAcquire : public engine::UIPanel, public IBoxAcquire {
 public:
  static constexpr const char* kName = IBoxAcquire::kName;
  static constexpr float kStartWait = 0.3f;
  static constexpr float kFlightTime = 0.8f;
  static constexpr float kEndWait = 0.4f;
  // Registers the panel (common layer) with its layout: the effects "EffectSoldierBox" and
  // "EffectHeroBox".
  static void Register();

  engine::Handle<engine::GameObject> EffectSoldierBox;
  engine::Handle<engine::GameObject> EffectHeroBox;

  // Points in the panel's local coordinates.
  void ShowBoxAnim(StageType type, engine::Vector2 startPos, engine::Vector2 targetPos,
                   std::function<void()> showAnimListener) override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
};

}  // namespace game
