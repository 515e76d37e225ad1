#pragma once
// The map page's left button column: the first-purchase, novice and daily packs, each shown
// while its function is unlocked and the offer stands. It sets itself up when first activated;
// the page that holds it places it with Build.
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

class UIMainLeftBtn : public engine::UIItemBase {
 public:
  static constexpr const char* kDailyPackPanel = "UIDailyPack";
  static constexpr const char* kFirstPackPanel = "UIFristRecharge";
  static constexpr int kNovicePack = 1001;  // the shop row of the novice pack
  static constexpr int kPackSection = 1;    // the shop section of the packs

  // Builds a column named `name` under `parent` at `pos`.
  static UIMainLeftBtn* Build(const std::string& name, engine::Transform* parent,
                              engine::Vector2 pos = {});

  // Controls.
  engine::Handle<engine::Button> BtnFirstPkg;
  engine::Handle<engine::GameObject> img_fristpkg;
  engine::Handle<engine::Button> BtnNovicePkg;
  engine::Handle<engine::Button> BtnDailyPkg;

  // Shows each button by its function's unlock and its offer.
  void RefreshButtons();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
