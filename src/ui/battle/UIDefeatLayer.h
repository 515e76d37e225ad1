#pragma once
// The defeat screen: the kill cash, tripled after a rewarded advert; leaving returns home.
#include <cstdint>
#include <memory>

#include "battle/field/FieldServices.h"
#include "ui/battle/UIResultLayer.h"

namespace game {

class UIDefeatLayer : public UIResultLayer {
 public:
  static constexpr const char* kName = "UIDefeatLayer";
  // Registers the panel (common layer) with its layout.
  static void Register();

  void InitializeView();
  // Leaves the screen with the kill cash.
  void ClaimReward();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void Grant(std::int32_t multiplay) override;
};

}  // namespace game
