#pragma once
// The settings pop-up: five on/off switches (music, sound, effects, notifications, vibration)
// with their state texts, the version, the feedback mail, the chat and social links, and the
// way to the language choice.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class UISettingData : public engine::UIPanelData {};

class UISetting : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UISetting";
  static void Register();

  engine::Handle<engine::Button> Mask;
  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::Toggle> BtnMusic;
  engine::Handle<engine::Toggle> BtnSfx;
  engine::Handle<engine::Toggle> BtnFx;
  engine::Handle<engine::Toggle> BtnNotification;
  engine::Handle<engine::Toggle> BtnVibration;
  engine::Handle<engine::Text> TextMusic;
  engine::Handle<engine::Text> TextSfx;
  engine::Handle<engine::Text> TextFx;
  engine::Handle<engine::Text> TextNotification;
  engine::Handle<engine::Text> TextVibrate;
  engine::Handle<engine::Button> BtnFeedback;
  engine::Handle<engine::Button> BtnLanguage;
  engine::Handle<engine::Button> BtnDiscard;
  engine::Handle<engine::Button> BtnFacebook;
  engine::Handle<engine::Text> TextVersion;

  // Each state text by its stored value, in the current language.
  void OnLanguageChange();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnDestroy() override;
};

}  // namespace game
