#pragma once
// Scenes and object lifetime.
//
// A Scene is a named set of root objects. New objects go into the active scene. Objects marked
// DontDestroyOnLoad live in their own scene "DontDestroyOnLoad" and survive LoadScene.
// SceneManager::RegisterScene gives a scene a builder that makes its objects when it is loaded.
//
// Destroy(obj, delay) marks the object (and its children) pending at once and destroys it at
// the end of the frame in which the delay (scaled time) has run out; from the frame in which it
// is due the object's behaviours get no OnEnable, Start, Update or LateUpdate. Destruction runs
// OnDisable, then OnDestroy, each once, for the object and then its descendants, and then
// frees them: handles test false from then on. DestroyImmediate does the same at once (tools,
// tests, loaders; never inside the object's own callbacks).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene() = default;
  bool IsValid() const;
  bool isLoaded() const { return IsValid(); }
  const std::string& name() const;
  int handle() const { return handle_; }
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  bool operator==(const Scene& o) const { return handle_ == o.handle_; }
  explicit Scene(int handle) : handle_(handle) {}

 private:
  int handle_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene)>;

  static Scene GetActiveScene();
  // False for an invalid or unloaded scene.
  static bool SetActiveScene(Scene scene);
  // A new empty loaded scene (not made active); an existing scene of that name is returned.
  static Scene CreateScene(const std::string& name);
  // Invalid Scene when none of that name is loaded (case-sensitive).
  static Scene GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene GetSceneAt(int index);

  // Builder run when `name` is loaded. Replaces an earlier one.
  static void RegisterScene(const std::string& name, Builder builder);
  // Single load: every loaded scene except DontDestroyOnLoad is unloaded, then `name` is made,
  // built and made active. Inside a frame it happens at the end of the frame; outside at once.
  // An unregistered name gives an empty scene of that name. False for an empty name.
  static bool LoadScene(const std::string& name);
  // Adds the scene next to the loaded ones (same timing); it does not become active.
  static bool LoadSceneAdditive(const std::string& name);
  // Destroys the scene's objects and unloads it; the active scene falls back to another loaded
  // one. False when unknown or for DontDestroyOnLoad.
  static bool UnloadScene(const std::string& name);
  // Moves a root object to another scene; false when not a root or the scene is invalid.
  static bool MoveGameObjectToScene(GameObject* go, Scene scene);
};

// The first / every component of type T in the loaded scenes (active scene first, roots in
// order, depth-first); inactive objects only when asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  std::vector<Scene> order{SceneManager::GetActiveScene()};
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    if (!(SceneManager::GetSceneAt(i) == order[0])) order.push_back(SceneManager::GetSceneAt(i));
  for (const Scene& s : order)
    for (GameObject* root : s.GetRootGameObjects())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

// Null is ignored. Destroying a Transform is refused (destroy its GameObject). A second
// Destroy of a pending object only brings its time forward.
void Destroy(Object* obj, float delaySeconds = 0.f);
void DestroyImmediate(Object* obj);
// The object's root is kept across LoadScene.
void DontDestroyOnLoad(Object* obj);

}  // namespace engine
