#pragma once
// Generated accessors of a context's components, from one X-list that names each component
// once, in index order:
//
//   #define MY_COMPONENTS(DATA, FLAG) DATA(BasePos, basePos, ::my::Pos) FLAG(BaseDead, ::my::Dead)
//
// DATA(Name, name, Type) is a component with fields, FLAG(Name, Type) one without. From it:
//
//   struct MyLookup { ECS_LOOKUP_ENUM(MY_COMPONENTS) };   // MyLookup::BasePos = 0, ...,
//                                                          // MyLookup::TotalComponents
//   ECS_COMPONENT_INFOS(MY_COMPONENTS)                     // the context's component table
//   ECS_COMPONENT_NAMES(MY_COMPONENTS)                     // {"BasePos", "BaseDead"}
//   ECS_COMPONENT_TYPES(MY_COMPONENTS)                     // {&typeid(::my::Pos), ...}
//
// and, in a class with `using Lookup = MyLookup;`:
//   ECS_ENTITY_ACCESSORS(MY_COMPONENTS)   // in an EntityRef subclass:
//       Type* name()  bool hasName()  AddName(fields...)  ReplaceName(fields...)  RemoveName()
//       bool isName()  void isName(bool)                   (flags)
//   ECS_MATCHERS(MY_COMPONENTS)           // static const Matcher& Name(): all-of that index
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ecs/Context.h"
#include "engine/ecs/EntityRef.h"
#include "engine/ecs/Matcher.h"

#define ECS_LOOKUP_DATA_(L, l, T) L,
#define ECS_LOOKUP_FLAG_(L, T) L,
#define ECS_LOOKUP_ENUM(LIST) \
  enum : int { LIST(ECS_LOOKUP_DATA_, ECS_LOOKUP_FLAG_) TotalComponents };

#define ECS_INFO_DATA_(L, l, T) ::engine::ecs::DataComponent<T>(#L),
#define ECS_INFO_FLAG_(L, T) ::engine::ecs::FlagComponent<T>(#L),
#define ECS_COMPONENT_INFOS(LIST) \
  std::vector<::engine::ecs::ComponentInfo> { LIST(ECS_INFO_DATA_, ECS_INFO_FLAG_) }

#define ECS_NAME_DATA_(L, l, T) #L,
#define ECS_NAME_FLAG_(L, T) #L,
#define ECS_COMPONENT_NAMES(LIST) \
  { LIST(ECS_NAME_DATA_, ECS_NAME_FLAG_) }

#define ECS_TYPE_DATA_(L, l, T) &typeid(T),
#define ECS_TYPE_FLAG_(L, T) &typeid(T),
#define ECS_COMPONENT_TYPES(LIST) \
  { LIST(ECS_TYPE_DATA_, ECS_TYPE_FLAG_) }

#define ECS_ACCESSORS_DATA_(L, l, T)                                   \
  T* l() const { return GetComponent<T>(Lookup::L); }                  \
  bool has##L() const { return HasComponent(Lookup::L); }              \
  template <class... A>                                                \
  bool Add##L(A&&... fields) const {                                   \
    return AddComponent<T>(Lookup::L, std::forward<A>(fields)...);     \
  }                                                                    \
  template <class... A>                                                \
  bool Replace##L(A&&... fields) const {                               \
    return ReplaceComponent<T>(Lookup::L, std::forward<A>(fields)...); \
  }                                                                    \
  bool Remove##L() const { return RemoveComponent(Lookup::L); }
#define ECS_ACCESSORS_FLAG_(L, T)                        \
  bool is##L() const { return HasComponent(Lookup::L); } \
  void is##L(bool on) const { SetFlag(Lookup::L, on); }
#define ECS_ENTITY_ACCESSORS(LIST) LIST(ECS_ACCESSORS_DATA_, ECS_ACCESSORS_FLAG_)

#define ECS_MATCHER_FLAG_(L, T)                                                         \
  static const ::engine::ecs::Matcher& L() {                                            \
    static const ::engine::ecs::Matcher m = ::engine::ecs::Matcher::AllOf({Lookup::L}); \
    return m;                                                                           \
  }
#define ECS_MATCHER_DATA_(L, l, T) ECS_MATCHER_FLAG_(L, T)
#define ECS_MATCHERS(LIST) LIST(ECS_MATCHER_DATA_, ECS_MATCHER_FLAG_)
