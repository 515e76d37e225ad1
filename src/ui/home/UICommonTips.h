#pragma once
// A confirmation dialog: a title, a text and a confirm action; closing it runs nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UICommonTipsData : public engine::UIPanelData {};

class UICommonTips : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UICommonTips";
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> panel_back;
  engine::Handle<engine::Button> btn_tips_close;
  engine::Handle<engine::Text> tipsTitle;
  engine::Handle<engine::Text> txt_tips;
  engine::Handle<engine::Button> btn_tips_ok;

  std::function<void()> affirmCallBack;

  // Sets the text and the confirm action, and the title unless it is "".
  void SetData(const std::string& tips, const std::string& title, std::function<void()> call);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
};

}  // namespace game
