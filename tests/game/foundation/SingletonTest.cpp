/*
 * Checks singletons built on first use, the logging methods a class gains from ClassExtension, and
 * the formatter for numbered placeholders. Log calls are read back through a LogCapture, which
 * keeps each line with its kind, while the formatter returns a success flag and writes its text to
 * an out parameter. Instances and the log level are shared state, so the singleton test resets the
 * registry first and the level test sets a level in each round.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "foundation/ClassExtension.h"
#include "foundation/Singleton.h"
#include "foundation/TextFormat.h"

namespace game {
namespace {

// `constructed` is static and outlives ResetAll, so it counts constructions across resets and the
// test zeroes it by hand.
struct Counter : Singleton<Counter> {
  Counter() { ++constructed; }
  int value = 0;
  static inline int constructed = 0;
};

TEST(Singleton, CreatesOnceAndResetsForTests) {
  SingletonRegistry::ResetAll();
  Counter::constructed = 0;
  EXPECT_FALSE(Counter::HasInstance());
  Counter& a = Counter::Instance();
  a.value = 7;
  EXPECT_EQ(&a, &Counter::GetInstance());
  EXPECT_EQ(Counter::constructed, 1);

  SingletonRegistry::ResetAll();
  EXPECT_FALSE(Counter::HasInstance());
  // `a` refers to the instance that was reset, so the new one is fetched through Instance() again.
  EXPECT_EQ(Counter::Instance().value, 0);
  EXPECT_EQ(Counter::constructed, 2);
}

namespace ns {
class Reporter : public ClassExtension {};
}  // namespace ns

TEST(ClassExtension, PrefixesShortClassNameAndFillsPlaceholders) {
  test::LogCapture log;
  ns::Reporter r;
  EXPECT_EQ(r.ClassName(), "Reporter");
  r.I("got {0} of {1}", 3, std::string("cash"));
  // The argument itself holds {0}: inserted text is not scanned again for placeholders.
  r.W("{0}", "careful {0}");
  r.E("x={0:N2} {{literal}}", 1.5f);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0], std::make_pair(LogKind::Info, std::string("[Reporter] got 3 of cash")));
  EXPECT_EQ(log.lines[1].second, "[Reporter] careful {0}");
  EXPECT_EQ(log.lines[1].first, LogKind::Warning);
  EXPECT_EQ(log.lines[2].second, "[Reporter] x=1.50 {literal}");
}

TEST(ClassExtension, GlobalLevelFiltersEachKind) {
  test::LogCapture log;
  ns::Reporter r;
  struct Case {
    int level;
    size_t info, warn, error;
  };
  // Info needs level 4 or more, warnings 3, errors 2; levels 1 and 0 silence all three.
  for (Case c : {Case{5, 1, 1, 1}, Case{4, 1, 1, 1}, Case{3, 0, 1, 1}, Case{2, 0, 0, 1},
                 Case{1, 0, 0, 0}, Case{0, 0, 0, 0}}) {
    log.Clear();
    ClassExtension::SetLogLevel(c.level);
    r.I("i");
    r.W("w");
    r.E("e");
    EXPECT_EQ(log.Count(LogKind::Info), c.info) << c.level;
    EXPECT_EQ(log.Count(LogKind::Warning), c.warn) << c.level;
    EXPECT_EQ(log.Count(LogKind::Error), c.error) << c.level;
  }
}

TEST(TextFormat, BadPlaceholdersStayAsWritten) {
  std::string out;
  // A false result still fills `out`, with the parts that failed left in place.
  EXPECT_FALSE(FormatComposite("a {1} b {x} c {", {"zero"}, out));
  EXPECT_EQ(out, "a {1} b {x} c {");
  EXPECT_TRUE(FormatComposite("{0}{0}", {"ab"}, out));
  EXPECT_EQ(out, "abab");
}

TEST(TextFormat, NumberFormatsApplyToNumericArguments) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* out;
  };
  const Case cases[] = {
      {"Lv.{0:D2}", {ToText(7)}, "Lv.07"},
      {"{0:N0} gold", {ToText(1500000)}, "1,500,000 gold"},
      {"{0:0.##}%", {ToText(12.5)}, "12.5%"},
      {"[{0,3}]", {"7"}, "[  7]"},
      // Text that is not a plain number keeps its letters under a number format.
      {"{0:D2}|{1:D3}|{2:N0}", {"abc", "007", "-0"}, "abc|007|-0"},
      // Without a format, numbers are written exactly as given.
      {"{0} {1}: {2}", {"0.30000000000000004", "1e5", "+3"}, "0.30000000000000004 1e5: +3"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_TRUE(FormatComposite(c.format, c.args, out)) << c.format;
    EXPECT_EQ(out, c.out) << c.format;
  }
  std::string out;
  // Only {0:D2} resolves, 5 becoming 05; {1} has no argument, x is no width, and the last brace
  // never closes.
  EXPECT_FALSE(FormatComposite("{0:D2} {1} } {0,x} {2:N0", {"5"}, out));
  EXPECT_EQ(out, "05 {1} } {0,x} {2:N0");
}

}  // namespace
}  // namespace game
