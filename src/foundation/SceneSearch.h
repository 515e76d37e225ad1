#pragma once
// Finding scene components by type across every loaded scene.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

// The first component of type T on an active object, searching every loaded scene's roots in
// order, depth-first. Null when there is none. Objects whose Destroy is pending are skipped.
template <class T>
T* FindFirstActiveComponent() {
  const int count = engine::SceneManager::sceneCount();
  for (int i = 0; i < count; ++i) {
    engine::Scene scene = engine::SceneManager::GetSceneAt(i);
    if (!scene.IsValid()) continue;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
      if (!root || !root->activeInHierarchy()) continue;
      T* found = nullptr;
      root->ForEachInChildren<T>([&found](T& c) {
        if (!found && !c.IsPendingDestroy()) found = &c;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

}  // namespace game
