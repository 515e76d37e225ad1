#pragma once
// The map page's link to the city model behind it: colours the areas by the player's progress
// (passed blue, current yellow, ahead grey), reports where the current area lies on screen
// ("OnChangeMainMapProgress" with the screen point as an engine::Vector3), and on a tap on the
// model switches the home camera to the world map view and opens UIWorldMap half a second later.
//
// Build places the widget on the page and binds it to the home half of the scene by path:
// GameScene::kCityMap holds "map" (the area models in area order, then one last child that is
// not an area) and "MainMapCollider" (the tap target with its Click3DObject); the materials are
// GameScene::AreaMaterial's and the screen point is projected with the home half's camera
// (GameScene::kHomeCamera), which shows the model whatever half is shown when the stage changes.
// Without the city map the widget binds nothing and colours nothing. The page calls onInit
// once when it fills its view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "foundation/Click3DObject.h"

namespace game {

class MainMapItem : public engine::UIItemBase {
 public:
  // The wait between the tap and the world map.
  static constexpr float kOpenDelay = 0.5f;

  static MainMapItem* Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos = {});

  // Scene references.
  engine::Handle<Click3DObject> MainMapCollider;
  engine::Handle<engine::Transform> map;
  engine::Handle<engine::Camera> viewCamera;  // projects the area's point; main camera when unset
  std::shared_ptr<engine::Material> BlueMaterial;
  std::shared_ptr<engine::Material> YellowMaterial;
  std::shared_ptr<engine::Material> GrayMaterial;

  // State.
  std::vector<engine::Handle<engine::Transform>> AreaGroups;
  std::int32_t areaNum = 0;  // the area last coloured

  // Listens for stage changes, takes the area models, attaches the tap and colours the areas.
  void onInit();
  // Colours the areas for the player's area and reports the current one's screen point; nothing
  // while the area is the one last coloured.
  void ChangeChapterRect();
  // The tap on the model.
  void OnClick();

 protected:
  void OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace game
