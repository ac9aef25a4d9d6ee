#include "printview/forkprint.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/same_file.h"
#include "printview/forkprint_options.h"
#include "printview/output_file.h"
#include "printview/page_text.h"
#include "printview/print_output.h"
#include "printview/printer_emulation.h"
#include "text/command_line.h"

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
    "  --new             only the reports added since the last --new (FILE.printed\n"
    "                    remembers how far that one went)\n"
    "  --paper letter|a4 the paper size (default letter)\n"
    "  --help, --version\n"
    "\n"
    "Examples:\n"
    "  forkprint --new && lp FORKPRN.pdf  print the reports printed since the last time\n"
    "  forkprint && lp FORKPRN.pdf      print every report on any printer\n"
    "  forkprint --text | less          read them in the terminal\n"
    "  FORKWISE_PRINTER='|forkprint -o ~/reports/ -' forkwise\n"
    "                                   each report becomes a PDF as it is printed\n";

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongArguments = 2;

// The printer stream read a piece at a time, from a file or standard input.
class InputStream : public ByteSource {
 public:
  // Reads standard input.
  explicit InputStream(std::istream& in) : in_(&in) {}
  // Reads the file open on `file`.
  InputStream(FileSystem& files, OpenFile file) : files_(&files), file_(std::move(file)) {}

  std::size_t read(char* buffer, std::size_t size) override {
    if (in_ != nullptr) {
      in_->read(buffer, static_cast<std::streamsize>(size));
      if (in_->bad()) error_ = "cannot read standard input";
      return static_cast<std::size_t>(in_->gcount());
    }
    const ssize_t n = files_->read_at(file_.get(), buffer, size, offset_);
    if (n < 0) {
      error_ = std::strerror(errno);
      return 0;
    }
    offset_ += n;
    return static_cast<std::size_t>(n);
  }
  // Not empty: reading failed, and this says why.
  const std::string& error() const { return error_; }

  // A file's state, for what --new remembers of it; false for standard input.
  bool status(struct stat& info) const {
    return files_ != nullptr && files_->status(file_.get(), &info) == 0;
  }
  // Reads a file from `offset` on.
  bool start_at(std::uint64_t offset) {
    offset_ = static_cast<off_t>(offset);
    return true;
  }
  // How far the file is read.
  std::uint64_t position() const { return static_cast<std::uint64_t>(offset_); }

 private:
  std::istream* in_ = nullptr;
  FileSystem* files_ = nullptr;
  OpenFile file_;
  off_t offset_ = 0;
  std::string error_;
};

std::unique_ptr<InputStream> open_input(FileSystem& files, const std::string& name, std::istream& in,
                                        std::ostream& err) {
  const auto fail = [&](const std::string& why) -> std::unique_ptr<InputStream> {
    err << "forkprint: " << name << ": " << why << "\n";
    return nullptr;
  };
  if (name == kStandardInput) return std::make_unique<InputStream>(in);
  struct stat info {};
  if (files.status(name, &info) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail("not a file");
  OpenFile file(files, files.open(name, O_RDONLY | O_CLOEXEC, 0));
  if (!file.valid()) return fail(std::strerror(errno));
  return std::make_unique<InputStream>(files, std::move(file));
}

// What the input is, by device and inode: the file named, or the file
// standard input reads. Only a regular file can be written over; a terminal
// or a pipe is no input to lose.
std::optional<struct stat> input_state(FileSystem& files, const std::string& input, int in_fd) {
  struct stat state {};
  const int got = input != kStandardInput ? files.status(input, &state)
                  : in_fd >= 0            ? files.status(in_fd, &state)
                                          : -1;
  if (got != 0 || !S_ISREG(state.st_mode)) return std::nullopt;
  return state;
}

// True when `output` names the input's file (by any path or link).
bool names_input(FileSystem& files, const struct stat& input, const std::string& output) {
  struct stat out {};
  return files.status(output, &out) == 0 && same_file(input, out);
}

// What --new remembers in FILE.printed: how far the file was printed, and
// which file it was (a FORKPRN made anew starts from its beginning).
struct PrintedMark {
  std::uint64_t offset = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

std::string printed_mark_path(const std::string& input) { return input + ".printed"; }

std::string printed_mark_text(const PrintedMark& mark) {
  return std::to_string(mark.offset) + " " + std::to_string(mark.device) + " " + std::to_string(mark.inode) +
         "\n";
}

// Where the reports not yet printed begin in the file of `info`: after what
// the mark says was printed, where it is a mark of this file that still holds
// that much; else at its start.
std::uint64_t unprinted_start(FileSystem& files, const std::string& input, const struct stat& info) {
  const int fd = files.open(printed_mark_path(input), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return 0;
  char text[96] = {};
  const ssize_t n = files.read_at(fd, text, sizeof text - 1, 0);
  static_cast<void>(files.close(fd));  // only read
  if (n <= 0) return 0;
  unsigned long long offset = 0;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  char end = 0;
  if (std::sscanf(text, "%llu %llu %llu%c", &offset, &device, &inode, &end) != 4 || end != '\n') return 0;
  if (device != static_cast<unsigned long long>(info.st_dev) ||
      inode != static_cast<unsigned long long>(info.st_ino) ||
      offset > static_cast<unsigned long long>(info.st_size))
    return 0;
  return offset;
}

// Remembers that the file of `info` is printed up to `offset`, written whole
// or not at all.
bool remember_printed(FileSystem& files, const std::string& input, const struct stat& info,
                      std::uint64_t offset, std::ostream& err) {
  std::string error;
  const auto file = OutputFile::open(files, printed_mark_path(input), error);
  if (file) {
    const PrintedMark mark{offset, static_cast<std::uint64_t>(info.st_dev),
                           static_cast<std::uint64_t>(info.st_ino)};
    if (file->write(printed_mark_text(mark)) && file->commit()) return true;
    error = file->error();
    file->discard();
  }
  err << "forkprint: " << error << "\n";
  return false;
}

std::string png_name(const std::string& prefix, int page) {
  return prefix + "-" + std::to_string(page) + ".png";
}

// The page image, if any, whose name is the input's file: PREFIX-N.png for
// any page N, by any path or link.
std::optional<std::string> png_over_input(FileSystem& files, const struct stat& input,
                                          const std::string& prefix) {
  const std::size_t slash = prefix.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : prefix.substr(0, slash);
  const std::string start = (slash == std::string::npos ? prefix : prefix.substr(slash + 1)) + "-";
  std::vector<std::string> names;
  if (files.list_folder(folder, &names) != 0) return std::nullopt;
  for (const std::string& name : names) {
    if (!name.starts_with(start) || !name.ends_with(".png")) continue;
    const std::string number = name.substr(start.size(), name.size() - start.size() - 4);
    if (number.empty() || number[0] == '0' || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const std::string page = png_name(prefix, std::stoi(number));
    if (names_input(files, input, page)) return page;
  }
  return std::nullopt;
}

// Where the pages go, each as it comes out of the printer.
class PageOutputs {
 public:
  // The text of pages is written out in pieces of about this many bytes.
  static constexpr std::size_t kTextChunk = 64 * 1024;

  // Keeps references to all four arguments, which must outlive this object.
  PageOutputs(const ForkprintOptions& options, FileSystem& files, std::ostream& out, std::ostream& err)
      : options_(options), files_(files), out_(out), err_(err) {}

  // Opens the outputs the options ask for; false when one cannot be.
  bool open() {
    // Text alone needs no font, so a missing one does not stop it.
    if (!options_.pdf && !options_.png_prefix) return true;
    std::string error;
    font_ = PrintFont::find(error);
    if (!font_) return fail(error);
    if (options_.pdf) {
      pdf_file_ = OutputFile::open(files_, *options_.pdf, error);
      if (!pdf_file_) return fail(error);
      const std::string title = options_.input == kStandardInput ? "Forkwise report" : options_.input;
      // The lambda holds `this` and writes to pdf_file_, so the file must be open first and this
      // object must not move while pdf_ exists.
      pdf_ = std::make_unique<PdfDocument>(
          options_.paper, *font_, DocumentInfo{title, std::string("forkprint ") + FORKWISE_VERSION},
          [this](std::string_view bytes) { return pdf_file_->write(bytes); });
    }
    if (options_.png_prefix) png_ = std::make_unique<PngPages>(options_.paper, *font_);
    return true;
  }

  // The text of the next page, when text is all that is made.
  bool text(std::string_view page) {
    // The break goes before each page but the first, so two pages give page, break, page, with
    // none at the end.
    if (text_pages_++ > 0) text_ += kPageBreakText;
    text_ += page;
    // Below kTextChunk the text waits for later pages or for finish(); from that size on, all of
    // it is written at once.
    return text_.size() < kTextChunk || write_text();
  }

  bool page(const PrintedPage& page) {
    ++pages_;
    if (options_.text && !text(page_text(page))) return false;
    if (pdf_) {
      const std::string error = pdf_->add(page);
      if (!error.empty()) return file_failed(*pdf_file_, error);
    }
    if (png_) {
      std::string error;
      const auto file = OutputFile::open(files_, png_name(*options_.png_prefix, pages_), error);
      if (!file) return fail(error);
      error = png_->write(page, [&](std::string_view bytes) { return file->write(bytes); });
      if (!error.empty() || !file->commit()) return file_failed(*file, error);
      say_note(*file);
    }
    return true;
  }

  // An output failed, and the printer was stopped.
  bool failed() const { return failed_; }

  // Ends every output; false when one of them failed.
  bool finish() {
    if (options_.text && !write_text()) return false;
    if (options_.text && !out_.flush()) return text_failed();
    if (pdf_) {
      const std::string error = pdf_->finish();
      if (!error.empty() || !pdf_file_->commit()) return file_failed(*pdf_file_, error);
      say_note(*pdf_file_);
    }
    return true;
  }

 private:
  bool fail(const std::string& error) {
    err_ << "forkprint: " << error << "\n";
    failed_ = true;
    return false;
  }
  // The text gathered so far, written out.
  bool write_text() {
    const bool written =
        static_cast<bool>(out_.write(text_.data(), static_cast<std::streamsize>(text_.size())));
    text_.clear();
    return written || text_failed();
  }
  bool text_failed() {
    const int error = errno;
    return fail(std::string("standard output: ") + (error != 0 ? std::strerror(error) : "cannot be written"));
  }
  // The document is in place, but its name may not outlast a crash.
  void say_note(const OutputFile& file) {
    if (!file.note().empty()) err_ << "forkprint: " << file.path() << ": " << file.note() << "\n";
  }
  bool file_failed(OutputFile& file, const std::string& error) {
    file.discard();
    return fail(file.error().empty() ? file.path() + ": " + error : file.error());
  }

  const ForkprintOptions& options_;
  FileSystem& files_;
  std::ostream& out_;
  std::ostream& err_;
  // Declared before pdf_ and png_, which are made from it: members are destroyed in reverse order,
  // so the font goes after them. pdf_file_ stands before pdf_ for the same reason.
  std::unique_ptr<PrintFont> font_;
  std::unique_ptr<OutputFile> pdf_file_;
  std::unique_ptr<PdfDocument> pdf_;
  std::unique_ptr<PngPages> png_;
  std::string text_;
  // Separate from pages_ because text() is also called without page(), when text alone is made.
  int text_pages_ = 0;
  int pages_ = 0;
  bool failed_ = false;
};

}  // namespace

int run_forkprint(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                  std::ostream& err, FileSystem& files, int out_fd, int in_fd) {
  const ParsedArguments parsed = parse_forkprint_arguments(arguments);
  const ForkprintOptions& options = parsed.options;
  if (!parsed.error.empty()) {
    err << "forkprint: " << parsed.error << "\n" << kForkprintUsage << "\n";
    return kWrongArguments;
  }
  switch (options.request) {
    case ForkprintOptions::Request::kHelp: out << kForkprintUsage << "\n\n" << kHelp; return kDone;
    case ForkprintOptions::Request::kVersion: out << version_text("forkprint"); return kDone;
    case ForkprintOptions::Request::kRender: break;
  }

  // The stream holds every report printed so far: a PDF or an image
  // written over it would lose them, and text written after it would be
  // read again without end.
  if (const std::optional<struct stat> read = input_state(files, options.input, in_fd)) {
    std::optional<std::string> over;
    if (options.pdf && names_input(files, *read, *options.pdf)) over = *options.pdf;
    if (!over && options.png_prefix) over = png_over_input(files, *read, *options.png_prefix);
    struct stat out {};
    if (!over && options.text && out_fd >= 0 && files.status(out_fd, &out) == 0 && same_file(*read, out))
      over = "standard output";
    if (over) {
      err << "forkprint: " << *over << " is the input itself: its printer stream would be lost\n";
      return kWrongArguments;
    }
  }
  const auto input = open_input(files, options.input, in, err);
  if (!input) return kFailed;
  struct stat input_info {};
  if (options.only_new) {
    const std::uint64_t start =
        input->status(input_info) ? unprinted_start(files, options.input, input_info) : 0;
    if (start == static_cast<std::uint64_t>(input_info.st_size)) {
      // Nothing to print; failing, so that "forkprint --new && lp" prints nothing again.
      err << "forkprint: " << options.input << ": no report was added since the last one printed\n";
      return kFailed;
    }
    if (!input->start_at(start)) {
      err << "forkprint: " << options.input << ": " << std::strerror(errno) << "\n";
      return kFailed;
    }
  }
  PageOutputs outputs(options, files, out, err);
  if (!outputs.open()) return kFailed;
  // Text alone is read from the printer line by line, without placing
  // each glyph on its page.
  const PrintSummary printed =
      options.text && !options.pdf && !options.png_prefix
          ? print_pages_as_text(*input, [&](std::string_view text) { return outputs.text(text); })
          : print_pages(*input, [&](const PrintedPage& page) { return outputs.page(page); });
  if (!input->error().empty()) {
    err << "forkprint: " << options.input << ": " << input->error() << "\n";
    return kFailed;
  }
  if (outputs.failed()) return kFailed;
  int status = kDone;
  if (printed.cut_short) {
    err << "forkprint: " << options.input << ": only the first " << kMaxPages << " pages are written\n";
    status = kFailed;
  }
  if (!outputs.finish()) return kFailed;
  if (options.only_new && status == kDone &&
      !remember_printed(files, options.input, input_info, input->position(), err))
    return kFailed;
  return status;
}

}  // namespace forkwise
