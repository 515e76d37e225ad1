/*
 * Works out which canvases are roots and which canvas decides sorting, and fits root canvases to
 * the screen. The lookups climb the parent transforms and skip disabled canvases, so enabling or
 * reparenting a canvas can change their answers. Awake, enabling, a parent change and a new scale
 * factor lead to UpdateRootRect, which does nothing for a nested canvas.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Canvas* EnabledCanvasAbove(const Canvas* c) {
  for (const Transform* t = c->transform()->parent(); t; t = t->parent())
    for (Canvas* other : t->gameObject()->GetComponents<Canvas>())
      if (other->isActiveAndEnabled()) return other;
  return nullptr;
}
}  // namespace

Vector2 Canvas::ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Canvas* FindCanvas(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  Canvas* top = const_cast<Canvas*>(this);
  while (Canvas* up = EnabledCanvasAbove(top)) top = up;
  return top;
}

// A canvas of order 5 nested in a root of order 0 yields the root, so 0 counts; with
// overrideSorting it yields itself, so 5 counts.
Canvas* Canvas::sortingCanvas() const {
  Canvas* c = const_cast<Canvas*>(this);
  while (true) {
    Canvas* up = EnabledCanvasAbove(c);
    if (!up || c->overrideSorting) return c;
    c = up;
  }
}

void Canvas::Awake() {
  UISystem::Install();
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
  UpdateRootRect();
}

int Canvas::EffectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }

void Canvas::SetScaleFactor(float f) {
  // Written as !(f > 0) so that NaN is refused too; UpdateRootRect divides by this value.
  if (!(f > 0.f) || !std::isfinite(f)) return;
  if (f == scaleFactor_) return;
  scaleFactor_ = f;
  UpdateRootRect();
}

// At 1920 x 1080 with factor 2 the rect is 960 x 540 at scale 2, centred on (960, 540). A property
// is set only if it differs, so calling this on a fitted canvas changes nothing.
void Canvas::UpdateRootRect() {
  if (!gameObject() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vector2 screen = ScreenSize();
  float f = scaleFactor_;
  Vector2 size(screen.x / f, screen.y / f);
  if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
  if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->localScale() != Vector3(f, f, f)) rt->SetLocalScale({f, f, f});
  Vector3 centre(screen.x / 2.f, screen.y / 2.f, 0.f);
  if (rt->position() != centre) rt->SetPosition(centre);
  if (rt->rotation() != Quaternion::identity()) rt->SetRotation(Quaternion::identity());
}

void Canvas::ForceUpdateCanvases() {
  // Handles are gathered before the first Apply, so the hierarchy is not changed during the walk
  // and a scaler destroyed meanwhile is skipped.
  std::vector<Handle<CanvasScaler>> scalers;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
      root->ForEachInChildren<CanvasScaler>([&](CanvasScaler& s) {
        if (s.isActiveAndEnabled()) scalers.emplace_back(&s);
      });
  for (auto& s : scalers)
    if (s) s->Apply();
  UISystem::UpdateCanvases();
}

}  // namespace engine
