#pragma once
// Field kinds of the configuration records and the macros that turn one field list into a
// record's members, its descriptor table and its field visitor. The reader, the packer and
// the checks all walk the same list, so they cannot disagree on names, kinds or order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/OrderedDict.h"

namespace game {

class DynamicPacket;

enum class FieldKind : std::uint8_t {
  Int,      // int32
  Float,    // float32
  Bool,     // one byte
  Text,     // byte count + UTF-8
  ListInt,  // the rest are stored as text and parsed after reading
  ListFloat,
  ListString,
  DictIntInt,
  DictIntFloat,
  DictIntString,
  DictStringInt,
  DictStringFloat,
  DictStringString,
};

std::string_view FieldKindName(FieldKind kind);
// Int, Float and Bool are stored as themselves; every other kind as a text.
constexpr bool IsStoredAsText(FieldKind kind) {
  return kind != FieldKind::Int && kind != FieldKind::Float && kind != FieldKind::Bool;
}

template <FieldKind K>
struct FieldKindType;
template <>
struct FieldKindType<FieldKind::Int> {
  using type = std::int32_t;
};
template <>
struct FieldKindType<FieldKind::Float> {
  using type = float;
};
template <>
struct FieldKindType<FieldKind::Bool> {
  using type = bool;
};
template <>
struct FieldKindType<FieldKind::Text> {
  using type = std::string;
};
template <>
struct FieldKindType<FieldKind::ListInt> {
  using type = std::vector<std::int32_t>;
};
template <>
struct FieldKindType<FieldKind::ListFloat> {
  using type = std::vector<float>;
};
template <>
struct FieldKindType<FieldKind::ListString> {
  using type = std::vector<std::string>;
};
template <>
struct FieldKindType<FieldKind::DictIntInt> {
  using type = OrderedDict<std::int32_t, std::int32_t>;
};
template <>
struct FieldKindType<FieldKind::DictIntFloat> {
  using type = OrderedDict<std::int32_t, float>;
};
template <>
struct FieldKindType<FieldKind::DictIntString> {
  using type = OrderedDict<std::int32_t, std::string>;
};
template <>
struct FieldKindType<FieldKind::DictStringInt> {
  using type = OrderedDict<std::string, std::int32_t>;
};
template <>
struct FieldKindType<FieldKind::DictStringFloat> {
  using type = OrderedDict<std::string, float>;
};
template <>
struct FieldKindType<FieldKind::DictStringString> {
  using type = OrderedDict<std::string, std::string>;
};
template <FieldKind K>
using FieldKindType_t = typename FieldKindType<K>::type;

struct FieldDesc {
  std::string_view name;
  FieldKind kind;
};

// Element i of a positional list, or fallback when the list is shorter.
template <class T>
T ListAt(const std::vector<T>& list, std::size_t i, T fallback = T{}) {
  return i < list.size() ? list[i] : fallback;
}

}  // namespace game

#define CONVOY_CFG_MEMBER_(kind, name) ::game::FieldKindType_t<::game::FieldKind::kind> name{};
#define CONVOY_CFG_DESC_(kind, name) ::game::FieldDesc{#name, ::game::FieldKind::kind},
#define CONVOY_CFG_VISIT_(kind, name) visit(::game::FieldKind::kind, std::string_view(#name), name);

// Inside a record struct: declares every field of FIELDS (an X-list of X(Kind, Name)) in
// order, the descriptor table kFields, VisitFields(visit(kind, name, member)) and the reader.
#define CONVOY_CFG_FIELDS(FIELDS)                                                            \
  FIELDS(CONVOY_CFG_MEMBER_)                                                                 \
  static constexpr ::game::FieldDesc kFields[] = {FIELDS(CONVOY_CFG_DESC_)};                 \
  template <class Visit>                                                                     \
  void VisitFields(Visit&& visit) {                                                          \
    FIELDS(CONVOY_CFG_VISIT_)                                                                \
  }                                                                                          \
  template <class Visit>                                                                     \
  void VisitFields(Visit&& visit) const {                                                    \
    FIELDS(CONVOY_CFG_VISIT_)                                                                \
  }                                                                                          \
  /* Reads every field in declared order; false (with the packet's error set) on failure. */ \
  bool Deserialize(::game::DynamicPacket& packet, std::string_view* failedField = nullptr);
