/*
 * Finds the active root canvases in the loaded scenes, then works on them in two passes, first
 * fitting their rects and then rebuilding their layouts. Install hooks this pass into LateUpdate
 * once, however often it is called. The UI helpers assemble canvases and elements whose transforms
 * the same pass later picks up.
 */
#include "engine/ui/UISystem.h"

#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
bool installed = false;
}

void UISystem::Install() {
  if (installed) return;
  installed = true;
  PlayerLoop::AddSystemHook(
      Phase::LateUpdate, [](float) { UpdateCanvases(); }, 1000);
}

void UISystem::UpdateCanvases() {
  // Handles are tested again before each use, so a canvas destroyed by earlier work in the pass is
  // skipped.
  std::vector<Handle<Canvas>> roots;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
      root->ForEachInChildren<Canvas>([&](Canvas& c) {
        if (c.isActiveAndEnabled() && c.isRootCanvas()) roots.emplace_back(&c);
      });
  for (auto& c : roots)
    if (c) c->UpdateRootRect();
  // This waits until the root rects are fitted, as layout is worked out inside them.
  for (auto& c : roots)
    if (c && c->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
}

namespace UI {

Canvas* CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(5);
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<CanvasScaler>();
  go->AddComponent<GraphicRaycaster>();
  // Fits the new canvas at once instead of leaving it unfitted until the next LateUpdate.
  canvas->UpdateRootRect();
  return canvas;
}

RectTransform* CreateElement(const std::string& name, Transform* parent, Vector2 anchoredPosition,
                             Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(5);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchoredPosition);
  return rt;
}

Vector2 ScreenCenter(const RectTransform* rect) {
  if (!rect) return {};
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal, so their midpoint is the centre: (100, 200) and (300, 260) give
  // (200, 230).
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace UI

}  // namespace engine
