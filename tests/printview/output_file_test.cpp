#include "printview/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/memory_files.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::TempFolder;

// Every name in the folder and the folders below it.
std::set<std::string> names_in(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.folder())) {
    names.insert(entry.path().lexically_relative(folder.folder()).string());
  }
  return names;
}

struct Case {
  const char* what;
  const char* target;  // in the folder
  void (*prepare)(const TempFolder&);
  const char* document;                 // where the bytes are after commit()
  std::set<std::string> after_discard;  // every name left in the folder
  std::set<std::string> after_commit;
};

class OutputFileTest : public ::testing::Test {
 protected:
  // The output file on `path`; null, and the test failed, where it does not
  // open.
  std::unique_ptr<OutputFile> open(const std::string& path) {
    std::string error;
    auto file = OutputFile::open(*files_, path, error);
    EXPECT_NE(file, nullptr) << error;
    return file;
  }

  std::unique_ptr<FileSystem> files_ = make_posix_file_system();
};

void nothing(const TempFolder&) {}
void old_file(const TempFolder& f) { f.write("old", "out.pdf"); }
void old_link(const TempFolder& f) {
  f.write("old", "real.pdf");
  std::filesystem::create_symlink(f.path("real.pdf"), f.path("link.pdf"));
}

const Case kCases[] = {
    {"a new file", "out.pdf", nothing, "out.pdf", {}, {"out.pdf"}},
    {"a folder's next report",
     "reports/",
     nothing,
     "reports/report-1.pdf",
     {"reports"},
     {"reports", "reports/report-1.pdf"}},
    {"a file that was there", "out.pdf", old_file, "out.pdf", {"out.pdf"}, {"out.pdf"}},
    {"a link that was there",
     "link.pdf",
     old_link,
     "real.pdf",
     {"link.pdf", "real.pdf"},
     {"link.pdf", "real.pdf"}},
};

// A document that could not be written whole leaves the target as it was:
// the bytes went to a temporary file, removed again, and whatever the target
// named before (a file of the user's, a link) is kept as it was.
TEST_F(OutputFileTest, DiscardLeavesTheTargetAsItWas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    c.prepare(folder);
    const std::string before = folder.contents(c.document);
    auto file = open(folder.path(c.target));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->write("%PDF-1.5 cut short"));
    file->discard();
    EXPECT_EQ(names_in(folder), c.after_discard);
    EXPECT_EQ(folder.contents(c.document), before);
  }
}

// The bytes reach the target only when the document is whole, and then in
// one step, through the link where the target is one; no temporary file is
// left.
TEST_F(OutputFileTest, CommitPutsTheWholeDocumentInPlace) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    c.prepare(folder);
    const std::string before = folder.contents(c.document);
    auto file = open(folder.path(c.target));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->path(), folder.path(c.document == std::string("real.pdf") ? c.target : c.document));
    const std::string document = "%PDF-1.5 " + std::string(100000, 'x') + " %%EOF";
    ASSERT_TRUE(file->write(document.substr(0, 10)));
    ASSERT_TRUE(file->write(document.substr(10)));
    EXPECT_EQ(folder.contents(c.document), before);
    ASSERT_TRUE(file->commit()) << file->error();
    EXPECT_EQ(folder.contents(c.document), document);
    EXPECT_EQ(names_in(folder), c.after_commit);
    if (std::string(c.target) == "link.pdf") {
      EXPECT_TRUE(std::filesystem::is_symlink(folder.path("link.pdf")));
    }
  }
}

TEST_F(OutputFileTest, AFileWrittenOverKeepsWhoMayReadIt) {
  const TempFolder folder;
  folder.write("old", "private.pdf");
  ASSERT_EQ(::chmod(folder.path("private.pdf").c_str(), 0600), 0);
  auto file = open(folder.path("private.pdf"));
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->write("%PDF-1.5"));
  ASSERT_TRUE(file->commit());
  struct stat info {};
  ASSERT_EQ(::stat(folder.path("private.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.contents("private.pdf"), "%PDF-1.5");
}

// A file of one's own in a folder one may not write to (run as anyone but
// root) is still written, in place: there is nowhere else beside it.
TEST_F(OutputFileTest, AFileInAFolderThatMayNotBeWrittenIsWrittenInPlace) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.path("locked"));
  folder.write("old", "locked/out.pdf");
  ASSERT_EQ(::chmod(folder.path("locked").c_str(), 0555), 0);
  auto file = open(folder.path("locked/out.pdf"));
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->write("%PDF-1.5"));
  EXPECT_TRUE(file->commit()) << file->error();
  EXPECT_EQ(folder.contents("locked/out.pdf"), "%PDF-1.5");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path("locked")), {}), 1);
}

// A device is written to itself, and its faults reach the caller; it is
// never removed.
TEST_F(OutputFileTest, ADeviceIsWrittenToItselfAndItsFaultsAreSaid) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto file = open("/dev/full");
  ASSERT_NE(file, nullptr);
  file->write("%PDF-1.5");
  EXPECT_FALSE(file->commit());
  EXPECT_EQ(file->error(), "/dev/full: No space left on device");
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// The power goes before each call of a document's writing in turn: the
// file is then the old document or the new one, whole; and one committed is
// still there after a crash that comes after it.
TEST(OutputFileCrash, ACrashAtAnyCallLeavesTheOldDocumentOrTheNewOne) {
  const std::string document(100000, 'd');
  const auto write_document = [&](testing::MemoryFileSystem& files) {
    std::string error;
    const auto file = OutputFile::open(files, "report.pdf", error);
    return file && file->write(document) && file->commit();
  };
  int calls = 0;
  {
    testing::MemoryFileSystem files;
    files.put("report.pdf", "old");
    ASSERT_TRUE(write_document(files));
    calls = files.calls();
    files.crash();
    EXPECT_EQ(files.contents("report.pdf"), document);
  }
  for (int number = 1; number <= calls; ++number) {
    SCOPED_TRACE("a crash before call " + std::to_string(number));
    testing::MemoryFileSystem files;
    files.put("report.pdf", "old");
    files.crash_at(number);
    static_cast<void>(write_document(files));
    files.restart();
    const std::optional<std::string> left = files.contents("report.pdf");
    ASSERT_TRUE(left.has_value());
    EXPECT_TRUE(*left == "old" || *left == document) << left->size() << " bytes";
  }
}

}  // namespace
}  // namespace forkwise
