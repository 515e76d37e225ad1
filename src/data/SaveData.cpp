/*
 * Turns the whole saved game into compact JSON text and back. The field list SAVEDATA_FIELDS
 * drives both directions: ToJson expands it into Write calls and FromJson into MEMBER lookups that
 * end in Read, with the overload or specialization chosen by the field's type. A SaveData member
 * left out of that list is neither written nor read. Reading fills a fresh default record, and the
 * first unreadable value throws out of the nested readers, so a caller gets a full record or none.
 */
#include "data/SaveData.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

namespace game {
namespace {

using ojson = nlohmann::ordered_json;

// Reading fails with this; caught once in FromJson.
struct BadField : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Declared without a body so that a field type with no specialization or container overload fails
// to build instead of being read in some default way.
template <class T>
void Read(const ojson& j, T& out, const char* what);

// Stores a JSON integer after checking that it fits T, so nothing is cut off silently: for
// int16_t, 70000 exceeds 32767 and throws. A number with a fraction part, even 3.0, is a float to
// the parser and is refused.
template <class T>
requires std::is_integral_v<T> &&
    (!std::is_same_v<T, bool>)void ReadInt(const ojson& j, T& out, const char* what) {
  // Must be tested first, because is_number_integer is also true for unsigned values. A number
  // above the int64_t maximum would otherwise be converted before its range is checked.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) throw BadField(what);
    out = static_cast<T>(v);
  } else if (j.is_number_integer()) {
    // Parsed text reaches this branch with negative numbers, hence the check of the lower bound:
    // -40000 is below the int16_t minimum of -32768 and throws.
    auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
      throw BadField(what);
    out = static_cast<T>(v);
  } else {
    throw BadField(what);
  }
}

template <>
void Read(const ojson& j, int16_t& out, const char* what) {
  ReadInt(j, out, what);
}
template <>
void Read(const ojson& j, int32_t& out, const char* what) {
  ReadInt(j, out, what);
}
template <>
void Read(const ojson& j, int64_t& out, const char* what) {
  ReadInt(j, out, what);
}
template <>
void Read(const ojson& j, bool& out, const char* what) {
  // Takes true and false alone; 0 and 1 count as a wrong type.
  if (!j.is_boolean()) throw BadField(what);
  out = j.get<bool>();
}
template <>
void Read(const ojson& j, std::string& out, const char* what) {
  if (!j.is_string()) throw BadField(what);
  out = j.get<std::string>();
}
// The enum travels as its int32_t number, the form in which Write stores it.
template <>
void Read(const ojson& j, SoldierType& out, const char* what) {
  int32_t v = 0;
  ReadInt(j, v, what);
  out = static_cast<SoldierType>(v);
}

// Reads the members of an object by name; absent members keep their values.
template <class F>
void ReadObject(const ojson& j, const char* what, F&& each) {
  // find() on a non-object simply finds nothing, so without this check an array or a number would
  // pass as a record full of defaults.
  if (!j.is_object()) throw BadField(what);
  each();
}

// The identifier serves as member, lookup key and error text. A member present as null is not
// absent: it goes to Read, which throws for plain values and empties lists and dictionaries. The
// do/while makes the macro a single statement.
#define MEMBER(obj, json, name)                             \
  do {                                                      \
    auto it_ = (json).find(#name);                          \
    if (it_ != (json).end()) Read(*it_, (obj).name, #name); \
  } while (0)

// Writers: the compact JSON text is appended directly, members in field order. Member names
// are the fields' own identifiers, so they need no escaping.
void Write(std::string& out, std::int64_t v) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and ec needs no check.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}
void Write(std::string& out, std::int32_t v) { Write(out, static_cast<std::int64_t>(v)); }
void Write(std::string& out, std::int16_t v) { Write(out, static_cast<std::int64_t>(v)); }
// Without this overload a bool would be promoted to int32_t and written as 1, which the bool
// reader refuses.
void Write(std::string& out, bool v) { out += v ? "true" : "false"; }
void Write(std::string& out, SoldierType v) { Write(out, static_cast<std::int64_t>(v)); }
void Write(std::string& out, const std::string& v) {
  // dump adds the quotes and escapes. The replace handler puts the Unicode replacement character
  // in place of invalid UTF-8, where the default handler would throw and stop the save.
  out += ojson(v).dump(-1, ' ', false, ojson::error_handler_t::replace);
}
void Key(std::string& out, const char* name) {
  out += '"';
  out += name;
  out += "\":";
}

// The value records' members, in order; each list serves both reading and writing.
#define SOLDIERDATA_FIELDS(X) \
  X(soldierId) X(type) X(level) X(starLevel) X(fragmentCount) X(isUnlock)
#define KCSAVESTATE_FIELDS(X) X(ID) X(Cnt)
#define QUESTSAVESTATE_FIELDS(X) X(ID) X(State) X(Cnt)
#define REWARDSAVESTATE_FIELDS(X) X(Claim1) X(Claim2)
#define STAGEBOX_FIELDS(X) X(OpenStamp) X(Cnt) X(AdStamp) X(AdCnt)
#define INTPAIR_FIELDS(X) X(Key) X(Value)

// Expects the record as s and the JSON object as j in the surrounding code. The names are also the
// saved keys: after a rename, older records no longer match and the member keeps its default.
#define READ_RECORD_MEMBER(name) MEMBER(s, j, name);
// Needs out, sep and s in scope. sep starts empty and turns into a comma after the first member,
// so no comma leads or trails.
#define WRITE_RECORD_MEMBER(name) \
  out += sep;                     \
  sep = ",";                      \
  Key(out, #name);                \
  Write(out, s.name);
// Generates the reader and writer of one record type from its field list. A KCSaveState with ID 3
// and Cnt 7 becomes {"ID":3,"Cnt":7}.
#define VALUE_RECORD(Type, FIELDS)                           \
  template <>                                                \
  void Read(const ojson& j, Type& s, const char* what) {     \
    ReadObject(j, what, [&] { FIELDS(READ_RECORD_MEMBER) }); \
  }                                                          \
  void Write(std::string& out, const Type& s) {              \
    const char* sep = "";                                    \
    out += '{';                                              \
    FIELDS(WRITE_RECORD_MEMBER)                              \
    out += '}';                                              \
  }

// These must stay above the list and dictionary writers: those templates find the element's Write
// by ordinary lookup where they are defined, and argument-dependent lookup does not reach into the
// unnamed namespace.
VALUE_RECORD(SoldierData, SOLDIERDATA_FIELDS)
VALUE_RECORD(KCSaveState, KCSAVESTATE_FIELDS)
VALUE_RECORD(QuestSaveState, QUESTSAVESTATE_FIELDS)
VALUE_RECORD(RewardSaveState, REWARDSAVESTATE_FIELDS)
VALUE_RECORD(StageBox, STAGEBOX_FIELDS)
VALUE_RECORD(IntPair, INTPAIR_FIELDS)

template <class T>
void ReadList(const ojson& j, std::vector<T>& out, const char* what) {
  // Needed because some lists start filled. Member_Car_Soldier begins with 36 empty cards; the
  // saved cards would land behind them and be cut off by the resize in FromJson.
  out.clear();
  if (j.is_null()) return;  // a null list reads as empty
  if (!j.is_array()) throw BadField(what);
  out.reserve(j.size());
  for (const auto& e : j) {
    // A new value for each element, so members missing from one element get defaults and not the
    // values of the element before.
    T v{};
    Read(e, v, what);
    out.push_back(v);
  }
}
// More specialized than the general Read, so overload resolution picks it for vectors, also when
// called from MEMBER.
template <class T>
void Read(const ojson& j, std::vector<T>& out, const char* what) {
  ReadList(j, out, what);
}

// JSON object keys are text, so each is parsed back into an int32_t. ordered_json keeps the
// document's order, and entries are set in that order.
template <class V>
void ReadMap(const ojson& j, OrderedDict<int32_t, V>& out, const char* what) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_object()) throw BadField(what);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    int32_t key = 0;
    auto [p, ec] = std::from_chars(k.data(), k.data() + k.size(), key);
    // The number must fill the whole key: "12x", an empty key and one beyond int32_t all fail the
    // load.
    if (ec != std::errc() || p != k.data() + k.size()) throw BadField(what);
    V v{};
    Read(it.value(), v, what);
    out.Set(key, v);
  }
}
template <class V>
void Read(const ojson& j, OrderedDict<int32_t, V>& out, const char* what) {
  ReadMap(j, out, what);
}

template <class T>
void Write(std::string& out, const std::vector<T>& v) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    Write(out, v[i]);
  }
  out += ']';
}
// Keys are quoted because JSON allows only strings there; ReadMap turns them back into numbers.
template <class V>
void Write(std::string& out, const OrderedDict<int32_t, V>& m) {
  out += '{';
  const char* sep = "";
  for (const auto& [k, v] : m) {
    out += sep;
    sep = ",";
    out += '"';
    Write(out, static_cast<std::int64_t>(k));
    out += "\":";
    Write(out, v);
  }
  out += '}';
}

// The fields in their order (the 49 first, then those added since); X(name) for each.
#define SAVEDATA_FIELDS(X)                                                                        \
  X(EXP)                                                                                          \
  X(Cash)                                                                                         \
  X(Gem)                                                                                          \
  X(Player_Level)                                                                                 \
  X(Badge) X(Player_Level_Reward) X(Music_Switch) X(SFX_Switch) X(Effect_Switch) X(Notice_Switch) \
      X(Shake_Switch) X(First_Purchase) X(Daily_Supply) X(DrawHero_Box) X(DrawHero_Times)         \
          X(Soldier_Bag) X(Hero_Bag) X(Member_Car_Soldier) X(Member_Car_Hero) X(Level)            \
              X(Draw_Soldier_Times) X(Draw_Soldier_Lucky) X(Auto_Battle) X(Speedup)               \
                  X(Shop_Item_Purchased) X(IAP_Item_Purchased) X(Offline_Claim_Point)             \
                      X(KorvaPass_Level) X(KorvaMedels) X(KorvaPass_Reward) X(Mission_Box)        \
                          X(DailyMission_Progress) X(KorvaPass_Purchased) X(Season)               \
                              X(Offline_Stamp) X(Tavern_Guarantee_ten) X(Tavern_Default_Bonus)    \
                                  X(Tavern_Active_Bonus) X(Tavern_Active_ID) X(Daily_Quest_List)  \
                                      X(Unlock_Soldiers) X(Unlock_Heroes_New)                     \
                                          X(Last_Unlock_Soldier) X(Item_List) X(Hero_Stage_Box)   \
                                              X(Soldier_Stage_Box) X(Last_Soldier_Draw_Level)     \
                                                  X(First_Draw_Hero) X(Last_Battle_Pass_Level)    \
                                                      X(First_Purchase_Hero) X(Granted_Orders)

}  // namespace

std::string SaveData::ToJson() const {
  std::string out;
  // Starting with 32 KiB spares repeated regrowth while the text is appended; longer text still
  // fits, as the string grows.
  out.reserve(32 * 1024);
  const SaveData& s = *this;
  const char* sep = "";
  out += '{';
  SAVEDATA_FIELDS(WRITE_RECORD_MEMBER)
  out += '}';
  return out;
}

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error) {
  if (text.empty()) return std::nullopt;
  // With exceptions switched off, malformed text gives a discarded value, which the next check
  // reports.
  ojson j = ojson::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = j.is_discarded() ? "not a JSON document" : "not a JSON object";
    return std::nullopt;
  }
  // Starts from new-game values, which remain wherever the document has no such member. Being
  // local, a half-read record is dropped when a reader throws.
  SaveData s;
  try {
#define READ_FIELD(name) MEMBER(s, j, name);
    SAVEDATA_FIELDS(READ_FIELD)
#undef READ_FIELD
  } catch (const BadField& e) {
    if (error) *error = std::string("field of the wrong type: ") + e.what();
    return std::nullopt;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  // Formation arrays of the wrong length are padded with empty cards or trimmed.
  s.Member_Car_Soldier.resize(kTrucks * kGrids);
  s.Member_Car_Hero.resize(kTrucks);
  return s;
}

}  // namespace game
