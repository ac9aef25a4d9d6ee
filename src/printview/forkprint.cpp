#include "printview/forkprint.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/same_file.h"
#include "printview/forkprint_options.h"
#include "printview/output_file.h"
#include "printview/page_text.h"
#include "printview/print_output.h"
#include "printview/printer_emulation.h"

namespace forkwise {

namespace {

constexpr std::string_view kHelp =
    "Turns a Forkwise printer stream (Epson FX-80 codes) into pages that any\n"
    "printer or screen shows: PDF, PNG images or text.\n"
    "\n"
    "  FILE              the stream to read (default FORKPRN); - reads standard input\n"
    "  -o OUT.pdf        write the PDF there (default FILE.pdf beside the input)\n"
    "  -o FOLDER/        write it as the next free report-N.pdf in that folder\n"
    "  --png PREFIX      also write each page as PREFIX-1.png, PREFIX-2.png, ...\n"
    "  --text            write the pages as text on standard output (and no PDF\n"
    "                    unless -o is given); pages are parted by a form feed line\n"
    "  --paper letter|a4 the paper size (default letter)\n"
    "  --help, --version\n"
    "\n"
    "Examples:\n"
    "  forkprint && lp FORKPRN.pdf      print every report on any printer\n"
    "  forkprint --text | less          read them in the terminal\n"
    "  FORKWISE_PRINTER='|forkprint -o ~/reports/ -' forkwise\n"
    "                                   each report becomes a PDF as it is printed\n";

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;

std::optional<std::string> read_input(const std::string& name, std::istream& in, std::ostream& err) {
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    err << "forkprint: " << name << ": " << why << "\n";
    return std::nullopt;
  };
  if (name == kStandardInput) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return fail("cannot read standard input");
    return bytes.str();
  }
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail("not a file");
  std::ifstream file(name, std::ios::binary);
  if (!file) return fail(std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return fail(std::strerror(errno));
  return bytes;
}

// True when `output` names the file `input` is (any path or link to it).
bool is_same_file(const std::string& input, const std::string& output) {
  struct stat in {};
  struct stat out {};
  return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 && same_file(in, out);
}

bool write_pdf_file(const std::vector<PrintedPage>& pages, const ForkprintOptions& options,
                    const PrintFont& font, std::ostream& err) {
  std::string error;
  const auto file = OutputFile::open(*options.pdf, error);
  if (!file) {
    err << "forkprint: " << error << "\n";
    return false;
  }
  const std::string title = options.input == kStandardInput ? "Forkwise report" : options.input;
  error = write_pdf(pages, options.paper, font, {title, std::string("forkprint ") + FORKWISE_VERSION},
                    [&](std::string_view bytes) { return file->write(bytes); });
  if (!error.empty() || !file->close()) {
    err << "forkprint: " << (file->error().empty() ? file->path() + ": " + error : file->error()) << "\n";
    file->discard();
    return false;
  }
  return true;
}

bool write_png_files(const std::vector<PrintedPage>& pages, const ForkprintOptions& options,
                     const PrintFont& font, std::ostream& err) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string path = *options.png_prefix + "-" + std::to_string(i + 1) + ".png";
    const std::string error = write_png(pages[i], options.paper, font, path);
    if (!error.empty()) {
      err << "forkprint: " << path << ": " << error << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int run_forkprint(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  const ParsedArguments parsed = parse_forkprint_arguments(arguments);
  const ForkprintOptions& options = parsed.options;
  if (!parsed.error.empty()) {
    err << "forkprint: " << parsed.error << "\n" << kForkprintUsage << "\n";
    return kWrongArguments;
  }
  switch (options.request) {
    case ForkprintOptions::Request::kHelp: out << kForkprintUsage << "\n\n" << kHelp; return kDone;
    case ForkprintOptions::Request::kVersion: out << "forkprint " << FORKWISE_VERSION << "\n"; return kDone;
    case ForkprintOptions::Request::kRender: break;
  }

  // The stream holds every report printed so far: a PDF written over it
  // would lose them.
  if (options.pdf && options.input != kStandardInput && is_same_file(options.input, *options.pdf)) {
    err << "forkprint: " << *options.pdf << " is the input itself: its printer stream would be lost\n";
    return kWrongArguments;
  }
  const std::optional<std::string> bytes = read_input(options.input, in, err);
  if (!bytes) return kFailed;
  const PrintedStream printed = emulate_printer(*bytes);

  int status = kDone;
  if (printed.cut_short) {
    err << "forkprint: " << options.input << ": only the first " << kMaxPages << " pages are written\n";
    status = kFailed;
  }
  if (options.text) out << pages_text(printed.pages) << std::flush;
  if (!options.pdf && !options.png_prefix) return status;

  std::string error;
  const auto font = PrintFont::find(error);
  if (!font) {
    err << "forkprint: " << error << "\n";
    return kFailed;
  }
  if (options.pdf && !write_pdf_file(printed.pages, options, *font, err)) return kFailed;
  if (options.png_prefix && !write_png_files(printed.pages, options, *font, err)) return kFailed;
  return status;
}

}  // namespace forkwise
