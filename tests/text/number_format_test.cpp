#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace forkwise {
namespace {

struct FloatCase {
  float value;
  const char* shown;
};

struct DoubleCase {
  double value;
  const char* shown;
};

TEST(FormatNumber, Float) {
  const std::vector<FloatCase> cases = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},  // negative zero is zero
      {12.5f, " 12.5 "},
      {-3.0f, "-3 "},
      {0.5f, " .5 "},
      {0.05f, " .05 "},
      {1.0f / 3.0f, " .3333333 "},
      {-2.0f / 3.0f, "-.6666667 "},
      {1200.0f, " 1200 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {10000000.0f, " 1E+07 "},
      // Carry out of the first digit makes the number one digit longer,
      // which pushes it out of the fixed form.
      {9999999.5f, " 1E+07 "},
      {std::nextafter(1.0f, 0.0f), " .9999999 "},  // .99999994: dropped 4
      {0.0000001f, " .0000001 "},                  // 7 places: still fixed
      {0.00000015f, " 1.5E-07 "},                  // 8 places: scientific
      {0.15f, " .15 "},
      {123.456f, " 123.456 "},
      {1e38f, " 1E+38 "},
      {FLT_MAX, " 3.402823E+38 "},
      {-FLT_MIN, "-1.175494E-38 "},
      {1e-45f, " 1.401298E-45 "},  // smallest subnormal
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.shown) << c.value;
}

TEST(FormatNumber, Double) {
  const std::vector<DoubleCase> cases = {
      {0.0, " 0 "},
      {0.1, " .1 "},
      {1.0 / 3.0, " .3333333333333333 "},
      {-2.5, "-2.5 "},
      {1234567890123456.0, " 1234567890123456 "},
      {12345678901234567.0, " 1.234567890123457D+16 "},
      {1e16, " 1D+16 "},
      {1e-16, " .0000000000000001 "},
      {1e-17, " 1D-17 "},
      {1.5e-16, " 1.5D-16 "},
      {1e-300, " 1D-300 "},
      {-1e300, "-1D+300 "},
      {5e-324, " 4.940656458412465D-324 "},
      // The 16 digits come from the exact value first: the double just below
      // 2.5 has them as 2500000000000000.
      {std::nextafter(2.5, 0.0), " 2.5 "},
      // 0.1 + 0.2 differs from 0.3 only in the 17th digit.
      {0.1 + 0.2, " .3 "},
  };
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.shown) << c.value;
}

TEST(FormatNumber, NonFiniteIsShownAsAWord) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(format_number(inf), " inf ");
  EXPECT_EQ(format_number(-inf), "-inf ");
  EXPECT_EQ(format_number(std::numeric_limits<double>::quiet_NaN()), " nan ");
  EXPECT_EQ(format_number(std::numeric_limits<float>::infinity()), " inf ");
}

struct PictureCase {
  const char* picture;
  double value;
  const char* shown;
};

struct FloatPictureCase {
  const char* picture;
  float value;
  const char* shown;
};

TEST(FormatUsing, Double) {
  const std::vector<PictureCase> cases = {
      {"###.#", 12.34, " 12.3"},
      {"###.#", 0.5, "  0.5"},
      {"###.#", 0.04, "  0.0"},
      {"###.#", 0.05, "  0.1"},   // no kept digit, but the dropped one is 5
      {"###.#", 0.004, "  0.0"},  // below half the last place
      {"###.#", 99.96, "100.0"},
      {"###.#", 100.04, "100.0"},
      {"###.#", 999.9, "999.9"},
      {"###.#", -1.25, " -1.3"},
      {"###.#", -0.01, " -0.0"},  // rounds to zero, keeps its sign
      {"###.#", -0.0, "  0.0"},
      {"###.#", -12.3, "-12.3"},
      {"###.#", 0.25, "  0.3"},
      // The double nearest 0.15 is below it, but its 16 digits are
      // 1500000000000000, so it rounds up; likewise 0.35.
      {"###.#", 0.15, "  0.2"},
      {"###.#", 0.35, "  0.4"},
      {"###.##", 2.0, "  2.00"},
      {"###.##", 0.125, "  0.13"},
      {"###.##", 0.005, "  0.01"},
      {"####.#", 1234.56, "1234.6"},
      {"#####", 0.0, "    0"},
      {"#####", 0.5, "    1"},
      {"#####", 0.49, "    0"},
      {"#####", 123.5, "  124"},
      {"#####", 99999.4, "99999"},
      {"#####", -9999.0, "-9999"},
      {"#####", std::nextafter(2.5, 0.0), "    3"},
      // No '#' before the point: the zero has no room.
      {".##", 0.5, ".50"},
      // Overflow by 1 to 4 positions: all digits, led by "%".
      {"###.#", 1234.5, "%1234.5"},
      {"###.#", -123.0, "%-123.0"},
      {"###.#", 9999999.0, "%9999999.0"},
      {"###.#", 999.96, "%1000.0"},  // the carry makes it too wide
      {"#####", 999999.0, "%999999"},
      {".##", -0.5, "%-.50"},
      // Overflow by more than 4: the picture's shape with an exponent.
      {"#####", 1.5e10, "% 1500E+07"},
      {"#####", -1.5e10, "%-1500E+07"},
      {"#####", 123456789.0, "%123456789"},  // 4 too wide: still plain
      {"#####", 1234567890.0, "% 1235E+06"},
      {"#####", 9999999999.0, "% 1000E+07"},  // rounding carries into the exponent
      {"###.#", 1.5e10, "% 15.0E+09"},
      {"###.#", 12345678.0, "% 12.3E+06"},
      {"###.#", -12345678.0, "%-12.3E+06"},
      {"###.##", 1e300, "% 10.00E+299"},
      {"#.#", 123456.0, "%1.2E+05"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format_using(c.picture, c.value), c.shown) << c.picture << " " << c.value;
}

TEST(FormatUsing, FloatUsesTheFloatsOwnDigits) {
  const std::vector<FloatPictureCase> cases = {
      {"###.#", 0.15f, "  0.2"},                                       // 0.150000006 rounds up
      {"###.#", 0.35f, "  0.3"},                                       // 0.349999994 rounds down
      {"###.#", 0.25f, "  0.3"},                                       // exact, a dropped 5 rounds up
      {"###.##", 0.125f, "  0.13"},        {"###.#", 2.45f, "  2.5"},  // 2.45000005
      {"###.#", 2.55f, "  2.5"},                                       // 2.54999995
      {"#####", 16777217.0f, "%16777216"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format_using(c.picture, c.value), c.shown) << c.picture << " " << c.value;
}

TEST(FormatUsing, NonFiniteIsAnOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(format_using("###.#", inf), "%inf");
  EXPECT_EQ(format_using("###.#", -inf), "%-inf");
  EXPECT_EQ(format_using("#####", std::numeric_limits<double>::quiet_NaN()), "%nan");
}

// Whatever fits keeps the picture's width, so columns stay aligned; and the
// shown text reads back within half a unit of the last place.
TEST(FormatUsing, FittingValuesKeepTheWidthAndReadBack) {
  const std::vector<const char*> pictures = {"#####", "###.#", "####.#", "###.##"};
  const std::vector<double> values = {0,     0.004, 0.005,  0.049, 0.05,   0.5,   0.95,  1,    9.95,  9.999,
                                      12.34, 49.99, 99.949, 99.95, 123.45, 999.4, 999.5, 4321, 9999.4};
  for (const char* picture : pictures) {
    const std::string pic = picture;
    const std::size_t point = pic.find('.');
    const int d = point == std::string::npos ? 0 : static_cast<int>(pic.size() - point - 1);
    const double unit = std::pow(10.0, -d);
    for (double v : values) {
      for (double signed_v : {v, -v}) {
        const std::string shown = format_using(picture, signed_v);
        if (shown[0] == '%') continue;
        EXPECT_EQ(shown.size(), pic.size()) << picture << " " << signed_v;
        EXPECT_LE(std::fabs(text_value(shown) - signed_v), unit / 2 + 1e-9)
            << picture << " " << signed_v << " -> " << shown;
      }
    }
  }
}

struct TextCase {
  const char* text;
  double value;
};

TEST(TextValue, Reads) {
  const std::vector<TextCase> cases = {
      {" 12 ", 12},
      {"1 2", 12},
      {"\t1\r\n2", 12},
      {"1/2", 1},
      {".5", 0.5},
      {"5.", 5},
      {"12a", 12},
      {"1.2.3", 1.2},
      {"1e", 1},
      {"1e+", 1},
      {"1E-x", 1},
      {"2.5E+1", 25},
      {"2.5e-1", 0.25},
      {"1d2", 100},
      {"1D-2", 0.01},
      {"1 e 2", 100},
      {"-.5", -0.5},
      {"+7", 7},
      {"- 1 . 5", -1.5},
      {"0.05", 0.05},
      {"000123", 123},
      {"0.000123e3", 0.123},
      {"1e2.5", 100},
      {"12345678901234567890", 12345678901234567890.0},
      {"", 0},
      {"   ", 0},
      {"done", 0},
      {"/5", 0},
      {".", 0},
      {"-", 0},
      {"+-5", 0},
      {"e5", 0},
      {".e5", 0},
      {"-0", 0},
      {"0e999999999", 0},
      {"1e-999999999", 0},
      {"1e-99999999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(text_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextValue, NoNegativeZero) {
  for (const char* text : {"-0.0", "-1e-330", "-1e-999"})
    EXPECT_FALSE(std::signbit(text_value(text))) << text;
}

TEST(TextValue, HugeExponentsGiveInfinity) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(text_value("1e999999999"), inf);
  EXPECT_EQ(text_value("-1e400"), -inf);
  EXPECT_EQ(text_value("1e99999999999999999999999"), inf);
  // Many digits after the point and a matching exponent cancel out.
  EXPECT_EQ(text_value("." + std::string(500, '0') + "1e501"), 1.0);
  EXPECT_EQ(text_value(std::string(500, '0') + "1e-1"), 0.1);
}

TEST(TextValue, StopsAtAnyOtherByte) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if ((c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '.' || c == 'e' ||
        c == 'E' || c == 'd' || c == 'D')
      continue;
    std::string text = "3";
    text += c;
    text += "4";
    EXPECT_EQ(text_value(text), 3) << "byte " << b;
  }
}

TEST(TextValue, ReadsBackTheFreeForm) {
  for (double v : {0.0, 12.5, -3.0, 0.05, 1234567.0, 1.5e-7, -2.25e100, 1e-300}) {
    EXPECT_EQ(text_value(format_number(v)), v) << v;
  }
  for (float v : {12.5f, 0.5f, 12345680.0f, 1.5e-7f, -3.25e30f}) {
    EXPECT_EQ(static_cast<float>(text_value(format_number(v))), v) << v;
  }
}

}  // namespace
}  // namespace forkwise
