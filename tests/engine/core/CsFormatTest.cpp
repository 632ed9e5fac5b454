/*
 * Checks the exact text a value formatter produces, using tables that pair a value and a format
 * string with the expected result. The first three tests hand rows to FormatValue, one test each
 * for empty or near-empty formats, one-letter formats and digit patterns. The composite test goes
 * through Format and ToString, which take plain C++ values and do the wrapping themselves. The
 * last test feeds in malformed formats and expects FormatError.
 */
#include "engine/core/CsFormat.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FormatCase {
  CsFormat::Arg value;
  const char* format;
  const char* expected;
};

// These wrappers fix the argument's type, which changes the text: the float sum 0.1f + 0.2f prints
// as 0.3, the double sum as 0.30000000000000004.
CsFormat::Arg F(float v) { return CsFormat::MakeArg(v); }
CsFormat::Arg D(double v) { return CsFormat::MakeArg(v); }
CsFormat::Arg I(int v) { return CsFormat::MakeArg(v); }

TEST(CsFormatTest, DefaultTexts) {
  // Floats keep at most seven digits and turn to exponent form from 1E+07; doubles stay plain at
  // 123456789012345 and turn at 1E+15. On the small side 0.0001 is still plain and 0.00001 is not.
  // NaN and the infinities ignore the format given.
  const FormatCase cases[] = {
      {F(0.1f + 0.2f), "", "0.3"},
      {F(1.f / 3.f), "", "0.3333333"},
      {F(2.f), "", "2"},
      {F(-1.5f), "", "-1.5"},
      {F(123456.7f), "", "123456.7"},
      {F(12345678.f), "", "1.234568E+07"},
      {F(10000000.f), "", "1E+07"},
      {F(0.0001f), "", "0.0001"},
      {F(0.00001f), "", "1E-05"},
      {F(57.29578f), "", "57.29578"},
      {F(-0.f), "", "-0"},
      {D(0.1 + 0.2), "", "0.30000000000000004"},
      {D(100.0), "", "100"},
      {D(-60.0), "", "-60"},
      {D(1e15), "", "1E+15"},
      {D(123456789012345.0), "", "123456789012345"},
      {D(1e-5), "", "1E-05"},
      {D(0.1), "R", "0.1"},
      {I(-42), "", "-42"},
      {CsFormat::MakeArg(std::numeric_limits<long long>::min()), "", "-9223372036854775808"},
      {D(std::nan("")), "F2", "NaN"},
      {F(std::numeric_limits<float>::infinity()), "", "Infinity"},
      {D(-std::numeric_limits<double>::infinity()), "0.00", "-Infinity"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(CsFormat::FormatValue(c.value, c.format), c.expected) << c.format;
}

TEST(CsFormatTest, StandardFormats) {
  // Ties round away from zero, and they are judged on the short decimal form: 2.675 is stored
  // slightly below the tie, yet must give 2.68. A negative value that rounds to zero loses its
  // sign.
  const FormatCase cases[] = {
      {F(0.5f), "F2", "0.50"},
      {F(2.f), "F1", "2.0"},
      {D(2.5), "F0", "3"},
      {D(-2.5), "F0", "-3"},
      {D(0.125), "F2", "0.13"},
      {D(2.675), "F2", "2.68"},
      {F(1.005f), "F2", "1.01"},
      {D(-0.001), "F2", "0.00"},
      {D(9.999), "F2", "10.00"},
      {I(42), "F2", "42.00"},
      {D(1234567.891), "N", "1,234,567.89"},
      {D(-1234.5), "N0", "-1,235"},
      {D(999.5), "N0", "1,000"},
      {D(0.1234), "P", "12.34 %"},
      {D(1234.5678), "E", "1.234568E+003"},
      {D(-0.00012), "e2", "-1.20e-004"},
      {D(0.0), "E2", "0.00E+000"},
      {D(12345.0), "G3", "1.23E+04"},
      {I(12345), "G3", "1.23E+04"},
      {D(0.000123456), "g4", "0.0001235"},
      {I(42), "D5", "00042"},
      {I(-42), "D5", "-00042"},
      {I(255), "X", "FF"},
      {I(255), "x4", "00ff"},
      {I(-1), "X", "FFFFFFFF"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(CsFormat::FormatValue(c.value, c.format), c.expected) << c.format;
}

TEST(CsFormatTest, CustomFormats) {
  // Commas right after the last digit place divide by 1000 each, so "#,##0,," takes 1234567 to
  // 1.23 and prints 1. The section is chosen after rounding: -0.01 under "0.0" becomes zero and
  // takes the third section, or the first if there is no third. An empty second section falls back
  // to the first with a minus sign.
  const FormatCase cases[] = {
      {D(3.14159), "0.00", "3.14"},
      {F(0.5f), "0.00", "0.50"},
      {D(-0.004), "0.00", "0.00"},
      {I(42), "00000", "00042"},
      {I(123456), "00000", "123456"},
      {D(0.5), "#.##", ".5"},
      {D(0.0), "#", ""},
      {D(0.0), "0.#", "0"},
      {D(1234567.0), "#,##0", "1,234,567"},
      {D(1234567.0), "#,##0,,", "1"},
      {D(12.345), ".00", "12.35"},
      {D(0.256), "0%", "26%"},
      {D(1234.5), "0.00E+0", "1.23E+3"},
      {D(0.00012), "0.0e0", "1.2e-4"},
      {D(5.0), "00.0E-00", "50.0E-01"},
      {D(1234567890.0), "(###) ###-####", "(123) 456-7890"},
      {I(5), "0 'pts'", "5 pts"},
      {I(5), "\\#0", "#5"},
      {D(-5.0), "$#,##0.00", "-$5.00"},
      {D(-5.0), "0.0;(0.0)", "(5.0)"},
      {D(0.0), "0.0;(0.0);zero", "zero"},
      {D(-0.01), "0.0;(0.0);zero", "zero"},
      {D(-0.01), "0.0;(0.0)", "0.0"},
      {D(-7.0), "0;;zero", "-7"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(CsFormat::FormatValue(c.value, c.format), c.expected) << c.format;
}

TEST(CsFormatTest, CompositeFormats) {
  // A positive width pads on the left and a negative one on the right.
  EXPECT_EQ(CsFormat::Format("{0:00000}", 42), "00042");
  EXPECT_EQ(CsFormat::Format("[{0, 6}]", 1.5f), "[   1.5]");
  EXPECT_EQ(CsFormat::Format("[{0,-6}]", "ab"), "[ab    ]");
  EXPECT_EQ(CsFormat::Format("[{0,6:0.00}]", 3.14159), "[  3.14]");
  EXPECT_EQ(CsFormat::Format("{1} {0} {1}", "a", true), "True a True");
  EXPECT_EQ(CsFormat::Format("{{{0}}}", 'x'), "{x}");
  EXPECT_EQ(CsFormat::Format("[{0,3}]", "猫"), "[  猫]");  // alignment counts characters, not bytes
  const char* missing = nullptr;
  // A null C string counts as empty text.
  EXPECT_EQ(CsFormat::Format("<{0}>", missing), "<>");
  struct Named {
    std::string ToString() const { return "named"; }
  };
  EXPECT_EQ(CsFormat::Format("{0}", Named{}), "named");
  EXPECT_EQ(CsFormat::ToString(7, "000"), "007");
  EXPECT_EQ(CsFormat::ToString(2.f), "2");
}

TEST(CsFormatTest, BadFormatsThrowWithTheFormatNamed) {
  // Only one argument is passed, so index 1 is out of range; the other strings break the brace,
  // index or width syntax.
  const char* composites[] = {"{1}", "{0", "}", "{x}", "{0,}", "{0,a}"};
  for (const char* composite : composites) {
    try {
      CsFormat::Format(composite, 1);
      ADD_FAILURE() << composite << " did not throw";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(composite), std::string::npos) << e.what();
    }
  }
  // D and X accept integers only, and Q is not a known format letter.
  EXPECT_THROW(CsFormat::ToString(1.5, "D2"), FormatError);
  EXPECT_THROW(CsFormat::ToString(1.5, "X"), FormatError);
  EXPECT_THROW(CsFormat::ToString(1.5, "Q"), FormatError);
}

}  // namespace
}  // namespace engine
