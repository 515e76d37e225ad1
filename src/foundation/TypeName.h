#pragma once
// Readable names of C++ types for log texts and scene-object names.
#include <string>
#include <typeinfo>

namespace game {

// Full name with namespaces, e.g. "game::TeamController".
std::string FullTypeName(const std::type_info& type);
// The name without namespaces (and without template arguments' namespaces dropped only at
// the top level), e.g. "TeamController".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeNameOf() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeNameOf() {
  return ShortTypeName(typeid(T));
}

}  // namespace game
