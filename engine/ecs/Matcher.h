#pragma once
// Which entities a group holds, over component indices 0 to 63: every index of all-of, at
// least one of any-of (when it names any) and none of none-of.
//
//   Matcher::AllOf({kPos, kVel}).NoneOf({kDead})
//   Matcher::AnyOf({kAttack, kSkill})
//
// An index outside 0 to 63 is refused with an error and left out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace engine::ecs {

using ComponentMask = std::uint64_t;
inline constexpr int kMaxComponents = 64;

// The bit of one component index; 0 (and an error) outside 0 to 63.
ComponentMask MaskOf(int index);

class Matcher {
 public:
  Matcher() = default;

  static Matcher AllOf(std::initializer_list<int> indices);
  static Matcher AnyOf(std::initializer_list<int> indices);
  // The all-of indices of the given matchers together (as for single-index matchers).
  static Matcher AllOf(std::initializer_list<Matcher> matchers);
  // The all-of indices of the given matchers as the any-of set.
  static Matcher AnyOf(std::initializer_list<Matcher> matchers);

  // This matcher that also refuses entities with any of these indices.
  Matcher NoneOf(std::initializer_list<int> indices) const;

  bool Matches(ComponentMask mask) const {
    return (mask & allOf_) == allOf_ && (anyOf_ == 0 || (mask & anyOf_) != 0) &&
           (mask & noneOf_) == 0;
  }
  // Every index the matcher looks at.
  ComponentMask indices() const { return allOf_ | anyOf_ | noneOf_; }
  ComponentMask allOf() const { return allOf_; }
  ComponentMask anyOf() const { return anyOf_; }
  ComponentMask noneOf() const { return noneOf_; }

  friend bool operator==(const Matcher&, const Matcher&) = default;

 private:
  static ComponentMask Mask(std::initializer_list<int> indices);
  ComponentMask allOf_ = 0;
  ComponentMask anyOf_ = 0;
  ComponentMask noneOf_ = 0;
};

}  // namespace engine::ecs

template <>
struct std::hash<engine::ecs::Matcher> {
  std::size_t operator()(const engine::ecs::Matcher& m) const noexcept {
    std::size_t h = std::hash<std::uint64_t>{}(m.allOf());
    h = h * 31 + std::hash<std::uint64_t>{}(m.anyOf());
    return h * 31 + std::hash<std::uint64_t>{}(m.noneOf());
  }
};
