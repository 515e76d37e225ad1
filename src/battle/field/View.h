#pragma once
// Base of the entity views: the scene component on a model (truck, car, hero, soldier, effect)
// that is linked to one battle entity during a fight. When the entity gets its destroy flag the
// view runs its removal (by default: back to the pool of its asset) and forgets the entity.
#include <functional>
#include <string>

#include "battle/sim/Contexts.h"
#include "battle/sim/GameEntity.h"
#include "battle/sim/IBattleField.h"
#include "engine/script/MonoBehaviour.h"

namespace engine {
class Animator;
}

namespace game {

class AnimationHandler;

// The stage states in which the views act on their entities and show the fight's effects.
inline bool InBattle() { return CurrentStageState() == StageState::Battle; }
inline bool InBattleOrCheer() {
  const StageState s = CurrentStageState();
  return s == StageState::Battle || s == StageState::Cheer;
}

class IView {
 public:
  virtual void Link(Contexts* contexts, const GameEntity& entity) = 0;

 protected:
  ~IView() = default;
};

namespace Base {

class View : public engine::Cloneable<View, engine::MonoBehaviour>,
             public IView,
             public IComponentsBaseDestroyFlagListener {
 public:
  // The asset of the view: its object's name up to the first "(".
  std::string ABName;

  // Follows the entity: listens to its destroy flag and moves to its position. The contexts
  // are not used.
  void Link(Contexts* contexts, const GameEntity& entity) override;
  void OnComponentsBaseDestroyFlag(GameEntity entity) override;

  void Awake() override;
  virtual void OnLinkEntityHandler() {}
  virtual void OnDestroyEntityHandler();

  // The linked entity; empty while the view is not linked.
  const GameEntity& SelfEntity() const { return _selfEntity; }

  // The asset name of an object name: the text before its first "(".
  static std::string AssetNameOf(const std::string& objectName);

  // Stops listening to the linked entity and forgets it.
  void Unlink();

  View() = default;
  // A copy is linked to nothing.
  View(const View& other) : Cloneable(other), ABName(other.ABName) {}

 protected:
  // The relay of the animator's events on the animator's object, added when missing.
  static AnimationHandler* HandlerOn(engine::Animator& animator);
  // A callback that runs `hook` on the view while the view lives.
  template <class V>
  static std::function<void()> Hook(V* view, void (V::*hook)()) {
    return [self = engine::Handle<V>(view), hook] {
      if (V* v = self.Get()) (v->*hook)();
    };
  }

  GameEntity _selfEntity;
};

}  // namespace Base
}  // namespace game
