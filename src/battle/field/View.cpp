/*
 * Ties a scene object to one battle entity. Link registers the view as a listener of the entity's
 * destroy flag; when the flag arrives, the removal hook runs and Unlink clears the tie, which
 * leaves the view ready for another Link.
 */
#include "battle/field/View.h"

#include "battle/field/PoolManager.h"
#include "engine/anim/Animator.h"
#include "foundation/AnimationHandler.h"

namespace game::Base {

std::string View::AssetNameOf(const std::string& objectName) {
  // "Truck(Clone)" gives "Truck"; without a "(" find returns npos and the whole name is kept.
  return objectName.substr(0, objectName.find('('));
}

AnimationHandler* View::HandlerOn(engine::Animator& animator) {
  engine::GameObject* go = animator.gameObject();
  auto* handler = go->GetComponent<AnimationHandler>();
  return handler ? handler : go->AddComponent<AnimationHandler>();
}

void View::Awake() { ABName = AssetNameOf(gameObject()->name()); }

void View::Link(Contexts* /*contexts*/, const GameEntity& entity) {
  // Drops the registration on a previous entity before _selfEntity is overwritten, since Unlink
  // finds that entity through the field.
  Unlink();
  _selfEntity = entity;
  if (!entity) return;
  entity.AddComponentsBaseDestroyFlagListener(this);
  if (const auto* pos = entity.componentsTransformPosComp()) transform()->SetPosition(pos->Value);
  OnLinkEntityHandler();
}

void View::OnComponentsBaseDestroyFlag(GameEntity /*entity*/) {
  // Runs before Unlink, so an override can still read SelfEntity().
  OnDestroyEntityHandler();
  Unlink();
}

void View::OnDestroyEntityHandler() {
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance()) {
    pools->Recycle(this, ABName);
  } else {
    engine::Destroy(gameObject(), 0.01f);
  }
}

void View::Unlink() {
  if (_selfEntity && _selfEntity.hasComponentsBaseDestroyFlagListener())
    _selfEntity.RemoveComponentsBaseDestroyFlagListener(this);
  _selfEntity = {};
}

}  // namespace game::Base
