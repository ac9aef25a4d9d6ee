// forkprint as its user runs it: arguments, inputs, and the PDF, PNG and
// text it writes, read back with poppler's pdfinfo and pdftotext and cairo.
#include "printview/forkprint.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "printview/page_drawing.h"
#include "printview/page_text.h"
#include "printview/printer_emulation.h"
#include "printview/printview_test_support.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::command_output;
using testing::printer_bytes;
using testing::report_stream;
using testing::TempFolder;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome forkprint(const std::vector<std::string>& arguments, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_forkprint(arguments, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Forkprint, WrongArgumentsGiveWhatIsWrongAndTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {{"--paper", "b5"}, {"--paper"}, {"--bogus"}, {"-o"},
                                                       {"one", "two"},    {"-"},       {"--png"}};
  for (const auto& arguments : wrong) {
    const Outcome run = forkprint(arguments);
    EXPECT_EQ(run.status, 2) << arguments[0];
    EXPECT_EQ(run.err.rfind("forkprint: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nusage: forkprint [--paper letter|a4]"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(Forkprint, AnswersHelpAndVersion) {
  const Outcome help = forkprint({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: forkprint", 0), 0u);
  EXPECT_NE(help.out.find("report-N.pdf"), std::string::npos);
  EXPECT_EQ(forkprint({"--version"}).out, std::string("forkprint ") + FORKWISE_VERSION + "\n");
}

TEST(Forkprint, AnInputItCannotReadIsOneLineAndStatus1) {
  const TempFolder folder;
  const Outcome missing = forkprint({folder.path("FORKPRN")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "forkprint: " + folder.path("FORKPRN") + ": No such file or directory\n");

  const Outcome directory = forkprint({folder.path("")});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.err, "forkprint: " + folder.path("") + ": not a file\n");
  EXPECT_FALSE(folder.exists("FORKPRN.pdf"));
}

TEST(Forkprint, WritesThePdfBesideTheInputOnLetterOrA4) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> papers = {
      {{}, "612 x 792 pts (letter)"},
      {{"--paper", "letter"}, "612 x 792 pts (letter)"},
      {{"--paper", "a4"}, "595.276 x 841.89 pts (A4)"},
  };
  for (const auto& [paper, size] : papers) {
    const TempFolder folder;
    // Two reports, the second on a page of its own.
    folder.write(report_stream("screen_meal") + "\f" + report_stream("summary_meal"), "FORKPRN");
    std::vector<std::string> arguments = paper;
    arguments.push_back(folder.path("FORKPRN"));
    const Outcome run = forkprint(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");

    const std::string info = command_output("pdfinfo " + folder.path("FORKPRN.pdf"));
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       " + size), std::string::npos) << info;
    const std::string first =
        command_output("pdftotext -layout -f 1 -l 1 " + folder.path("FORKPRN.pdf") + " -");
    for (const char* text : {"Totals for Sunday", "╔══", "Calories", "EXCHANGES", "2.5", "Bread", "═╝"}) {
      EXPECT_NE(first.find(text), std::string::npos) << text << " in\n" << first;
    }
    const std::string second =
        command_output("pdftotext -layout -f 2 -l 2 " + folder.path("FORKPRN.pdf") + " -");
    EXPECT_NE(second.find("gm. Carbohydrates"), std::string::npos) << second;
  }
}

// pdftotext's box of a word on page 1: its left edge and top, in points.
std::pair<double, double> word_place(const std::string& pdf, const std::string& word) {
  const std::string boxes = command_output("pdftotext -bbox -f 1 -l 1 " + pdf + " -");
  const std::size_t at = boxes.find(">" + word + "</word>");
  if (at == std::string::npos) return {-1, -1};
  const std::size_t start = boxes.rfind("<word", at);
  std::istringstream fields(boxes.substr(start, at - start));
  double x = -1;
  double y = -1;
  for (std::string field; fields >> field;) {
    if (field.rfind("xMin=\"", 0) == 0) x = std::stod(field.substr(6));
    if (field.rfind("yMin=\"", 0) == 0) y = std::stod(field.substr(6));
  }
  return {x, y};
}

TEST(Forkprint, SetsTheTextWhereThePrinterPutsIt) {
  const TempFolder folder;
  folder.write(report_stream("summary_meal"), "summary");
  ASSERT_EQ(forkprint({folder.path("summary")}).status, 0);
  const std::string pdf = folder.path("summary.pdf");
  // Letter: the print line starts 1/4 inch in, the first line 1/2 inch down;
  // pica columns are 7.2 points, lines 12 points.
  const auto [name_x, name_y] = word_place(pdf, "Sunday");
  EXPECT_NEAR(name_x, 18, 1);
  EXPECT_GT(name_y, 36);
  EXPECT_LT(name_y, 48);
  const auto [totals_x, totals_y] = word_place(pdf, "TOTALS");
  EXPECT_NEAR(totals_x, 18 + 37 * 7.2, 1);
  EXPECT_GT(totals_y, 48);
  EXPECT_LT(totals_y, 60);
  // The fifth tab stop of the summary is column 49.
  const auto [bread_x, bread_y] = word_place(pdf, "Bread");
  EXPECT_NEAR(bread_x, 18 + 49 * 7.2, 1);
  EXPECT_GT(bread_y, 36 + 4 * 12);
}

// The printer stream holds every report printed so far: a PDF named to be
// written over it, by any name, is refused and the stream kept.
TEST(Forkprint, APdfOverItsOwnInputIsRefused) {
  const TempFolder folder;
  const std::string stream = report_stream("recipe_full");
  folder.write(stream, "FORKPRN");
  std::filesystem::create_directory(folder.path("sub"));
  std::filesystem::create_symlink(folder.path("FORKPRN"), folder.path("link"));
  std::filesystem::create_hard_link(folder.path("FORKPRN"), folder.path("sub/hard"));
  for (const char* name : {"FORKPRN", "sub/../FORKPRN", "link", "sub/hard"}) {
    const Outcome run = forkprint({"-o", folder.path(name), folder.path("FORKPRN")});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.err,
              "forkprint: " + folder.path(name) + " is the input itself: its printer stream would be lost\n")
        << name;
    EXPECT_TRUE(folder.contents("FORKPRN") == stream) << name;
  }
  // A PDF beside it is written as usual.
  EXPECT_EQ(forkprint({"-o", folder.path("FORKPRN.pdf"), folder.path("FORKPRN")}).status, 0);
}

TEST(Forkprint, StandardInputToAFolderTakesTheNextFreeReportName) {
  const TempFolder folder;
  const std::string reports = folder.path("reports/");
  const std::string stream = report_stream("recipe_full");
  ASSERT_EQ(forkprint({"-o", reports, "-"}, stream).status, 0);
  ASSERT_EQ(forkprint({"-o", reports, "-"}, stream).status, 0);
  folder.write("kept", "reports/report-3.pdf");
  const Outcome third = forkprint({"-o", reports, "-"}, stream);
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_TRUE(folder.exists("reports/report-1.pdf"));
  EXPECT_TRUE(folder.exists("reports/report-2.pdf"));
  EXPECT_EQ(folder.contents("reports/report-3.pdf"), "kept");
  EXPECT_EQ(folder.contents("reports/report-4.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_NE(command_output("pdftotext " + reports + "report-4.pdf -").find("milk, skim"), std::string::npos);
}

TEST(Forkprint, TextGoesToStandardOutputAndNoPdfUnlessAsked) {
  const TempFolder folder;
  const std::string stream = report_stream("recipe_card");
  folder.write(stream, "card");
  const Outcome run = forkprint({"--text", folder.path("card")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, pages_text(emulate_printer(stream).pages));
  EXPECT_FALSE(folder.exists("card.pdf"));

  EXPECT_EQ(forkprint({"--text", "-o", folder.path("asked.pdf"), "-"}, stream).out, run.out);
  EXPECT_TRUE(folder.exists("asked.pdf"));
}

TEST(Forkprint, WritesOnePngForEachPage) {
  const TempFolder folder;
  const Outcome run = forkprint({"--png", folder.path("page"), "-"}, "one\ftwo\fthree");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"page-1.png", "page-2.png", "page-3.png"}) {
    EXPECT_EQ(folder.contents(name).substr(1, 3), "PNG") << name;
  }
  EXPECT_FALSE(folder.exists("page-4.png"));
}

// The darkest pixel of a few across `x` on row `y`: 0 black, 255 white.
int darkest_near(cairo_surface_t* image, double x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int darkest = 255;
  for (int px = static_cast<int>(x) - 1; px <= static_cast<int>(x) + 1; ++px) {
    const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + px * 4);
    darkest = std::min(darkest, static_cast<int>((pixel >> 8) & 0xff));  // green
  }
  return darkest;
}

// A vertical box line over three printed lines is one unbroken line on the
// image, at both line spacings and both pitches, single and double.
TEST(Forkprint, AVerticalBoxLineRunsUnbrokenAcrossLines) {
  struct Case {
    const char* setup;  // line spacing and pitch
    int code;
  };
  for (const Case& c : {Case{"<27>2<18>", 179}, Case{"<27>0<18>", 179}, Case{"<27>2<15>", 186},
                        Case{"<27>0<15>", 186}, Case{"<27>0<18>", 186}}) {
    const TempFolder folder;
    const std::string box = "<" + std::to_string(c.code) + ">";
    const std::string stream = printer_bytes(c.setup + box + "<13><10>" + box + "<13><10>" + box);
    ASSERT_EQ(forkprint({"--png", folder.path("box"), "-"}, stream).status, 0);
    cairo_surface_t* image = cairo_image_surface_create_from_png(folder.path("box-1.png").c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);

    const PrintedStream printed = emulate_printer(stream);
    const std::vector<PlacedGlyph>& glyphs = printed.pages[0].glyphs;
    const double scale = 150.0 / 72;
    const CellBox first = cell_box(glyphs.front(), kLetter);
    const CellBox last = cell_box(glyphs.back(), kLetter);
    const double middle = first.left + first.width / 2;
    const std::vector<double> lines =
        c.code == 179 ? std::vector<double>{middle} : std::vector<double>{middle - 1.2, middle + 1.2};
    int gaps = 0;
    for (const double x : lines) {
      for (int y = static_cast<int>(first.top * scale) + 1;
           y < static_cast<int>((last.top + last.height) * scale); ++y) {
        if (darkest_near(image, x * scale, y) > 100) ++gaps;
      }
    }
    EXPECT_EQ(gaps, 0) << c.setup << " code " << c.code;
    // Beside the line the paper is white.
    EXPECT_GT(darkest_near(image, (first.left + first.width) * scale + 3, static_cast<int>(last.top * scale)),
              250);
    cairo_surface_destroy(image);
  }
}

}  // namespace
}  // namespace forkwise
