#include "printview/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::TempFolder;

// A document that could not be written whole is removed only where
// forkprint made its file: whatever the target named before (a file of the
// user's, a link, a device such as /dev/full) is never unlinked.
TEST(OutputFile, DiscardRemovesOnlyAFileItMade) {
  struct Case {
    const char* what;
    const char* target;  // in the folder
    void (*prepare)(const TempFolder&);
    const char* left;  // what must still be there after the discard, or ""
    const char* gone;  // what must be gone
  };
  const Case cases[] = {
      {"a new file", "out.pdf", [](const TempFolder&) {}, "", "out.pdf"},
      {"a folder's next report", "reports/", [](const TempFolder&) {}, "reports", "reports/report-1.pdf"},
      {"a file that was there", "out.pdf", [](const TempFolder& f) { f.write("old", "out.pdf"); }, "out.pdf",
       ""},
      {"a link that was there", "link.pdf",
       [](const TempFolder& f) {
         f.write("old", "real.pdf");
         std::filesystem::create_symlink(f.path("real.pdf"), f.path("link.pdf"));
       },
       "link.pdf", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    c.prepare(folder);
    std::string error;
    const auto file = OutputFile::open(folder.path(c.target), error);
    ASSERT_NE(file, nullptr) << error;
    ASSERT_TRUE(file->write("%PDF-1.5 cut short"));
    file->discard();
    if (*c.left) {
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder.path(c.left)))) << c.left;
    }
    if (*c.gone) {
      EXPECT_FALSE(folder.exists(c.gone)) << c.gone;
    }
  }
}

}  // namespace
}  // namespace forkwise
