#pragma once
// Engine-internal owner of every scene object: lifecycle calls, destruction, scenes.
// Not for game code: use GameObject, Scene.h and Prefabs.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine::detail {

struct SceneData {
  int handle = 0;
  std::string name;
  std::vector<Transform*> roots;
};

class World {
 public:
  static World& Get();

  // Objects.
  GameObject* NewObject(std::string name);  // a root in the active scene
  Component* Attach(GameObject* go, std::unique_ptr<Component> c);
  Transform* SwapTransform(GameObject* go, std::unique_ptr<Transform> t);
  void SetActive(GameObject* go, bool active);
  // The object's activeInHierarchy changed through reparenting.
  void HierarchyActiveChanged(GameObject* go);
  void SetEnabled(Behaviour* b, bool enabled);
  void ScheduleDestroy(Object* obj, float delay);
  void DestroyNow(Object* obj);
  void DestroyAll();

  // Awake/OnEnable held back while templates are built.
  void BeginDefer();
  void EndDefer();

  // Frame parts (PlayerLoop).
  void StartPass();
  void FixedUpdatePass();
  void UpdatePass();
  void LateUpdatePass();
  void EndOfFramePass();
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  bool inFrame() const { return inFrame_; }
  // Calls fn on every live behaviour in creation order (snapshot).
  void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);

  // Scenes.
  SceneData* FindScene(int handle);
  SceneData* FindSceneByName(std::string_view name);
  SceneData& ActiveScene();
  int activeScene() const { return activeScene_; }
  void SetActiveScene(int handle) { activeScene_ = handle; }
  SceneData& CreateScene(const std::string& name);
  SceneData& KeepScene();
  std::vector<SceneData>& scenes() { return scenes_; }
  void RegisterBuilder(const std::string& name, std::function<void(int)> builder);
  bool RequestLoad(const std::string& name, bool additive);
  bool Unload(const std::string& name);
  // Root list of the scene the object's root belongs to (for roots: their own).
  std::vector<Transform*>* RootList(const Transform* root);

  // Runs fn, reporting an exception it throws as LogType::Exception.
  static void Guard(const char* what, const std::function<void()>& fn);

  // Back to one empty scene.
  void Reset();

  // Copy of a live tree (Instantiate of an object).
  GameObject* CloneTree(const GameObject* original);

 private:
  // Calls hook on every started, live, active behaviour.
  void StartedPass(const char* what, void (Behaviour::*hook)());
  // The behaviour's (or its object's) destruction takes effect at the end of this frame.
  static bool DestroyDue(const Behaviour* b);
  World();
  void Activate(Behaviour* b);
  void Deactivate(Behaviour* b, bool stopping);
  void PropagateActive(GameObject* go, bool nowActive);
  void CollectTree(GameObject* go, std::vector<GameObject*>& out);
  void DoLoad(const std::string& name, bool additive);
  void FlushDeferred();

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Handle<Behaviour>> behaviours_;
  struct PendingDestroy {
    Handle<Object> target;
    double due;
  };
  std::vector<PendingDestroy> pending_;
  std::unordered_set<const Object*> destroying_;
  std::vector<SceneData> scenes_;
  int activeScene_ = 0;
  int keepScene_ = 0;
  int nextScene_ = 1;
  std::unordered_map<std::string, std::function<void(int)>> builders_;
  struct Load {
    std::string name;
    bool additive;
  };
  std::vector<Load> loads_;
  int deferDepth_ = 0;
  std::vector<Handle<Behaviour>> deferred_;
  bool inFrame_ = false;
};

}  // namespace engine::detail
