/*
 * Checks the foundation helpers against fixed inputs: short number formatting, weighted and
 * shuffled picks, day boundaries, list splitting, byte slices, area tests and arcs. Most calls are
 * plain input to output, but three helpers lean on process-wide state. The random generator is
 * seeded before each statistical test, the clock is replaced and then reset by a fixture, and the
 * battle's position lookup is registered and cleared inside one test. Leaving any of these set
 * would let one test change the result of another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "foundation/ArrayUtil.h"
#include "foundation/BattleLink.h"
#include "foundation/Extension.h"
#include "foundation/NumberUtil.h"
#include "foundation/StringExt.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

// The length that picks the unit is counted in characters, sign included. So "-1234" has five and
// passes unchanged, while "-12345" has six, keeps its first four characters "-123" and gains a
// point before the 3, giving "-12.3k". Input that is not a plain decimal number gives "0".
TEST(NumberUtil, UnitFormatTable) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"0", "0"},
      {"12345", "12345"},
      {"99999", "99999"},
      {"100000", "100.0k"},
      {"123456", "123.4k"},
      {"999999", "999.9k"},  // cut, never rounded
      {"1234567", "1234k"},
      {"9999999", "9999k"},
      {"12345678", "12.34m"},
      {"123456789", "123.4m"},
      {"1234567890", "1234m"},
      {"12345678901", "12.34b"},
      {"12345678901234", "12.34t"},
      {"123456789012345", "123.4t"},
      {"1234567890123456", "1234t"},
      {"12345678901234567", "12.34aa"},
      {"9223372036854775807", "9223aa"},
      {"-1234", "-1234"},
      {"-12345", "-12.3k"},
      {"-123456", "-123k"},
      {"-1234567", "-1.23m"},
      {"+12345", "+12.3k"},
      {"", "0"},
      {"abc", "0"},
      {"null", "0"},
      {"12a45", "0"},
      {"1.", "0"},
      {"-", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberUtil::UnitFormat(c.in), c.out) << c.in;
}

TEST(NumberUtil, UnitFormatSuffixBoundaries) {
  // Lengths 6..89: the suffix changes at every third length, skipping AR, AS and AT; from 89
  // characters on the last suffix stays and two whole digits remain.
  for (int L = 6; L <= 95; ++L) {
    // A leading 1 followed by 7s makes a misplaced point or a wrong cut visible in the comparison.
    std::string s(static_cast<size_t>(L), '7');
    s[0] = '1';
    // One unit step covers three lengths. Length 6 gives (6-2)/3 = 1, as do 7 and 8-1, while 8
    // gives 2; the cap of 29 is reached at length 89.
    int u = std::min((L - 2) / 3, 29);
    // The count of characters before the point runs 3, 4, 2 as the length grows through 6, 7, 8.
    // Capping the length at 89 holds it at 89 - 87 = 2 for longer input.
    int k = std::min(L, 89) - 3 * u;
    std::string expect = s.substr(0, 4);
    // With four whole characters there is no room left for a decimal, so no point is written:
    // length 7 gives "1777k".
    if (k < 4) expect.insert(static_cast<size_t>(k), ".");
    std::string suffix(NumberUtil::UNIT[static_cast<size_t>(u)]);
    for (char& ch : suffix) ch = static_cast<char>(std::tolower(ch));
    EXPECT_EQ(NumberUtil::UnitFormat(s), expect + suffix) << L;
  }
  EXPECT_EQ(NumberUtil::UNIT[21], "AQ");
  EXPECT_EQ(NumberUtil::UNIT[22], "AU");
  EXPECT_EQ(NumberUtil::UNIT[29], "BB");
  // 66 characters give (66-2)/3 = 21 and 66 - 63 = 3 whole digits. Three more characters move to
  // index 22, so AQ is followed directly by AU.
  EXPECT_EQ(NumberUtil::UnitFormat(std::string(66, '1')), "111.1aq");
  EXPECT_EQ(NumberUtil::UnitFormat(std::string(69, '1')), "111.1au");
  EXPECT_EQ(NumberUtil::UnitFormat(std::int64_t{100000}), "100.0k");
  // The smallest 64-bit value has no positive counterpart, so a formatter that negated it would
  // overflow. Its text is 20 characters long, which gives unit 6 and two characters before the
  // point, "-9".
  EXPECT_EQ(NumberUtil::UnitFormat(std::numeric_limits<std::int64_t>::min()), "-9.22ab");
}

TEST(NumberUtil, IsNumeric) {
  for (const char* yes : {"0", "-1", "+1", "12.5", "007"}) EXPECT_TRUE(NumberUtil::IsNumeric(yes));
  // A point needs digits on both sides; exponents, surrounding spaces, repeated signs and a second
  // point are refused as well.
  for (const char* no : {"", "+", "1.", ".5", "1e5", " 1", "1 ", "--1", "1.2.3"})
    EXPECT_FALSE(NumberUtil::IsNumeric(no)) << no;
}

TEST(NumberUtil, WeightedPick) {
  // A fixed seed makes the counts below repeatable, so the tolerances cannot fail by chance from
  // one run to the next.
  engine::Random::Seed(11);
  std::vector<char> items{'a', 'b', 'c'};
  for (int i = 0; i < 200; ++i) EXPECT_EQ(NumberUtil::GetObjectByWeight({0, 0, 5}, items), 'c');
  // When no weight is positive, or there are no weights, the first item is returned rather than
  // nothing.
  EXPECT_EQ(NumberUtil::GetObjectByWeight({0, 0, 0}, items), 'a');
  EXPECT_EQ(NumberUtil::GetObjectByWeight({}, items), 'a');
  std::map<char, int> counts;
  // Two weights for three items leave 'c' without a share, so 'a' and 'b' split the 4000 draws
  // evenly.
  for (int i = 0; i < 4000; ++i) ++counts[*NumberUtil::GetObjectByWeight({1, 1}, items)];
  EXPECT_NEAR(counts['a'], 2000, 200);
  EXPECT_NEAR(counts['b'], 2000, 200);
  EXPECT_FALSE(NumberUtil::GetObjectByWeight<char>({1}, {}).has_value());
  // All the weight sits on index 1 but the list has one item, so the pick has nothing to return
  // and yields an empty optional. An empty item list does the same.
  EXPECT_FALSE(NumberUtil::GetObjectByWeight<char>({0, 5}, {'x'}).has_value());
}

TEST(NumberUtil, RandomIndexArrayIsAUniformOrder) {
  engine::Random::Seed(3);
  EXPECT_EQ(NumberUtil::GetRandomIndexArray(0), std::vector<int>{});
  EXPECT_EQ(NumberUtil::GetRandomIndexArray(1), std::vector<int>{0});
  std::map<std::vector<int>, int> seen2, seen3;
  // Each result is used whole as a map key, so the map counts orders rather than single positions.
  // A shuffle that favours some orders would show up here even if every index appeared equally
  // often in each place.
  for (int i = 0; i < 600; ++i) ++seen2[NumberUtil::GetRandomIndexArray(2)];
  for (int i = 0; i < 6000; ++i) ++seen3[NumberUtil::GetRandomIndexArray(3)];
  EXPECT_EQ(seen2.size(), 2u);
  for (auto& [order, n] : seen2) EXPECT_NEAR(n, 300, 60);
  ASSERT_EQ(seen3.size(), 6u);  // every one of the 3! orders turns up about equally often
  for (auto& [order, n] : seen3) EXPECT_NEAR(n, 1000, 150);
}

class TimeToolTest : public ::testing::Test {
 protected:
  // The clock is shared by the whole process, so the fake one must be removed even when a test
  // fails.
  void TearDown() override { TimeTool::ResetClock(); }
  static void SetNow(double s) {
    // The value is captured by copy because the clock function is called after SetNow has
    // returned.
    TimeTool::SetClock([s] { return s; });
  }
};

TEST_F(TimeToolTest, StampRoundsToNearestSecond) {
  SetNow(1700000000.4);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1700000000);
  SetNow(1700000000.6);
  EXPECT_EQ(TimeTool::GetTimeStamp(), 1700000001);
  EXPECT_EQ(TimeTool::GetUTCNow().time_since_epoch().count(), 1700000001);
}

TEST_F(TimeToolTest, DayChangesAtSixteenUtc) {
  // 2026-12-27 00:00:00 UTC
  const std::int64_t midnight = 1798329600;
  // 16:00 UTC is midnight in UTC+8, where the helper's day begins. The day then runs for 86400
  // seconds, from this second up to but not including the same second a day later.
  const std::int64_t sixteen = midnight + 16 * 3600;
  SetNow(static_cast<double>(sixteen));
  EXPECT_FALSE(TimeTool::IsToday(sixteen - 1));  // 15:59:59 UTC: the zone's previous day
  EXPECT_TRUE(TimeTool::IsToday(sixteen));
  EXPECT_TRUE(TimeTool::IsToday(sixteen + 86399));
  EXPECT_FALSE(TimeTool::IsToday(sixteen + 86400));
  SetNow(static_cast<double>(sixteen - 1));
  EXPECT_TRUE(TimeTool::IsToday(midnight));  // both 08:00..23:59 in UTC+8 of one day
  EXPECT_FALSE(TimeTool::IsToday(sixteen));
  EXPECT_TRUE(TimeTool::IsSameDay(-1, -1));  // before 1970 still works
  // Five seconds into the day is brought back to the day's first second, still expressed as a UTC
  // stamp.
  EXPECT_EQ(TimeTool::DayStart(sixteen + 5), sixteen);
}

TEST(StringExt, Splitters) {
  // The three bytes are the UTF-8 form of the full-width colon, accepted as a separator beside the
  // ASCII ones. The literal is broken before the 3 because a hex escape takes in every hex digit
  // that follows it.
  EXPECT_EQ(StringExt::Convert2IntArrayTwo("1;2\xEF\xBC\x9A"
                                           "3"),
            (std::vector<int>{1, 2, 3}));
  // An empty or non-numeric piece becomes -1 and keeps its place, so later values do not shift. A
  // wholly empty string is different and gives a single 0.
  EXPECT_EQ(StringExt::Convert2IntArrayTwo("1;;x"), (std::vector<int>{1, -1, -1}));
  EXPECT_EQ(StringExt::Convert2IntArrayTwo(""), (std::vector<int>{0}));
  EXPECT_EQ(StringExt::Convert2IntArrayTwo(" 4 : -5\xEF\xBC\x9B+6 "), (std::vector<int>{4, -5, 6}));
  // 99999999999 does not fit in an int and is treated like any other unreadable piece, not wrapped
  // or clamped.
  EXPECT_EQ(StringExt::Convert2IntArrayTwo("99999999999;2"), (std::vector<int>{-1, 2}));
  // This splitter cuts at '|' alone, so "1;2" stays in one piece and the result is text, not
  // numbers. The empty piece between the two bars is kept.
  EXPECT_EQ(StringExt::Convert2IntArrayOne(" 1;2|3||4 "),
            (std::vector<std::string>{"1;2", "3", "", "4"}));
  EXPECT_EQ(StringExt::Convert2IntArrayOne(""), (std::vector<std::string>{""}));
}

TEST(ArrayUtil, SubByte) {
  std::vector<std::uint8_t> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(ArrayUtil::SubByte(ten, 4, 10), (std::vector<std::uint8_t>{4, 5, 6, 7, 8, 9}));
  // A negative start is moved to 0. A range that reaches past the end is cut there, as in the case
  // above.
  EXPECT_EQ(ArrayUtil::SubByte(ten, -3, 2), (std::vector<std::uint8_t>{0, 1}));
  // A third argument of 0 means "through to the end", not an empty slice.
  EXPECT_EQ(ArrayUtil::SubByte(ten, 8, 0), (std::vector<std::uint8_t>{8, 9}));
  EXPECT_TRUE(ArrayUtil::SubByte(ten, 10, 1).empty());
  EXPECT_TRUE(ArrayUtil::SubByte(nullptr, 5, 0, 1).empty());
}

TEST(Extension, IsInAreaRadiusAndSector) {
  using engine::Vector3;
  const Vector3 o{0, 0, 0}, fwd{0, 0, 1};
  EXPECT_TRUE(Extension::IsInArea(o, fwd, {0, 0, 5}, 360, 5));
  EXPECT_FALSE(Extension::IsInArea(o, fwd, {0, 0, 5.01f}, 360, 5));
  // A radius of 0 switches the distance check off, and the radius itself is inclusive, as the
  // exact 5 above shows.
  EXPECT_TRUE(Extension::IsInArea(o, fwd, {0, 0, 1e6f}, 360, 0));
  EXPECT_FALSE(Extension::IsInArea(std::nullopt, fwd, {0, 0, 1}, 360, 0));
  auto at = [](float deg) {
    // The angle is measured from the +z forward direction towards +x, at a distance of 3, well
    // within the radius of 10 used below.
    float r = deg * 3.14159265f / 180.f;
    return Vector3{std::sin(r) * 3.f, 0, std::cos(r) * 3.f};
  };
  // The angle is the full width of the sector, so 90 allows 45 degrees to either side: 44 is in
  // and 46 is out.
  EXPECT_TRUE(Extension::IsInArea(o, fwd, at(44), 90, 10));
  EXPECT_FALSE(Extension::IsInArea(o, fwd, at(46), 90, 10));
  // A target on the origin has no direction to compare, yet it counts as inside even a narrow
  // sector.
  EXPECT_TRUE(Extension::IsInArea(o, fwd, o, 10, 10));

  // A unit's position comes from the battle's registration.
  const engine::ecs::Entity unit{2, 0};
  // With no lookup registered the unit has no position, and the answer is false even with an
  // unlimited radius.
  EXPECT_FALSE(Extension::IsInArea(unit, fwd, {0, 0, 1}, 360, 0));
  BattleLink::SetEntityPosition([](engine::ecs::Entity) {
    return std::optional<Vector3>({0, 0, 4});
  });
  // The lookup puts the unit at z = 4, so z = 1 is exactly 3 away and in range, while z = 0 is 4
  // away and out.
  EXPECT_TRUE(Extension::IsInArea(unit, fwd, {0, 0, 1}, 360, 3));
  EXPECT_FALSE(Extension::IsInArea(unit, fwd, {0, 0, 0}, 360, 3));
  // The lookup would answer for any entity, so this false comes from the default entity itself
  // being refused.
  EXPECT_FALSE(Extension::IsInArea(engine::ecs::Entity{}, fwd, {0, 0, 1}, 360, 0));
  BattleLink::ResetForTests();
}

TEST(Extension, TargetStraightAheadIsNeverMissed) {
  using engine::Vector3;
  // Directions whose normalised dot product rounds just above 1.
  int checked = 0;
  for (int i = 1; i < 2000; ++i) {
    float k = 0.1f + 0.37f * static_cast<float>(i);
    Vector3 p{0.3f * i, -1.7f, 2.9f};
    Vector3 dir{0.577f, 0.577f + 1e-4f * (i % 7), 0.577f};
    Vector3 target{p.x + dir.x * k, p.y + dir.y * k, p.z + dir.z * k};
    // acos of a value even slightly above 1 is NaN, and comparing NaN with the half angle is
    // false. A one-degree sector with no radius limit leaves that rounding as the likely way to
    // miss.
    EXPECT_TRUE(Extension::IsInArea(p, dir, target, 1.f, 0)) << i;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(Extension, ParabolaEndsAndTop) {
  engine::Vector2 s{0, 0}, e{10, 4};
  auto a = Extension::Parabola(s, e, 3, 0);
  auto b = Extension::Parabola(s, e, 3, 1);
  auto m = Extension::Parabola(s, e, 3, 0.5f);
  EXPECT_FLOAT_EQ(a.x, 0);
  EXPECT_FLOAT_EQ(a.y, 0);
  EXPECT_FLOAT_EQ(b.x, 10);
  EXPECT_FLOAT_EQ(b.y, 4);
  EXPECT_FLOAT_EQ(m.x, 5);
  // The base line is at y = 2 halfway, and the arc adds its full height of 3 there.
  EXPECT_FLOAT_EQ(m.y, 2 + 3);
  auto past = Extension::Parabola(s, e, 3, 1.5f);  // base clamped, arc not
  EXPECT_FLOAT_EQ(past.x, 10);
  // The arc term is 4 * 3 * (t - t²). At t = 1.5 it is 12 * -0.75 = -9, so the point falls to 4 -
  // 9 = -5 below the clamped end.
  EXPECT_FLOAT_EQ(past.y, 4 + 12 * (1.5f - 2.25f));
}

}  // namespace
}  // namespace game
