// forkprint --new over any FORKPRN and any FORKPRN.printed a crash, an
// editor or another FORKPRN can leave: it never crashes, prints the reports
// from the start or from where a mark of this very file says it stopped,
// then says nothing is new, and once more reports are added prints just
// those, as the printer prints them alone.
//
// The bytes: the first says how long the mark is and whether it is taken as
// it is or written as forkprint writes one for this file at the offset it
// holds; the second where the reports printed first end and the added ones
// begin.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "printview/forkprint.h"
#include "printview/page_text.h"
#include "printview/printer_emulation.h"
#include "support/memory_files.h"

namespace {

using forkwise::fuzz::check;

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run print_new(forkwise::testing::MemoryFileSystem& files) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = forkwise::run_forkprint({"--new", "--text", "FORKPRN"}, in, out, err, files);
  return {status, out.str(), err.str()};
}

std::string printed_alone(std::string_view bytes) {
  return forkwise::pages_text(forkwise::emulate_printer(bytes).pages);
}

constexpr std::string_view kNothingNew =
    "forkprint: FORKPRN: no report was added since the last one printed\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t mark_size = std::min<std::size_t>(data[0] >> 1, bytes.size());
  const bool made_mark = (data[0] & 1) != 0;
  const std::string_view mark = bytes.substr(0, mark_size);
  const std::string_view stream = bytes.substr(mark_size);
  const std::string_view first = stream.substr(0, stream.size() * data[1] / 256);
  const std::string_view added = stream.substr(first.size());

  forkwise::testing::MemoryFileSystem files;
  files.put("FORKPRN", std::string(first));
  struct stat info {};
  check(files.status("FORKPRN", &info) == 0, "the fixture has no FORKPRN");
  // Where a mark made for this file says the printing stopped.
  std::size_t start = 0;
  if (made_mark) {
    start = mark.empty() ? 0 : static_cast<unsigned char>(mark[0]) % (first.size() + 1);
    files.put("FORKPRN.printed", std::to_string(start) + " " + std::to_string(info.st_dev) + " " +
                                     std::to_string(info.st_ino) + "\n");
  } else {
    files.put("FORKPRN.printed", std::string(mark));
  }

  const Run run = print_new(files);
  // More pages than forkprint writes at once: the first of them, a failure.
  if (run.err.find("only the first") != std::string::npos) return 0;
  if (run.status != 0) {
    check(run.status == 1 && run.out.empty(), "a failure with text or of the wrong kind");
    if (made_mark && start == first.size()) check(run.err == kNothingNew, "nothing new is not said");
    if (run.err == kNothingNew) check(!made_mark || start == first.size(), "a report not printed is not new");
    return 0;
  }
  if (made_mark) {
    check(run.out == printed_alone(first.substr(start)), "not the reports after the mark");
  } else {
    // A mark typed by hand names no file of this folder: from the start,
    // unless it matches this one.
    bool from_a_start = run.out == printed_alone(first);
    for (std::size_t at = 1; !from_a_start && at <= first.size(); ++at)
      from_a_start = run.out == printed_alone(first.substr(at));
    check(from_a_start, "not the reports from any start");
  }

  const Run again = print_new(files);
  check(again.status == 1 && again.out.empty() && again.err == kNothingNew,
        "the reports printed are new again");
  if (added.empty()) return 0;
  const int fd = files.open("FORKPRN", O_WRONLY | O_APPEND, 0);
  check(fd >= 0 && files.write(fd, added.data(), added.size()) == static_cast<ssize_t>(added.size()) &&
            files.close(fd) == 0,
        "the reports cannot be added");
  const Run more = print_new(files);
  check(more.status == 0 && more.out == printed_alone(added), "the added reports are not printed alone");
  return 0;
}
