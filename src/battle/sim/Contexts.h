#pragma once
// The two contexts of the battle model. Contexts::sharedInstance() is made on first use and
// lives for the whole run; each context gets the primary index "ComponentsBaseIdComp" from
// entity id to entity.
#include <array>

#include "battle/sim/GameContext.h"
#include "battle/sim/InputContext.h"

namespace game {

class Contexts {
 public:
  static Contexts& sharedInstance();

  Contexts();
  Contexts(const Contexts&) = delete;
  Contexts& operator=(const Contexts&) = delete;

  GameContext game;
  InputContext input;
  std::array<engine::ecs::Context*, 2> allContexts() { return {&game, &input}; }
};

inline constexpr const char* kIdIndexName = "ComponentsBaseIdComp";

struct ContextsExtensions {
  // The entity with that id, or none (also for -1).
  static GameEntity GetEntityWithComponentsBaseIdComp(GameContext& context, int Value);
  static InputEntity GetEntityWithComponentsBaseIdComp(InputContext& context, int Value);
};

// The id hook: a new entity's IdComp is its context's creation index.
struct ContextsIdExtensions {
  // For every context whose component types include IdComp.
  static void SubscribeId(Contexts& contexts);
  static void AddId(engine::ecs::Context& context, engine::ecs::Entity entity);
};

}  // namespace game
