#include "ui/home/UIPayLoading.h"

#include "engine/core/Time.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/home/UILayout.h"

namespace game {

void UIPayLoading::Register() {
  engine::UIManager::Register<
      UIPayLoading>(kName, engine::UILayer::Common, [](engine::GameObject& root, UIPayLoading&) {
    // A backdrop that takes every press while the purchase waits.
    layout::AddImage("block", root.transform(), {}, {1080.f, 1920.f})->SetColor(layout::kDimColor);
  });
}

std::shared_ptr<engine::UIPanelData> UIPayLoading::CreateDefaultData() const {
  return std::make_shared<UIPayLoadingData>();
}

void UIPayLoading::OnOpen() { openTime = 0.f; }

void UIPayLoading::Update() {
  if (!isOpen()) return;
  // Real time: a paused game still gives up waiting.
  openTime += engine::Time::unscaledDeltaTime();
  if (openTime > autoCloseTime) {
    openTime = 0.f;
    CloseSelf();
  }
}

}  // namespace game
