/*
 * Gives entities a numeric id and finds them by it. The constructor puts an index on the contexts
 * that know IdComp; SubscribeId then makes new entities receive their id through AddId, and the
 * lookups read the index.
 */
#include "battle/sim/Contexts.h"

#include <memory>

#include "engine/ecs/EntityIndex.h"

namespace game {
namespace {

using IdComp = Components::Base::IdComp;
using IdIndex = engine::ecs::PrimaryEntityIndex<int>;

void AddIdIndex(engine::ecs::Context& context) {
  const int idx = context.IndexOfType(typeid(IdComp));
  // A context that does not have this component gets no index.
  if (idx < 0) return;
  // Captures the component's position in this context, so the key is read without looking the type
  // up again.
  auto getKey = [idx](engine::ecs::Context& c, engine::ecs::Entity e) {
    return c.Get<IdComp>(e, idx)->Value;
  };
  context.AddEntityIndex(std::make_unique<IdIndex>(
      kIdIndexName, context.GetGroup(engine::ecs::Matcher::AllOf({idx})), getKey));
}

engine::ecs::Entity FindById(engine::ecs::Context& context, int value) {
  // Without an index the result is the null entity, which the callers turn into an empty wrapper.
  auto* index = static_cast<IdIndex*>(context.GetEntityIndex(kIdIndexName));
  return index ? index->GetEntity(value) : engine::ecs::Entity{};
}

}  // namespace

Contexts& Contexts::sharedInstance() {
  static Contexts instance;
  return instance;
}

Contexts::Contexts() {
  for (engine::ecs::Context* c : allContexts()) AddIdIndex(*c);
}

GameEntity ContextsExtensions::GetEntityWithComponentsBaseIdComp(GameContext& context, int Value) {
  const engine::ecs::Entity e = FindById(context, Value);
  return e.IsNull() ? GameEntity() : GameEntity(&context, e);
}

InputEntity ContextsExtensions::GetEntityWithComponentsBaseIdComp(InputContext& context,
                                                                  int Value) {
  const engine::ecs::Entity e = FindById(context, Value);
  return e.IsNull() ? InputEntity() : InputEntity(&context, e);
}

void ContextsIdExtensions::SubscribeId(Contexts& contexts) {
  // Entities created before this call get no id from the handler, so subscribe before creating
  // those that must be found.
  for (engine::ecs::Context* c : contexts.allContexts())
    if (c->IndexOfType(typeid(IdComp)) >= 0) c->AddEntityCreatedHandler(&AddId);
}

void ContextsIdExtensions::AddId(engine::ecs::Context& context, engine::ecs::Entity entity) {
  const int idx = context.IndexOfType(typeid(IdComp));
  // The id is the entity's creation index in its own context, so the same number can occur in two
  // contexts. Setting it brings the entity into the group that the index watches.
  if (idx >= 0) context.Replace<IdComp>(entity, idx, IdComp{context.CreationIndexOf(entity)});
}

}  // namespace game
