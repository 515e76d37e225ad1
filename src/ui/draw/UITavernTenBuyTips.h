#pragma once
// The ten-draw prompt: shows the pool's ten-draw price and runs the draw when confirmed;
// closing it spends and draws nothing.
#include <functional>
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

struct EntityData_PoolCfg;

class UITavernTenBuyTipsData : public engine::UIPanelData {};

class UITavernTenBuyTips : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernTenBuyTips";
  static void Register();

  engine::Handle<engine::Button> panel_back;
  engine::Handle<engine::Button> btn_tips_close;
  engine::Handle<engine::Button> btn_tips_ok;
  engine::Handle<engine::Text> txt_tips;
  engine::Handle<engine::Text> txt_tips_Confirm;

  std::function<void()> affirmCallBack;

  void SetData(const EntityData_PoolCfg& cfg, std::function<void()> call);
  // Runs the callback when set, then closes.
  void OnAffirm();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
};

}  // namespace game
