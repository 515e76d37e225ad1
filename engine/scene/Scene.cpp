/*
 * Gives outside code access to scenes and object lifetime, while the World holds the data. A Scene
 * is just an integer handle that is looked up again on each query, so one whose scene is gone
 * gives an empty name, no roots and IsValid() false. SceneManager and the destroy functions mostly
 * forward to the World; moving a root between scenes is done here, and DontDestroyOnLoad builds on
 * it.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Lets name() return a reference even when there is no scene to take it from.
const std::string kNoName;
detail::World& W() { return detail::World::Get(); }
}  // namespace

bool Scene::IsValid() const { return handle_ != 0 && W().FindScene(handle_) != nullptr; }

const std::string& Scene::name() const {
  auto* s = W().FindScene(handle_);
  return s ? s->name : kNoName;
}

int Scene::rootCount() const {
  auto* s = W().FindScene(handle_);
  return s ? static_cast<int>(s->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (auto* s = W().FindScene(handle_))
    for (Transform* t : s->roots) out.push_back(t->gameObject());
  return out;
}

Scene SceneManager::GetActiveScene() { return Scene(W().ActiveScene().handle); }

bool SceneManager::SetActiveScene(Scene scene) {
  if (!scene.IsValid()) return false;
  W().SetActiveScene(scene.handle());
  return true;
}

Scene SceneManager::CreateScene(const std::string& name) {
  if (name.empty()) {
    Log::Error("CreateScene needs a scene name");
    return Scene();
  }
  return Scene(W().CreateScene(name).handle);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  auto* s = W().FindSceneByName(name);
  return s ? Scene(s->handle) : Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(W().scenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& v = W().scenes();
  if (index < 0 || index >= static_cast<int>(v.size())) return Scene();
  return Scene(v[static_cast<size_t>(index)].handle);
}

// The World passes a plain handle to its builders, so the lambda wraps it in a Scene. An empty
// builder is ignored here, since calling it later would throw.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  if (!builder) return;
  W().RegisterBuilder(name, [b = std::move(builder)](int handle) { b(Scene(handle)); });
}

bool SceneManager::LoadScene(const std::string& name) { return W().RequestLoad(name, false); }
bool SceneManager::LoadSceneAdditive(const std::string& name) {
  return W().RequestLoad(name, true);
}
bool SceneManager::UnloadScene(const std::string& name) { return W().Unload(name); }

// Takes roots only. Descendants come along without being touched, because GameObject::scene()
// reads the handle of the root.
bool SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
  if (!go || !scene.IsValid() || go->transform()->parent()) return false;
  // Both lists are found before anything changes, so a refusal leaves the object where it was.
  auto* from = W().RootList(go->transform());
  auto* to = W().FindScene(scene.handle());
  if (!from || !to) return false;
  // Erasing before adding means that a move within the same list just puts the object last, with
  // no duplicate entry.
  std::erase(*from, go->transform());
  go->sceneHandle_ = scene.handle();
  to->roots.push_back(go->transform());
  return true;
}

void Destroy(Object* obj, float delaySeconds) { W().ScheduleDestroy(obj, delaySeconds); }
void DestroyImmediate(Object* obj) { W().DestroyNow(obj); }

void DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  if (!go) return;
  // Scenes are moved by whole roots: for "GameMain/HeroModel", passing HeroModel moves GameMain
  // and everything under it.
  if (go->transform()->parent()) {
    Log::Warning("DontDestroyOnLoad keeps the whole root of '" + go->name() + "'");
    go = go->transform()->root()->gameObject();
  }
  SceneManager::MoveGameObjectToScene(go, Scene(W().KeepScene().handle));
}

}  // namespace engine
