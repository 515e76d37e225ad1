/*
 * Shows the enemy convoys as a picture rendered by the board's enemy camera. OnInit asks the board
 * for a texture of the UI's reference size, which also starts the camera; OnClose undoes both. A
 * click on the background closes the panel.
 */
#include "battle/field/UIPreviewEnemyLayer.h"

#include <cmath>

#include "battle/field/TeamController.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The UI root's reference resolution; the screen's size when the root has no scaler.
engine::Vector2 ReferenceResolution() {
  if (auto* scaler = engine::UIManager::Root()->GetComponent<engine::CanvasScaler>())
    return scaler->referenceResolution;
  return {static_cast<float>(engine::Screen::width()),
          static_cast<float>(engine::Screen::height())};
}

}  // namespace

void UIPreviewEnemyLayer::Register() {
  engine::UIManager::Register<UIPreviewEnemyLayer>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIPreviewEnemyLayer& panel) {
        engine::GameObject* bg = engine::GameObject::Create("bg", root.transform());
        auto* whole = bg->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no size delta stretch the background over the whole
        // root, whatever its size.
        whole->SetAnchorMin({0.f, 0.f});
        whole->SetAnchorMax({1.f, 1.f});
        whole->SetSizeDelta({0.f, 0.f});
        bg->AddComponent<engine::Image>();
        panel.bg = bg->AddComponent<engine::Button>();
        engine::GameObject* img = engine::GameObject::Create("rawImg", bg->transform());
        img->AddComponent<engine::RectTransform>();
        panel.rawImg = img->AddComponent<engine::RawImage>();
      });
}

std::shared_ptr<engine::UIPanelData> UIPreviewEnemyLayer::CreateDefaultData() const {
  return std::make_shared<UIPreviewEnemyLayerData>();
}

void UIPreviewEnemyLayer::OnInit(engine::UIPanelData*) {
  const engine::Vector2 size = ReferenceResolution();
  TeamController* board = TeamController::Peek();
  // Without a board there is no picture, but the click handler below is still set, so the panel
  // can be closed. Sizes are rounded, not cut: 1079.6 becomes 1080.
  if (rawImg && board) {
    rawImg->SetTexture(board->GetEnemyRenderTexture(static_cast<int>(std::lround(size.x)),
                                                    static_cast<int>(std::lround(size.y))));
    rawImg->SetNativeSize();
  }
  UIHelp::OnBtnClick(bg.Get(), [this] { CloseSelf(); });
}

void UIPreviewEnemyLayer::OnClose() {
  // The enemy camera stops and its picture is given back with the preview.
  if (rawImg) rawImg->SetTexture(engine::RenderTexturePtr{});
  TeamController* board = TeamController::Peek();
  if (!board) return;
  if (engine::Camera* cam = board->enemyCamera.Get()) cam->gameObject()->SetActive(false);
  board->ReleaseEnemyRenderTexture();
}

}  // namespace game
