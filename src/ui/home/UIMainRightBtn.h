#pragma once
// The map page's right button column: the tavern button with its red dot for chests ready to
// open, and the pair of buttons that fold and unfold the column. It sets itself up when first
// activated; the page that holds it places it with Build.
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIMainRightBtn : public engine::UIItemBase {
 public:
  static constexpr const char* kTavernPanel = "UITavernLayer";
  // The tavern's tutorial step on the one-draw button of its capo slot, past this stage.
  static constexpr int kTavernGuide = 8;
  static constexpr int kTavernGuideAfterStage = 20;

  // Builds a column named `name` under `parent` at `pos`.
  static UIMainRightBtn* Build(const std::string& name, engine::Transform* parent,
                               engine::Vector2 pos = {});

  // Controls.
  engine::Handle<engine::Transform> LayoutBg;
  engine::Handle<engine::GameObject> LayoutExtend;
  engine::Handle<engine::Button> BtnTavern;
  engine::Handle<engine::GameObject> img_taverntips;
  engine::Handle<engine::Button> BtnUp;
  engine::Handle<engine::Button> BtnDown;

  // Folding animation.
  float extendAniTime = 0.3f;
  float startPosY = -810.f;
  float endPosY = -206.f;
  float scaleY = 0.35f;

  void ExtendAnimate();
  void ShrinkAnimate();
  void ShowTavern();
  void RefreshUnlock();
  void RefreshRedTips();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StopFolding();
};

}  // namespace game
