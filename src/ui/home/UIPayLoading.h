#pragma once
// The pay-waiting panel: open while a real-money purchase waits for the store's answer; it
// closes itself after autoCloseTime seconds of real time when no answer closes it first.
#include <memory>

#include "engine/panels/UIPanel.h"

namespace game {

class UIPayLoadingData : public engine::UIPanelData {};

class UIPayLoading : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIPayLoading";
  // Registers the panel (common layer) with its layout.
  static void Register();

  float autoCloseTime = 30.f;
  float openTime = 0.f;

  void Update() override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnOpen() override;
};

}  // namespace game
