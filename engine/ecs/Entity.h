#pragma once
// Handle of an entity: its storage slot and the slot's version when it was made. Destroying the
// entity bumps the version, so every handle to it stays invalid for ever, also after the slot
// is reused (a slot whose version would wrap is retired instead). A default handle is null.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::ecs {

struct Entity {
  static constexpr std::uint32_t kNullIndex = 0xFFFFFFFFu;

  std::uint32_t index = kNullIndex;
  std::uint32_t version = 0;

  bool IsNull() const { return index == kNullIndex; }
  friend bool operator==(const Entity&, const Entity&) = default;
};

}  // namespace engine::ecs

template <>
struct std::hash<engine::ecs::Entity> {
  std::size_t operator()(const engine::ecs::Entity& e) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{e.version} << 32) | e.index);
  }
};
