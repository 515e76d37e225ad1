/*
 * A single list macro, INPUT_COMPONENTS, is expanded into the lookup enum, the component infos,
 * the entity accessors and the matchers, so a component is added in one place. The context hands
 * the infos to its base when constructed and returns new entities already wrapped in the typed
 * InputEntity.
 */
#pragma once
// The input context, context name "Input": entities with an id only. No system uses it.
#include <array>
#include <initializer_list>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "battle/sim/Components.h"
#include "engine/ecs/Context.h"
#include "engine/ecs/EntityRef.h"
#include "engine/ecs/Generate.h"
#include "engine/ecs/Matcher.h"

// clang-format off
#define INPUT_COMPONENTS(DATA, FLAG) \
  DATA(ComponentsBaseIdComp, componentsBaseIdComp, ::game::Components::Base::IdComp)
// clang-format on

namespace game {

struct InputComponentsLookup {
  ECS_LOOKUP_ENUM(INPUT_COMPONENTS)
  static std::vector<engine::ecs::ComponentInfo> Infos() {
    return ECS_COMPONENT_INFOS(INPUT_COMPONENTS);
  }
};

class InputEntity : public engine::ecs::EntityRef {
 public:
  using Lookup = InputComponentsLookup;
  using EntityRef::EntityRef;
  ECS_ENTITY_ACCESSORS(INPUT_COMPONENTS)
};

struct InputMatcher {
  using Lookup = InputComponentsLookup;
  ECS_MATCHERS(INPUT_COMPONENTS)
  static engine::ecs::Matcher AllOf(std::initializer_list<int> indices) {
    return engine::ecs::Matcher::AllOf(indices);
  }
  static engine::ecs::Matcher AnyOf(std::initializer_list<int> indices) {
    return engine::ecs::Matcher::AnyOf(indices);
  }
};

class InputContext : public engine::ecs::Context {
 public:
  InputContext() : Context("Input", InputComponentsLookup::Infos(), 0) {}
  // Hides the base CreateEntity and calls it by its qualified name; without the qualifier this
  // would call itself. The wrapper is tied to this context.
  InputEntity CreateEntity() { return InputEntity(this, Context::CreateEntity()); }
};

}  // namespace game
