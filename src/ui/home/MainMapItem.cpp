/*
 * Colours the city map's areas by the player's progress and opens the world map on a click. Build
 * looks up the scene objects and materials, and onInit then subscribes, collects the areas and
 * paints them for the first time. Later level changes repaint through ChangeChapterRect, which
 * also sends out where the current area lies on the screen.
 */
#include "ui/home/MainMapItem.h"

#include "battle/field/GameScene.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/LogTap.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIWorldMap.h"

namespace game {

MainMapItem* MainMapItem::Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, {});
  auto* item = root->gameObject()->AddComponent<MainMapItem>();
  if (engine::GameObject* city = engine::GameObject::Find(GameScene::kCityMap, true)) {
    if (engine::Transform* m = city->transform()->Find("map")) item->map = m;
    if (engine::Transform* c = city->transform()->Find("MainMapCollider"))
      item->MainMapCollider = c->gameObject()->GetComponent<Click3DObject>();
  } else {
    WriteLog(LogKind::Warning, "MainMapItem: no city map in the scene");
  }
  if (engine::GameObject* cam = engine::GameObject::Find(GameScene::kHomeCamera, true))
    item->viewCamera = cam->GetComponent<engine::Camera>();
  item->BlueMaterial = GameScene::AreaMaterial(GameScene::AreaShade::Passed);
  item->YellowMaterial = GameScene::AreaMaterial(GameScene::AreaShade::Current);
  item->GrayMaterial = GameScene::AreaMaterial(GameScene::AreaShade::Ahead);
  return item;
}

void MainMapItem::onInit() {
  EventListenerManager::Instance().AddEventListener(ListenerType::OnChangeLevel, this,
                                                    [this] { ChangeChapterRect(); });
  listening_ = true;
  AreaGroups.clear();
  if (map) {
    const int n = map->childCount();
    // The last child of the map is left out: five children give four areas.
    for (int i = 0; i + 1 < n; ++i) AreaGroups.emplace_back(map->GetChild(i));
  }
  if (MainMapCollider) {
    engine::Handle<MainMapItem> self(this);
    MainMapCollider->AddListener(
        [self] {
          if (self) self->OnClick();
        },
        MainMapCollider->gameObject()->name());
  }
  // Runs after AreaGroups is filled, because ChangeChapterRect stores the area number even when
  // there are no areas, and a later call with the same number would return early.
  ChangeChapterRect();
}

void MainMapItem::ChangeChapterRect() {
  const std::int32_t a = GameDataMgr::Instance().PlayerData().Area();
  if (a == areaNum) return;
  areaNum = a;
  const int n = static_cast<int>(AreaGroups.size());
  if (n == 0) return;  // no area models: nothing to colour
  // Wraps the area number, counted from 1, into 0 to n - 1. With n = 5, area 7 gives 1; area 0
  // gives -1 from the first remainder, and adding n turns it into 4.
  const int c = ((a - 1) % n + n) % n;
  for (int i = 0; i < n; ++i) {
    engine::Transform* area = AreaGroups[static_cast<size_t>(i)].Get();
    if (!area) continue;
    auto* r = area->gameObject()->GetComponent<engine::Renderer>();
    // With c = 1 of five areas, the first is blue, the second yellow and the other three gray.
    if (r) r->SetSharedMaterial(i < c ? BlueMaterial : i == c ? YellowMaterial : GrayMaterial);
    // Only the current area goes on to send its position.
    if (i != c) continue;
    engine::Camera* cam = viewCamera ? viewCamera.Get() : engine::Camera::main();
    if (!cam) continue;
    // The point holds for the camera's position at this moment and is not sent again until the
    // area number changes.
    const engine::Vector3 point = cam->WorldToScreenPoint(area->position());
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainMapProgress,
                                             EventArgs::Of(point));
  }
}

void MainMapItem::OnClick() {
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeCurrentVcam,
                                           EventArgs::Of(std::int32_t{1}));
  WriteLog(LogKind::Info, "开始执行");
  // The camera switch is triggered first and the panel follows after the delay. The callback
  // captures nothing, so it does not depend on this item's members.
  layout::RunAfter(gameObject(), kOpenDelay, [] {
    WriteLog(LogKind::Info, "执行结束");
    engine::UIManager::OpenByName(UIWorldMap::kName, engine::UILayer::Common);
  });
}

// The level listener captures a bare this, so it must be removed before the item goes; listening_
// limits that to items whose onInit has run.
void MainMapItem::OnDestroy() {
  if (MainMapCollider) MainMapCollider->RemoveAllListener();
  if (listening_) EventListenerManager::Instance().RemoveEventListener(this);
  listening_ = false;
}

}  // namespace game
