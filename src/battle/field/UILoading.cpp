/*
 * Builds the start-up progress panel and reports its opening and closing as analytics events. The
 * code here only resets the bar; the two public handles are there for other code to move it and
 * set the text.
 */
#include "battle/field/UILoading.h"

#include "data/ISdkFacade.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void UILoading::Register() {
  engine::UIManager::Register<UILoading>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UILoading& panel) {
        engine::GameObject* bar = engine::GameObject::Create("Progress", root.transform());
        bar->AddComponent<engine::RectTransform>()->SetSizeDelta({800.f, 40.f});
        panel.Progress = engine::Handle<engine::Slider>(bar->AddComponent<engine::Slider>());
        engine::GameObject* text = engine::GameObject::Create("ProgressText", root.transform());
        text->AddComponent<engine::RectTransform>()->SetSizeDelta({800.f, 60.f});
        panel.ProgressText = engine::Handle<engine::Text>(text->AddComponent<engine::Text>());
      });
}

std::shared_ptr<engine::UIPanelData> UILoading::CreateDefaultData() const {
  return std::make_shared<UILoadingData>();
}

void UILoading::OnInit(engine::UIPanelData*) {
  // Empties the bar without raising its value-changed callback, so listeners do not take the reset
  // for progress.
  if (Progress) Progress->SetValueWithoutNotify(0.f);
}

namespace {
void LogEvent(const std::string& name) {
  // The facade may be absent. The event is then dropped and the panel works as usual.
  if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent(name, {});
}
}  // namespace

void UILoading::OnOpen() { LogEvent("enterLoginPage"); }

void UILoading::OnClose() { LogEvent("LoginSuccess"); }

}  // namespace game
