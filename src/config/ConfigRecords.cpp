/*
 * Rebuilds typed configuration records from the bytes in a DynamicPacket and answers small lookups
 * on them. ReadConfigTable takes a table's record count, then has each record visit its own
 * fields; the member's C++ type picks the ReadField overload, and list or map members arrive as a
 * text cell that is parsed on the spot. A failure stays recorded in the packet, from where
 * ReadConfigTable copies it into the caller's ConfigLoadError. A manager's Deserialize fills a
 * fresh dictionary and moves it over the old one after a complete read, so a failed read leaves
 * the table as it was.
 */
#include "config/ConfigRecords.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "config/ConfigManager.h"
#include "config/ConfigTableReader.h"
#include "config/DynamicPacket.h"
#include "config/SheetGenCommonFunc.h"

namespace game {

std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Text:
      return "text";
    case FieldKind::ListInt:
      return "list of int";
    case FieldKind::ListFloat:
      return "list of float";
    case FieldKind::ListString:
      return "list of text";
    case FieldKind::DictIntInt:
      return "map int->int";
    case FieldKind::DictIntFloat:
      return "map int->float";
    case FieldKind::DictIntString:
      return "map int->text";
    case FieldKind::DictStringInt:
      return "map text->int";
    case FieldKind::DictStringFloat:
      return "map text->float";
    case FieldKind::DictStringString:
      return "map text->text";
  }
  // Reached when the value matches no enumerator above; there is no default label, so a compiler
  // can warn when a new kind has no case.
  return "?";
}

namespace {

// Lists and key-value pairs share ';' because a map is first cut into entries at '|': "1;5|2;7"
// holds the entries 1 to 5 and 2 to 7.
constexpr char kListSplit = ';';
constexpr char kEntrySplit = '|';
constexpr char kPairSplit = ';';

// Each overload reads one stored form, and the check comes after the read, so v is meaningful only
// when true is returned.
bool ReadField(DynamicPacket& p, std::int32_t& v) {
  v = p.PackReadInt32();
  return !p.HasError();
}
bool ReadField(DynamicPacket& p, float& v) {
  v = p.PackReadFloat();
  return !p.HasError();
}
bool ReadField(DynamicPacket& p, bool& v) {
  v = p.PackReadBoolean();
  return !p.HasError();
}
bool ReadField(DynamicPacket& p, std::string& v) {
  v = p.PackReadString();
  return !p.HasError();
}

// Cells stored as text: read the text, then parse it.
template <class T, class Parse>
bool ReadCell(DynamicPacket& p, T& v, Parse parse) {
  // Taken before the read so that a parse error is reported at the start of the cell and not at
  // the byte after it.
  const std::size_t start = p.Position();
  const std::string cell = p.PackReadString();
  if (p.HasError()) return false;
  std::string error;
  auto parsed = parse(cell, &error);
  if (!parsed) {
    p.Fail("bad cell: " + error, start);
    return false;
  }
  v = std::move(*parsed);
  return true;
}

bool ReadField(DynamicPacket& p, std::vector<std::int32_t>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetListInt(s, kListSplit, e);
  });
}
bool ReadField(DynamicPacket& p, std::vector<float>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetListFloat(s, kListSplit, e);
  });
}
bool ReadField(DynamicPacket& p, std::vector<std::string>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetListString(s, kListSplit, e);
  });
}
bool ReadField(DynamicPacket& p, OrderedDict<std::int32_t, std::int32_t>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetDictIntInt(s, kEntrySplit, kPairSplit, e);
  });
}
bool ReadField(DynamicPacket& p, OrderedDict<std::int32_t, float>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetDictIntFloat(s, kEntrySplit, kPairSplit, e);
  });
}
bool ReadField(DynamicPacket& p, OrderedDict<std::int32_t, std::string>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetDictIntString(s, kEntrySplit, kPairSplit, e);
  });
}
bool ReadField(DynamicPacket& p, OrderedDict<std::string, std::int32_t>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetDictStringInt(s, kEntrySplit, kPairSplit, e);
  });
}
bool ReadField(DynamicPacket& p, OrderedDict<std::string, float>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetDictStringFloat(s, kEntrySplit, kPairSplit, e);
  });
}
bool ReadField(DynamicPacket& p, OrderedDict<std::string, std::string>& v) {
  return ReadCell(p, v, [](const std::string& s, std::string* e) {
    return SheetGenCommonFunc::GetDictStringString(s, kEntrySplit, kPairSplit, e);
  });
}

// Fields are read in the order VisitFields gives them, which has to be the order they were stored
// in. The visit runs on after a failure, so ok makes the remaining fields return unread and
// failedField keeps the first one that failed. If the packet was already in error, nothing is read
// and failedField is not touched.
template <class Cfg>
bool DeserializeRecord(Cfg& rec, DynamicPacket& p, std::string_view* failedField) {
  bool ok = !p.HasError();
  rec.VisitFields([&](FieldKind, std::string_view name, auto& member) {
    if (!ok) return;
    if (!ReadField(p, member)) {
      ok = false;
      if (failedField) *failedField = name;
    }
  });
  return ok;
}

std::string FormatFloat(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

// The scalar overloads have to stay above the two templates, whose calls on int or std::string
// would not find overloads declared further down. SkillTips, the one record formatted here, has no
// float or bool field, hence the attribute against unused-function warnings.
[[maybe_unused]] std::string FormatValue(std::int32_t v) { return std::to_string(v); }
[[maybe_unused]] std::string FormatValue(float v) { return FormatFloat(v); }
[[maybe_unused]] std::string FormatValue(bool v) { return v ? "true" : "false"; }
[[maybe_unused]] std::string FormatValue(const std::string& v) { return v; }
template <class T>
std::string FormatValue(const std::vector<T>& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ';';
    out += FormatValue(v[i]);
  }
  return out;
}
// Writes entries in the dictionary's own order with the separators the reader splits on: 1 to 5
// and 2 to 7 become "1;5|2;7".
template <class K, class V>
std::string FormatValue(const OrderedDict<K, V>& d) {
  std::string out;
  bool first = true;
  for (const auto& [k, v] : d) {
    if (!first) out += '|';
    first = false;
    out += FormatValue(k) + ";" + FormatValue(v);
  }
  return out;
}

}  // namespace

// Record readers, one per record class.
#define CONVOY_DEFINE_RECORD_READER_(Name, KeyField, Lookup, Read)                                 \
  bool EntityData_##Name##Cfg::Deserialize(DynamicPacket& packet, std::string_view* failedField) { \
    return DeserializeRecord(*this, packet, failedField);                                          \
  }
// Both lists are expanded, so the records that no table of the file uses still get a working
// Deserialize.
CONVOY_CONFIG_TABLES(CONVOY_DEFINE_RECORD_READER_)
CONVOY_CONFIG_UNLOADED_TABLES(CONVOY_DEFINE_RECORD_READER_)

template <class Mgr>
bool ReadConfigTable(DynamicPacket& p, typename Mgr::DictType& out, ConfigLoadError* error) {
  // Copies position and message out of the packet, so it must run while the packet still holds the
  // error. Record -1 means the count itself could not be read; otherwise the number is the
  // zero-based record index.
  const auto fail = [&](std::int32_t record, std::string_view field) {
    if (error) {
      error->table = std::string(Mgr::kTableName);
      error->record = record;
      error->field = std::string(field);
      error->offset = p.ErrorOffset();
      error->message = p.Error();
    }
    return false;
  };
  const std::int32_t count = p.PackReadInt32();
  if (p.HasError()) return fail(-1, {});
  // The count is not trusted for any allocation: every record consumes bytes, so a count
  // larger than the data fails at the end of the data.
  for (std::int32_t i = 0; i < count; ++i) {
    // A new record for each pass, because the previous one has been moved into the dictionary.
    typename Mgr::Record rec;
    std::string_view field;
    if (!rec.Deserialize(p, &field)) return fail(i, field);
    out.Set(Mgr::KeyOf(rec), std::move(rec));
  }
  return true;
}

// The template's body lives in this source file, so these explicit instantiations are what lets
// other source files link against it for the file's tables.
#define CONVOY_INSTANTIATE_READER_(Name, KeyField, Lookup, Read) \
  template bool ReadConfigTable<EntityData_##Name##CfgMgr>(      \
      DynamicPacket&, EntityData_##Name##CfgMgr::DictType&, ConfigLoadError*);
CONVOY_CONFIG_TABLES(CONVOY_INSTANTIATE_READER_)

#define CONVOY_DEFINE_MGR_READER_(Name, KeyField, Lookup, Read)                \
  bool EntityData_##Name##CfgMgr::Deserialize(DynamicPacket& packet) {         \
    DictType fresh;                                                            \
    if (!ReadConfigTable<EntityData_##Name##CfgMgr>(packet, fresh, nullptr)) { \
      return false;                                                            \
    }                                                                          \
    mDict = std::move(fresh);                                                  \
    return true;                                                               \
  }
CONVOY_CONFIG_TABLES(CONVOY_DEFINE_MGR_READER_)
CONVOY_CONFIG_UNLOADED_TABLES(CONVOY_DEFINE_MGR_READER_)

std::optional<std::string> EntityData_SkillTipsCfg::GetFieldText(std::string_view name) const {
  // The name must match exactly, including case. A field that exists but holds empty text gives an
  // empty string, which is different from no value.
  std::optional<std::string> out;
  VisitFields([&](FieldKind, std::string_view field, const auto& member) {
    if (!out && field == name) out = FormatValue(member);
  });
  return out;
}

// The qualities are separate columns and not a list, so a fifth one needs a new column in the
// field list as well as a case here.
std::int32_t EntityData_BattleForceCfg::SoldierPower(std::int32_t quality) const {
  switch (quality) {
    case 1:
      return Soldier1;
    case 2:
      return Soldier2;
    case 3:
      return Soldier3;
    case 4:
      return Soldier4;
    default:
      return 0;
  }
}

std::int32_t EntityData_BattleForceCfg::HeroPower(std::int32_t quality) const {
  switch (quality) {
    case 1:
      return Hero1;
    case 2:
      return Hero2;
    case 3:
      return Hero3;
    case 4:
      return Hero4;
    default:
      return 0;
  }
}

std::int32_t EntityData_PlayerExpCfg::ExpForQuality(std::int32_t quality) const {
  // Rejecting zero and negatives first keeps the cast to size_t and the q - 1 below in range. With
  // the list 10, 20, 30, quality 2 gives 20 and quality 5 is clamped to 3 and gives 30.
  if (PlayerExp.empty() || quality <= 0) return 0;
  const std::size_t q = std::min(static_cast<std::size_t>(quality), PlayerExp.size());
  return PlayerExp[q - 1];
}

namespace {
#define CONVOY_REGISTRY_ENTRY_(Name, KeyField, Lookup, Read)                                     \
  ConfigTableInfo{#Name, #KeyField, std::span<const FieldDesc>(EntityData_##Name##Cfg::kFields), \
                  Read},
// Built from the same list as the managers, so the order is the load order. The entries only refer
// to string literals and to each record's static kFields.
const ConfigTableInfo kRegistry[] = {CONVOY_CONFIG_TABLES(CONVOY_REGISTRY_ENTRY_)};
}  // namespace

std::span<const ConfigTableInfo> ConfigTableRegistry() { return kRegistry; }

// A linear search by exact name. Enemy and Text are not in the registry, so asking for them gives
// null.
const ConfigTableInfo* FindConfigTable(std::string_view name) {
  for (const auto& t : kRegistry)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace game
