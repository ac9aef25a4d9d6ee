// forkprint as its user runs it: arguments, inputs, and the PDF, PNG and
// text it writes, read back with poppler's pdfinfo and pdftotext and cairo.
#include "printview/forkprint.h"

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "printview/output_file.h"
#include "printview/page_drawing.h"
#include "printview/page_text.h"
#include "printview/printer_emulation.h"
#include "printview/printview_test_support.h"
#include "support/failing_files.h"
#include "support/golden.h"
#include "support/memory_files.h"
#include "support/temp_folder.h"
#include "text/command_line.h"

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
  const auto files = make_posix_file_system();
  const int status = run_forkprint(arguments, in, out, err, *files);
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
  EXPECT_EQ(forkprint({"--version"}).out, version_text("forkprint"));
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

// Read from a pipe (forkprint --text | less), the text comes out while the
// input still flows: pages are written in pieces, never all held until the
// input ends.
TEST(Forkprint, TextComesOutWhileTheInputStillComes) {
  std::string page;
  for (int line = 0; line < 60; ++line) page += std::string(70, 'x') + "\r\n";
  std::string stream;
  for (int n = 0; n < 40; ++n) stream += page + "\f";

  // Hands the stream out 4096 bytes at a time, noting how much text was
  // written out when the last piece was asked for.
  class Trickle : public std::streambuf {
   public:
    Trickle(const std::string& bytes, const std::ostringstream& out) : bytes_(bytes), out_(out) {}
    std::size_t written_before_the_end = 0;

   protected:
    int_type underflow() override {
      if (at_ >= bytes_.size()) return traits_type::eof();
      const std::size_t size = std::min<std::size_t>(4096, bytes_.size() - at_);
      if (at_ + size == bytes_.size()) written_before_the_end = out_.str().size();
      char* start = const_cast<char*>(bytes_.data() + at_);
      setg(start, start, start + size);
      at_ += size;
      return traits_type::to_int_type(*start);
    }

   private:
    const std::string& bytes_;
    const std::ostringstream& out_;
    std::size_t at_ = 0;
  };
  std::ostringstream out;
  std::ostringstream err;
  Trickle trickle(stream, out);
  std::istream in(&trickle);
  const auto files = make_posix_file_system();
  ASSERT_EQ(run_forkprint({"--text", "-"}, in, out, err, *files), 0) << err.str();
  EXPECT_GT(out.str().size(), 160'000u);
  EXPECT_GT(trickle.written_before_the_end, 64'000u);
}

// forkplan's reports end their page: a week report after a day sheet
// starts a page of its own, and no empty page is left after it.
TEST(Forkprint, EachOfForkplansReportsStartsAPage) {
  const auto pages = emulate_printer(report_stream("plan_day") + report_stream("plan_week")).pages;
  ASSERT_EQ(pages.size(), 2u);
  const std::string second = page_text(pages[1]);
  EXPECT_EQ(second.substr(0, second.find('\n')),
            "FORKPLAN WEEK REPORT   Tuesday 15 December 2026 to Monday 21 December 2026");
}

// FORKPRN keeps every report ever printed: --new prints those added since
// the last --new, so today's day sheet comes without the rest again.
TEST(Forkprint, NewPrintsOnlyTheReportsAddedSinceTheLastOnePrinted) {
  const TempFolder folder;
  const std::string card = report_stream("recipe_card");
  const std::string day = report_stream("plan_day");
  const std::string input = folder.path("FORKPRN");
  folder.write(card, "FORKPRN");
  Outcome run = forkprint({"--new", "--text", input});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, pages_text(emulate_printer(card).pages));
  EXPECT_EQ(folder.contents("FORKPRN.printed").substr(0, std::to_string(card.size()).size() + 1),
            std::to_string(card.size()) + " ");

  std::ofstream(input, std::ios::binary | std::ios::app) << day;
  run = forkprint({"--new", "--text", input});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, pages_text(emulate_printer(day).pages));

  // Nothing new: said, and a failure, so that "forkprint --new && lp" prints nothing again.
  run = forkprint({"--new", input});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "forkprint: " + input + ": no report was added since the last one printed\n");
  EXPECT_FALSE(folder.exists("FORKPRN.pdf"));

  // A FORKPRN made anew, or a mark that cannot be read, starts from the beginning.
  std::filesystem::remove(input);
  folder.write(day, "FORKPRN");
  EXPECT_EQ(forkprint({"--new", "--text", input}).out, pages_text(emulate_printer(day).pages));
  folder.write("rubbish", "FORKPRN.printed");
  EXPECT_EQ(forkprint({"--new", "--text", input}).out, pages_text(emulate_printer(day).pages));
  EXPECT_EQ(forkprint({"--new", "-"}, day).status, 2);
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

// forkprint itself, run by the shell: its exit status, and what it says on
// standard error in `err`.
int run_program(const std::string& arguments, const std::string& err) {
  const std::string command = std::string(FORKWISE_BINARY_DIR) + "/forkprint " + arguments + " 2>" + err;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every name in the folder.
std::set<std::string> names_in(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.folder())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Ten pages of every report, and one report of less than a buffer's worth.
std::string ten_pages() {
  std::string stream;
  for (int page = 0; page < 10; ++page) {
    for (const char* report : {"summary_meal", "food_list", "recipe_full", "screen_meal"}) {
      stream += report_stream(report);
    }
    stream += "\f";
  }
  return stream;
}

// Output that is not all written is a failure said on standard error with
// status 1, never a success: the text, the PDF and each image, on a full
// device, and on a file that may grow no more (the limit of a file's size
// stands for a full disk). A file that was there stays as it was, and no
// piece of a document is left beside it.
TEST(Forkprint, OutputThatCannotBeWrittenWholeIsStatus1) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* what;
    std::string arguments;  // IN is the input, F the folder
    std::string said;       // on standard error
    std::string kept;       // a file of the folder that must keep "old", if any
  };
  const std::vector<Case> cases = {
      {"text, many pages", "--text F/many > /dev/full",
       "forkprint: standard output: No space left on device\n", ""},
      {"text, one short report", "--text F/short > /dev/full",
       "forkprint: standard output: No space left on device\n", ""},
      {"PDF", "-o /dev/full F/many", "forkprint: /dev/full: No space left on device\n", ""},
      {"images", "--png F/full F/many", "forkprint: F/full-1.png: No space left on device\n", ""},
      {"PDF over a file", "-o F/old.pdf F/many", "forkprint: F/old.pdf: File too large\n", "old.pdf"},
      {"image over a file", "--png F/old F/many", "forkprint: F/old-1.png: File too large\n", "old-1.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    folder.write(ten_pages(), "many");
    folder.write(report_stream("not_found"), "short");
    folder.write("old", "old.pdf");
    folder.write("old", "old-1.png");
    std::filesystem::create_symlink("/dev/full", folder.path("full-1.png"));
    const std::set<std::string> before = names_in(folder);
    const auto in_folder = [&](std::string text) {
      const std::string path = folder.path("");
      for (std::size_t at = 0; (at = text.find("F/", at)) != std::string::npos; at += path.size()) {
        text.replace(at, 2, path);
      }
      return text;
    };
    // The limit is in 512-byte blocks: the first page's image is larger.
    const std::string limited = "sh -c \"trap '' XFSZ; ulimit -f 16; exec " +
                                std::string(FORKWISE_BINARY_DIR) + "/forkprint " + in_folder(c.arguments) +
                                "\" 2>" + folder.path("err");
    const int status = c.kept.empty() ? run_program(in_folder(c.arguments), folder.path("err"))
                                      : WEXITSTATUS(std::system(limited.c_str()));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(folder.contents("err"), in_folder(c.said));
    std::set<std::string> after = names_in(folder);
    after.erase("err");
    EXPECT_EQ(after, before);
    if (!c.kept.empty()) {
      EXPECT_EQ(folder.contents(c.kept), "old");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("full-1.png")));
  }
}

// The printer stream holds every report printed so far: an image or the
// text named to be written over it, by any name, is refused with status 2
// and the stream kept.
TEST(Forkprint, ImagesOrTextOverTheirOwnInputAreRefused) {
  const TempFolder folder;
  const std::string stream = report_stream("recipe_full");
  folder.write(stream, "q-1.png");
  std::filesystem::create_symlink(folder.path("q-1.png"), folder.path("link-3.png"));
  std::filesystem::create_hard_link(folder.path("q-1.png"), folder.path("hard-12.png"));
  for (const char* prefix : {"q", "link", "hard"}) {
    const Outcome run = forkprint({"--png", folder.path(prefix), folder.path("q-1.png")});
    EXPECT_EQ(run.status, 2) << prefix;
    EXPECT_NE(run.err.find(" is the input itself: its printer stream would be lost\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(folder.contents("q-1.png"), stream) << prefix;
  }
  // A prefix whose images only look alike is written as usual.
  EXPECT_EQ(forkprint({"--png", folder.path("q-1"), folder.path("q-1.png")}).status, 0);

  // The text appended to the input itself.
  const int fd = ::open(folder.path("q-1.png").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const auto files = make_posix_file_system();
  EXPECT_EQ(run_forkprint({"--text", folder.path("q-1.png")}, in, out, err, *files, fd), 2);
  ::close(fd);
  EXPECT_EQ(err.str(), "forkprint: standard output is the input itself: its printer stream would be lost\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(folder.contents("q-1.png"), stream);
}

// Each document is on the disk before it takes its name: its new file is
// synced after its last write and before the rename, or a crash could put
// an empty file in the place of the old one.
TEST(Forkprint, EachDocumentIsSyncedBeforeItsRename) {
  const TempFolder folder;
  folder.write(report_stream("summary_meal"), "FORKPRN");
  folder.write("old", "old.pdf");
  testing::FailingFileSystem files;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(run_forkprint({"-o", folder.path("old.pdf"), "--png", folder.path("p"), folder.path("FORKPRN")},
                          in, out, err, files),
            0)
      << err.str();
  int renames = 0;
  const auto& calls = files.calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].call != testing::FileCall::kRename) continue;
    ++renames;
    const std::string temporary_start = calls[i].path + ".new-";
    bool synced = false;
    for (std::size_t j = 0; j < i; ++j) {
      if (!calls[j].path.starts_with(temporary_start)) continue;
      if (calls[j].call == testing::FileCall::kSync) synced = true;
      if (calls[j].call == testing::FileCall::kWrite) synced = false;
    }
    EXPECT_TRUE(synced) << calls[i].path << " was renamed before its bytes were synced";
  }
  EXPECT_EQ(renames, 2);  // the PDF and the one page's image
}

// A link another user planted in a shared folder under the output's name is
// not followed: nothing is written, the file it names is kept.
TEST(Forkprint, AnOutputThroughAPlantedLinkIsRefused) {
  testing::MemoryFileSystem files;
  files.put_folder("/shared", 01777, 0);
  files.put_folder("/home", 0755, files.program_user);
  files.put("/home/theirs", "kept\n");
  files.put_link("/shared/FORKPRN.pdf", "/home/theirs", 4242);
  std::string error;
  EXPECT_EQ(OutputFile::open(files, "/shared/FORKPRN.pdf", error), nullptr);
  EXPECT_EQ(error, "/shared/FORKPRN.pdf: it is a link another user made in a shared folder");
  EXPECT_EQ(files.contents("/home/theirs"), "kept\n");
  EXPECT_EQ(files.names("/home"), std::vector<std::string>{"theirs"});
}

// Under a file-size limit (ulimit -f) the PDF that passes it is said as a
// full disk is, with status 1: forkprint is not ended by SIGXFSZ, the old
// PDF is kept and its new file is not left behind.
TEST(Forkprint, AFileSizeLimitIsSaidAndLeavesNothingBehind) {
  const TempFolder folder;
  folder.write(report_stream("summary_meal"), "FORKPRN");
  folder.write("old", "FORKPRN.pdf");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto files = make_posix_file_system();
    const rlimit limit{2000, 2000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_forkprint({folder.path("FORKPRN")}, in, out, err, *files);
    ::_exit(status == 1 && err.str().find("File too large") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(folder.contents("FORKPRN.pdf"), "old");
  EXPECT_EQ(folder.names_beginning("FORKPRN.pdf."), std::vector<std::string>{});
}

// Standard input is known by its file as a named input is: a PDF, an image
// or the text written over the file it reads is refused, and it is kept.
TEST(Forkprint, OutputsOverTheFileOnStandardInputAreRefused) {
  const TempFolder folder;
  const std::string stream = report_stream("recipe_full");
  const auto files = make_posix_file_system();
  const struct {
    std::vector<std::string> arguments;
    std::string file;  // the file standard input reads
    bool text_to_it;   // standard output appends to it too
  } cases[] = {
      {{"-o", folder.path("a.pdf"), "-"}, "a.pdf", false},
      {{"--png", folder.path("t"), "-"}, "t-1.png", false},
      {{"--text", "-"}, "F", true},
  };
  for (const auto& c : cases) {
    folder.write(stream, c.file);
    const int in_fd = ::open(folder.path(c.file).c_str(), O_RDONLY | O_CLOEXEC);
    const int out_fd =
        c.text_to_it ? ::open(folder.path(c.file).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
    ASSERT_GE(in_fd, 0);
    std::istringstream in(stream);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_forkprint(c.arguments, in, out, err, *files, out_fd, in_fd), 2) << c.file;
    EXPECT_NE(err.str().find(" is the input itself: its printer stream would be lost\n"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(folder.contents(c.file), stream) << c.file;
    ::close(in_fd);
    if (out_fd >= 0) ::close(out_fd);
  }
  // Standard input from another file is read as usual.
  folder.write(stream, "other");
  const int other = ::open(folder.path("other").c_str(), O_RDONLY | O_CLOEXEC);
  std::istringstream in(stream);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_forkprint({"-o", folder.path("a.pdf"), "-"}, in, out, err, *files, -1, other), 0)
      << err.str();
  ::close(other);
}

// A line of x struck two hundred thousand times, bold and underlined words,
// a place struck with every letter, in pica and condensed: the text reads
// each place as its last strike, and a page holds no more than a few marks
// a place.
TEST(Forkprint, OverstrikesReadAsThePaperShowsThem) {
  std::string stream = "x";
  for (int i = 0; i < 200000; ++i) stream += "\bx";
  stream += " struck over and over\r\n";
  stream += "B\bBo\bol\bld\bd and under<13>         _____\r\n";
  for (int round = 0; round < 1000; ++round) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) stream += std::string(1, letter) + "\b";
  }
  stream += "Z every letter at one place\r\n";
  stream += "<15>condensed<8><8><8><8>SED<13>_________<18><10>pica<12>a second page";
  const std::string bytes = printer_bytes(stream);
  const Outcome run = forkprint({"--text", "-"}, bytes);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(testing::matches_golden_bytes(run.out, "forkprint_overstrikes.txt"));
  std::size_t glyphs = 0;
  for (const PrintedPage& page : emulate_printer(bytes).pages) glyphs += page.glyphs.size();
  EXPECT_LT(glyphs, 200u);
}

// Each call forkprint makes on the files of a PDF and of two page images,
// made to fail in turn: every failure is said with status 1, the file that
// was there keeps what it held, and nothing is left beside it; a write the
// disk takes only part of is written on to the end.
TEST(Forkprint, EachFailedCallOfAnOutputLeavesTheOldFileAndIsSaid) {
  const std::string stream = report_stream("summary_meal") + "\f" + report_stream("not_found");
  ASSERT_EQ(emulate_printer(stream).pages.size(), 2u);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-o", "old.pdf"}, std::vector<std::string>{"--png", "old", "--text"}}) {
    const auto run = [&](testing::FailingFileSystem& files, const TempFolder& folder) {
      folder.write(stream, "FORKPRN");
      folder.write("old", "old.pdf");
      folder.write("old", "old-1.png");
      folder.write("old", "old-2.png");
      std::istringstream in;
      std::ostringstream out;
      std::ostringstream err;
      std::vector<std::string> with_paths = arguments;
      with_paths[1] = folder.path(with_paths[1]);
      with_paths.push_back(folder.path("FORKPRN"));  // --text: no PDF beside it
      const int status = run_forkprint(with_paths, in, out, err, files);
      return std::pair{status, err.str()};
    };
    const TempFolder clean;
    testing::FailingFileSystem counting;
    ASSERT_EQ(run(counting, clean).first, 0);
    const std::size_t calls = counting.calls().size();
    ASSERT_GT(calls, 4u);
    for (std::size_t number = 1; number <= calls; ++number) {
      const TempFolder folder;
      testing::FailingFileSystem files;
      files.fail_call(static_cast<int>(number), EIO);
      const std::string call(testing::name_of(counting.calls()[number - 1].call));
      const auto [status, said] = run(files, folder);
      // The input's own calls: a read that fails is said, and its close
      // changes nothing.
      if (files.calls()[number - 1].path == folder.path("FORKPRN") && call != "status") {
        if (call == "read") {
          EXPECT_EQ(status, 1);
        }
        continue;
      }
      // Only a call that changes nothing (the stat of a target, the clearing
      // away of what killed copies left) may fail unnoticed; a folder that
      // could not be flushed is said.
      if (status == 0) {
        const bool said_so =
            said.find("its folder could not be flushed: Input/output error") != std::string::npos;
        EXPECT_TRUE(call == "status" || call == "list_folder" || call == "lock" || said_so)
            << arguments[0] << " call " << number << " (" << call << ")";
        continue;
      }
      EXPECT_EQ(status, 1) << arguments[0] << " call " << number << " (" << call << ")";
      EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
      EXPECT_EQ(names_in(folder), (std::set<std::string>{"FORKPRN", "old.pdf", "old-1.png", "old-2.png"}))
          << arguments[0] << " call " << number << " (" << call << ")";
      const bool images = arguments[0] == "--png";
      // An image made before the failing one is whole: the second may fail alone.
      for (const char* name : {"old.pdf", "old-2.png"}) {
        if (images == (std::string(name) == "old-2.png")) {
          EXPECT_TRUE(folder.contents(name) == "old") << name << " call " << number << " (" << call << ")";
        }
      }
    }
    const TempFolder cut;
    testing::FailingFileSystem short_writes;
    short_writes.cut_write(100);
    ASSERT_EQ(run(short_writes, cut).first, 0);
    // Whole: the same bytes (a PDF's bytes but for its date and the folder's name).
    const std::string document = arguments[0] == "-o" ? "old.pdf" : "old-1.png";
    EXPECT_EQ(cut.contents(document).size(), clean.contents(document).size());
    EXPECT_TRUE(cut.contents(document).ends_with(arguments[0] == "-o" ? "%%EOF\n" : "IEND\xae\x42\x60\x82"));
  }
}

}  // namespace
}  // namespace forkwise
