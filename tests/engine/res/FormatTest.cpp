/*
 * Checks how single values become text under a format, and how composite texts with numbered
 * placeholders are filled. ToString handles one value, Format fills a whole text, and TryFormat
 * also tells whether the text was well formed. Malformed text is no exception: it comes back
 * unchanged in the default mode, while the lenient mode fills the good placeholders and keeps the
 * bad ones as written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/i18n/Format.h"

using engine::Format;
using engine::FormatArg;
using engine::ToString;

namespace {

// One table row; the value's C++ type matters, since 0.1f and 0.1 follow different digit limits.
struct Case {
  FormatArg value;
  const char* format;
  const char* expected;
};

TEST(Format, NumberFormatTable) {
  // Some rows pin down rules that are easy to break. Floats turn to exponents from 1E+07 and
  // doubles from 1E+15. A negative value that rounds to zero loses its sign, so -0.004 with F2
  // gives 0.00. Halves round away from zero: 0.125 as a percentage is 12.5 and prints 13%. A
  // second section replaces the minus sign, so -3 with "0;(0)" gives (3).
  const Case cases[] = {
      // Default text: floats with 7 significant digits, doubles with 15.
      {1.5f, "", "1.5"},
      {2.0f, "", "2"},
      {0.1f, "", "0.1"},
      {33.333336f, "", "33.33334"},
      {(2.0f / 3.0f) * 100.0f, "", "66.66667"},
      {1234567.0f, "", "1234567"},
      {1e7f, "", "1E+07"},
      {1e8f, "", "1E+08"},
      {-2.5f, "", "-2.5"},
      {0.0001, "", "0.0001"},
      {0.00001, "", "1E-05"},
      {0.1, "", "0.1"},
      {1.0 / 3.0, "", "0.333333333333333"},
      {123456789012345.0, "", "123456789012345"},
      {1e15, "", "1E+15"},
      {-0.0f, "", "0"},
      {-7, "", "-7"},
      {std::int64_t{9000000000}, "", "9000000000"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {true, "", "True"},
      // D: integers padded to the digit count.
      {7, "D2", "07"},
      {123, "D2", "123"},
      {-5, "D2", "-05"},
      {0, "D2", "00"},
      {42, "D", "42"},
      {1.5f, "D2", "1.5"},  // not an integer: default text
      // N: group separators, rounding half away from zero.
      {1234567, "N0", "1,234,567"},
      {999, "N0", "999"},
      {-1234, "N0", "-1,234"},
      {1234.5, "N0", "1,235"},
      {0, "N0", "0"},
      {1234.5, "N2", "1,234.50"},
      {1234, "N", "1,234.00"},
      {std::int64_t{12345678901}, "N0", "12,345,678,901"},
      // F and G with precision.
      {2.45, "F1", "2.5"},
      {3, "F2", "3.00"},
      {-0.004, "F2", "0.00"},
      {1234.5678, "G6", "1234.57"},
      {0.5f, "G", "0.5"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      // Custom formats.
      {12.5, "0.##", "12.5"},
      {12.0, "0.##", "12"},
      {33.333336f, "0.##", "33.33"},
      {0.005, "0.##", "0.01"},
      {0.004, "0.##", "0"},
      {200.0 / 3.0, "0.##", "66.67"},
      {-1.234, "0.##", "-1.23"},
      {-0.001, "0.##", "0"},
      {0.25f, "0.0", "0.3"},
      {3.0, "0.0", "3.0"},
      {5, "00", "05"},
      {1234567, "#,##0", "1,234,567"},
      {0.5, "#.##", ".5"},
      {0.125, "0%", "13%"},
      {12.5, "0.0 'pts'", "12.5 pts"},
      {-3, "0;(0)", "(3)"},
      {0, "0;(0);zero", "zero"},
      // Quoted and escaped characters are literals, a quoted ';' splits no section.
      {7, "\\#0", "#7"},
      {-7, "'neg;'0;'x;'0", "x;7"},
      // Non-finite values.
      {std::nan(""), "", "NaN"},
      {std::numeric_limits<double>::infinity(), "0.##", "Infinity"},
      // Texts ignore the format.
      {"abc", "D2", "abc"},
  };
  for (const auto& c : cases) {
    // The format is added to the message because the rows share this one line.
    EXPECT_EQ(ToString(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
  }
}

TEST(Format, CompositePlaceholders) {
  EXPECT_EQ(Format("{0} {1}", "Level", 3), "Level 3");
  EXPECT_EQ(Format("{0}{1}%", "Loading", 33.333336f), "Loading33.33334%");
  EXPECT_EQ(Format("{1}/{0}", 10, 3), "3/10");
  EXPECT_EQ(Format("{0}d {1}h {2}m", 2, 5, 0), "2d 5h 0m");
  EXPECT_EQ(Format("Lv.{0:D2} x{1:N0}", 7, 1500000), "Lv.07 x1,500,000");
  EXPECT_EQ(Format("{0:0.##}%", 12.5), "12.5%");
  // Doubled braces stand for single ones and are not placeholders, so only the last {0} is filled.
  EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
  EXPECT_EQ(Format("}}{{"), "}{");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(Format("[{0,3}]", 7), "[  7]");
  EXPECT_EQ(Format("[{0,-3}]", 7), "[7  ]");
  EXPECT_EQ(Format("{0}{0}", "ab"), "abab");
  EXPECT_EQ(Format("{0}", std::string("text")), "text");
  EXPECT_EQ(Format("{0}", std::int64_t{-5}), "-5");
  EXPECT_EQ(Format("{0}", 7u), "7");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
  // The expected literal is split because a hex escape takes as many hex digits as follow; joined,
  // the 1 would become part of the last escape.
  EXPECT_EQ(Format("\xe4\xbd\xa0{0}", 1),
            "\xe4\xbd\xa0"
            "1");
}

TEST(Format, MalformedTextIsReturnedAsIs) {
  // Besides broken syntax the list holds an index with no argument ({1}), a width that is too
  // large and an index too big for an int.
  const char* bad[] = {"{0",   "{a}",       "{1}",           "x}y", "{0:D2", "{-1}",
                       "{0,}", "{0,99999}", "{99999999999}", "{}",  "{ 0}"};
  for (const char* f : bad) {
    // Starts with another text to prove that a failed call still writes the original into out.
    std::string out = "unchanged?";
    FormatArg one[] = {FormatArg(5)};
    EXPECT_FALSE(engine::TryFormat(f, one, out)) << f;
    EXPECT_EQ(out, f);
    EXPECT_EQ(Format(f, 5), f);
  }
}

TEST(Format, LenientModeKeepsBadPlaceholdersAndFillsTheRest) {
  const FormatArg one[] = {FormatArg(5)};
  struct Case {
    const char* format;
    const char* out;
  };
  // Bad pieces are copied through in place, an unclosed one up to the end of the text. The result
  // is still false, so callers can tell that something was left unfilled.
  const Case cases[] = {
      {"{0:D2} {1}", "05 {1}"},         {"a } {0}", "a } 5"},
      {"{x} {0,x} {0}", "{x} {0,x} 5"}, {"{0} {99999999999}", "5 {99999999999}"},
      {"{0} {0:D3", "5 {0:D3"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_FALSE(engine::TryFormat(c.format, one, out, engine::FormatMode::Lenient)) << c.format;
    EXPECT_EQ(out, c.out) << c.format;
  }
  std::string out;
  // With nothing wrong the lenient mode returns true; "{{", "{0}" and "}}" give the brace, the 5
  // and the brace.
  EXPECT_TRUE(engine::TryFormat("{{{0}}}", one, out, engine::FormatMode::Lenient));
  EXPECT_EQ(out, "{5}");
}

}  // namespace
