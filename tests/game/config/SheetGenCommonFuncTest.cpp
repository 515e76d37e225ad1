// Cell parsers and packet primitives, as one table of cases.
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <variant>

#include "config/DynamicPacket.h"
#include "config/SheetGenCommonFunc.h"
#include "game/config/ConfigTestSupport.h"

namespace game {
namespace {

using IntList = std::vector<std::int32_t>;
using FloatList = std::vector<float>;
using StrList = std::vector<std::string>;
using IntInt = std::vector<std::pair<std::int32_t, std::int32_t>>;
using IntStr = std::vector<std::pair<std::int32_t, std::string>>;
using StrInt = std::vector<std::pair<std::string, std::int32_t>>;
using StrFloat = std::vector<std::pair<std::string, float>>;

// Picks the parser function a row runs through. The switch in the test ties each value to one type
// inside CellCase::want, so a new value needs a case there and, for a new result type, a new
// alternative in the variant.
enum class Parser {
  ListInt,
  ListFloat,
  ListString,
  DictIntInt,
  DictIntString,
  DictStringInt,
  DictStringFloat,
  Int,
  Float
};

// Rows that must fail leave want as {}, which is std::monostate. The test reads want only when ok
// is true, because std::get on the wrong alternative throws.
struct CellCase {
  Parser parser;
  std::string cell;
  bool ok;
  std::variant<std::monostate, IntList, FloatList, StrList, IntInt, IntStr, StrInt, StrFloat,
               std::int32_t, float>
      want;
};

// Copies a dictionary into a vector of pairs in iteration order, so comparing the result checks
// the order of the entries as well as their contents.
template <class K, class V>
std::vector<std::pair<K, V>> Entries(const OrderedDict<K, V>& d) {
  return {d.begin(), d.end()};
}

// A region that writes "2,5" for two and a half.
struct CommaDecimal : std::numpunct<char> {
  // The base class keeps its empty grouping, so the comma is read as the decimal point and not as
  // a separator of thousands.
  char do_decimal_point() const override { return ','; }
};

// Makes the comma region the program's global C++ locale for one scope. (The C locale cannot be
// built from a facet; the cell parsers use std::from_chars, which follows neither.)
class CommaLocale {
 public:
  // std::locale::global returns the locale it replaces, which is kept for the destructor. The new
  // locale owns the facet by reference count, so nothing here deletes it.
  CommaLocale()
      : saved_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {}
  // Runs even when an ASSERT leaves the test early, so later tests do not inherit the comma.
  ~CommaLocale() { std::locale::global(saved_); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

 private:
  std::locale saved_;
};

TEST(CellParsers, TableOfCases) {
  // Map cells split on '|' into entries, then on ';' into key and value. In "1;10|" the second
  // entry is empty and becomes {0, 0}; "|" has two such entries, so key 0 would come twice, which
  // is refused as in "1;10|1;20". A missing value gives zero or empty text, but a number that is
  // announced and left out, as in "1;", fails. Parts past the second are dropped: "1;2;3" keeps
  // {1, 2}.
  const std::vector<CellCase> cases = {
      // Lists of int: one value without separator, empty parts skipped.
      {Parser::ListInt, "5", true, IntList{5}},
      {Parser::ListInt, "1;;2;", true, IntList{1, 2}},
      {Parser::ListInt, ";", true, IntList{}},
      {Parser::ListInt, "NULL", true, IntList{}},
      {Parser::ListInt, "", true, IntList{}},
      {Parser::ListInt, "null", false, {}},
      {Parser::ListInt, " -7 ; +3", true, IntList{-7, 3}},
      {Parser::ListInt, "2147483648", false, {}},
      {Parser::ListInt, "-2147483648", true, IntList{INT32_MIN}},
      {Parser::ListInt, "1.5", false, {}},
      // Lists of float: every part parsed, an empty one fails.
      {Parser::ListFloat, "2.5", true, FloatList{2.5f}},
      {Parser::ListFloat, "1.5;2", true, FloatList{1.5f, 2.0f}},
      {Parser::ListFloat, "1.5;", false, {}},
      {Parser::ListFloat, "1,000.5;-2e1", true, FloatList{1000.5f, -20.0f}},
      {Parser::ListFloat, "1,5", true, FloatList{15.0f}},  // "," between digits is ignored
      // Lists of text keep empty parts.
      {Parser::ListString, "a", true, StrList{"a"}},
      {Parser::ListString, "a;;b;", true, StrList{"a", "", "b", ""}},
      {Parser::ListString, "null", true, StrList{"null"}},
      {Parser::ListString, "NULL", true, StrList{}},
      // Maps.
      {Parser::DictIntInt, "1;10|2;20", true, IntInt{{1, 10}, {2, 20}}},
      {Parser::DictIntInt, "1", true, IntInt{{1, 0}}},
      {Parser::DictIntInt, ";5", true, IntInt{{0, 5}}},
      {Parser::DictIntInt, "1;2;3", true, IntInt{{1, 2}}},
      {Parser::DictIntInt, "1;10|", true, IntInt{{1, 10}, {0, 0}}},
      {Parser::DictIntInt, "1;10|1;20", false, {}},
      {Parser::DictIntInt, "1;", false, {}},
      {Parser::DictIntInt, "|", false, {}},
      {Parser::DictIntInt, "NULL", true, IntInt{}},
      {Parser::DictIntInt, "x;1", false, {}},
      {Parser::DictIntString, "3", true, IntStr{{3, ""}}},
      {Parser::DictStringInt, "|a;1", true, StrInt{{"", 0}, {"a", 1}}},
      {Parser::DictStringFloat, "sprintTime;0.25|sprintDistance;4", true,
       StrFloat{{"sprintTime", 0.25f}, {"sprintDistance", 4.0f}}},
      // Numbers.
      {Parser::Int, " 42\t", true, std::int32_t{42}},
      {Parser::Int, "+", false, {}},
      {Parser::Int, "99999999999", false, {}},
      {Parser::Int, "000000000000012", true, std::int32_t{12}},
      {Parser::Float, "1e3", true, 1000.0f},
      {Parser::Float, ".5", true, 0.5f},
      {Parser::Float, "5.", true, 5.0f},
      {Parser::Float, "1e", false, {}},
      {Parser::Float, "inf", false, {}},
      {Parser::Float, "nan", false, {}},
      {Parser::Float, "1e39", false, {}},
      {Parser::Float, ",5", false, {}},
  };
  // Parsing must not follow the program's locale: run the cases under a comma decimal point,
  // after checking that the switch took effect (a stream now reads "2,5" as two and a half).
  CommaLocale comma;
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  {
    // A stream takes the global locale when it is built, so this one must come after the switch.
    // The classic locale would stop at the comma and give 2.
    std::istringstream in("2,5");
    double d = 0;
    in >> d;
    ASSERT_EQ(d, 2.5) << "the comma locale is not in effect";
  }
  for (const auto& c : cases) {
    SCOPED_TRACE("cell '" + c.cell + "'");
    // Fresh for each row, so a message left by an earlier failure cannot satisfy the check after
    // the switch.
    std::string error;
    switch (c.parser) {
      case Parser::ListInt: {
        auto r = SheetGenCommonFunc::GetListInt(c.cell, ';', &error);
        // ASSERT and not EXPECT, because *r on an empty result is undefined. A mismatch therefore
        // ends the whole table, and the trace names the cell it stopped at.
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(*r, std::get<IntList>(c.want));
        }
        break;
      }
      case Parser::ListFloat: {
        auto r = SheetGenCommonFunc::GetListFloat(c.cell, ';', &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          // Exact comparison works because the expected values, such as 2.5 and 1000.5, fit a
          // float without rounding.
          EXPECT_EQ(*r, std::get<FloatList>(c.want));
        }
        break;
      }
      case Parser::ListString: {
        auto r = SheetGenCommonFunc::GetListString(c.cell, ';', &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(*r, std::get<StrList>(c.want));
        }
        break;
      }
      case Parser::DictIntInt: {
        auto r = SheetGenCommonFunc::GetDictIntInt(c.cell, '|', ';', &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(Entries(*r), std::get<IntInt>(c.want));
        }
        break;
      }
      case Parser::DictIntString: {
        auto r = SheetGenCommonFunc::GetDictIntString(c.cell, '|', ';', &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(Entries(*r), std::get<IntStr>(c.want));
        }
        break;
      }
      case Parser::DictStringInt: {
        auto r = SheetGenCommonFunc::GetDictStringInt(c.cell, '|', ';', &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(Entries(*r), std::get<StrInt>(c.want));
        }
        break;
      }
      case Parser::DictStringFloat: {
        auto r = SheetGenCommonFunc::GetDictStringFloat(c.cell, '|', ';', &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(Entries(*r), std::get<StrFloat>(c.want));
        }
        break;
      }
      case Parser::Int: {
        auto r = SheetGenCommonFunc::ParseInt(c.cell, &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(*r, std::get<std::int32_t>(c.want));
        }
        break;
      }
      case Parser::Float: {
        auto r = SheetGenCommonFunc::ParseFloat(c.cell, &error);
        ASSERT_EQ(r.has_value(), c.ok) << error;
        if (c.ok) {
          EXPECT_EQ(*r, std::get<float>(c.want));
        }
        break;
      }
    }
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
}

// Each primitive: the bytes it is given, what it reads and how far it moves.
TEST(DynamicPacket, PrimitivesTableOfCases) {
  enum class Read { Int, Float, Bool, Str };
  // consumed is the packet's position after the read. It equals the number of bytes used because
  // each packet starts at 0, and it stays 0 for a read that fails.
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    Read read;
    // The texts are spelled as std::string because a plain literal can also convert to bool,
    // another alternative here.
    std::variant<std::int32_t, float, bool, std::string> want;
    std::size_t consumed;
    bool fails;
  };
  using test::Bytes;
  // A text is a four-byte count and then that many bytes; consumed counts the input, not the
  // result. The quoted text has 8 bytes, so 12 are used. Quotes come off both ends until another
  // character is met: three of them leave nothing, while the pair around b stays. A stray 0xFF
  // grows into the three-byte U+FFFD, yet 4 + 3 = 7 bytes are used. The two bytes of a cut-off
  // character give one replacement together.
  const std::vector<Case> cases = {
      {"int32 little-endian", Bytes().I32(-2).b, Read::Int, std::int32_t{-2}, 4, false},
      {"float32", Bytes().F32(1.25f).b, Read::Float, 1.25f, 4, false},
      {"bool 0", {0}, Read::Bool, false, 1, false},
      {"bool 2 is true", {2}, Read::Bool, true, 1, false},
      {"empty text takes 4 bytes", Bytes().I32(0).U8('x').b, Read::Str, std::string(), 4, false},
      {"quotes around a text go", Bytes().Str("\"a \"b\" \"").b, Read::Str, std::string("a \"b\" "),
       12, false},
      {"only quotes", Bytes().Str("\"\"\"").b, Read::Str, std::string(), 7, false},
      {"invalid UTF-8 replaced",
       Bytes()
           .Str("a\xFF"
                "b")
           .b,
       Read::Str,
       std::string("a\xEF\xBF\xBD"
                   "b"),
       7, false},
      {"truncated UTF-8 replaced", Bytes().Str("\xE4\xB8").b, Read::Str,
       std::string("\xEF\xBF\xBD"), 6, false},
      {"short int", {1, 2, 3}, Read::Int, std::int32_t{0}, 0, true},
      {"short bool", {}, Read::Bool, false, 0, true},
      {"negative text count", Bytes().I32(-1).b, Read::Str, std::string(), 0, true},
      {"oversized text count", Bytes().I32(0x7fffffff).U8('a').b, Read::Str, std::string(), 0,
       true},
      {"text cut short", Bytes().I32(5).U8('a').b, Read::Str, std::string(), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicPacket p(c.bytes);
    switch (c.read) {
      case Read::Int:
        EXPECT_EQ(p.PackReadInt32(), std::get<std::int32_t>(c.want));
        break;
      case Read::Float:
        EXPECT_EQ(p.PackReadFloat(), std::get<float>(c.want));
        break;
      case Read::Bool:
        EXPECT_EQ(p.PackReadBoolean(), std::get<bool>(c.want));
        break;
      case Read::Str:
        EXPECT_EQ(p.PackReadString(), std::get<std::string>(c.want));
        break;
    }
    EXPECT_EQ(p.HasError(), c.fails) << p.Error();
    EXPECT_EQ(p.Position(), c.consumed);
    // A bad text count leaves the position at 0, so the four count bytes are given back. In the
    // row with count -1 those bytes would read as -1, yet the next PackReadInt32 must give 0: the
    // error sticks to the packet.
    if (c.fails) {
      EXPECT_FALSE(p.Error().empty());
      EXPECT_EQ(p.ErrorOffset(), 0u);
      // After a failure every read gives zero and stays put.
      EXPECT_EQ(p.PackReadInt32(), 0);
      EXPECT_EQ(p.Position(), c.consumed);
    }
  }
}

TEST(DynamicPacket, ReadBytesChecksItsCount) {
  DynamicPacket p(test::Bytes().I32(7).b);
  EXPECT_TRUE(p.PackReadBytes(-1).empty());
  EXPECT_TRUE(p.HasError());
  // A second packet is needed because the first one stays failed.
  DynamicPacket q(test::Bytes().I32(7).b);
  EXPECT_EQ(q.PackReadBytes(3), (std::vector<std::uint8_t>{7, 0, 0}));
  // Three of the four bytes are gone, so a request for two is refused whole, not cut to the one
  // left. The error offset is where this read began.
  EXPECT_TRUE(q.PackReadBytes(2).empty());
  EXPECT_TRUE(q.HasError());
  EXPECT_EQ(q.ErrorOffset(), 3u);
}

}  // namespace
}  // namespace game
