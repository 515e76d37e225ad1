#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Calls fn(group) for each group that counts for `go`, nearest first; fn returns false to stop.
// Raycast filtering also stops at a canvas that overrides sorting.
template <class Fn>
void ForEachGroup(const GameObject* go, bool stopAtSortingCanvas, Fn&& fn) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    bool stop = false;
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->isActiveAndEnabled()) continue;
      if (!fn(*cg)) return;
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) return;
    if (!stopAtSortingCanvas) continue;
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting)
      return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.f;
  ForEachGroup(go, false, [&](CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, false, [&](CanvasGroup& g) {
    if (!g.interactable) ok = false;
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, true, [&](CanvasGroup& g) {
    if (!g.blocksRaycasts) ok = false;
    return ok;
  });
  return ok;
}

}  // namespace engine
