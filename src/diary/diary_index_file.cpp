#include "diary/diary_index_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/durable_file.h"

namespace forkwise {

namespace {

// How much of the end of the indexed part is checked.
constexpr std::uint64_t kCheckedEnd = 4096;
// The largest FORKDIARY.IDX read: far more than an index of any diary.
constexpr std::uint64_t kLargestIndexFile = 64 * 1024 * 1024;

std::int64_t nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// The mark of a diary of this state whose indexed part ends with `end`.
DiaryMark mark_of(const struct stat& status, std::string_view end) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          nanoseconds(status.st_mtim), text_check(end)};
}

// An index that may fit the diary, and the mark of the diary it was made of.
struct Candidate {
  DiaryIndex index;
  DiaryMark mark;
};

std::optional<Candidate> kept_index(TextFile& diary, std::uint64_t* kept_end) {
  FileRead read = DurableFile(diary.file_system(), diary.path() + kDiaryIndexSuffix).read(kLargestIndexFile);
  if (!read.outcome.ok() || read.length > kLargestIndexFile) return std::nullopt;
  Candidate candidate;
  std::optional<DiaryIndex> index = DiaryIndex::from_saved(read.bytes, &candidate.mark);
  if (!index) return std::nullopt;
  *kept_end = index->whole_end();
  candidate.index = std::move(*index);
  return candidate;
}

// Whether the diary as it is under the lock still holds what the candidate
// indexed: the same file, at least as long, changed only when longer, and
// the end of the indexed part as it was.
bool fits(const Candidate& candidate, DurableFile& file, const DurableFile::Locked& locked) {
  const struct stat& status = locked.status;
  const std::uint64_t end = candidate.index.whole_end();
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (static_cast<std::uint64_t>(status.st_dev) != candidate.mark.device ||
      static_cast<std::uint64_t>(status.st_ino) != candidate.mark.inode || end == 0 || end > size)
    return false;
  if (end == size && nanoseconds(status.st_mtim) != candidate.mark.modified_ns) return false;
  const std::uint64_t checked = std::min(end, kCheckedEnd);
  FileOutcome failed;
  const std::optional<std::string> bytes =
      file.read_range(locked, end - checked, static_cast<std::size_t>(checked), &failed);
  return bytes && bytes->size() == checked && text_check(*bytes) == candidate.mark.end_check;
}

}  // namespace

IndexedDiary read_indexed_diary(TextFile& diary, IndexFrom from, const IndexedDiary* known) {
  IndexedDiary result;
  std::optional<Candidate> candidate;
  if (from == IndexFrom::kKnown && known != nullptr && known->status == TextRead::Status::kRead) {
    candidate = Candidate{known->index.continued(), known->mark};
    result.kept_index_end = known->kept_index_end;
  } else if (from == IndexFrom::kKept) {
    candidate = kept_index(diary, &result.kept_index_end);
  } else if (known != nullptr) {
    result.kept_index_end = known->kept_index_end;
  }
  DiaryIndex& index = result.index;
  struct stat status {};
  std::string end_bytes;
  const auto start = [&](DurableFile& file, const DurableFile::Locked& locked) -> std::uint64_t {
    status = locked.status;
    if (!candidate || !fits(*candidate, file, locked)) return 0;
    index = std::move(candidate->index);
    return index.whole_end();
  };
  TextLinesRead read = diary.read_lines(
      [&index](std::string_view lines, std::uint64_t offset) { index.add(lines, offset); }, start);
  result.status = read.status;
  result.message = std::move(read.message);
  if (read.status != TextRead::Status::kRead) return result;
  index.finish();
  result.spans = std::move(read.spans);
  // The mark of the part now indexed, for the next read.
  const std::uint64_t end = index.whole_end();
  const std::uint64_t checked = std::min(end, kCheckedEnd);
  const std::optional<std::string> bytes =
      result.spans.read(end - checked, static_cast<std::size_t>(checked));
  result.mark = mark_of(status, bytes.value_or(std::string()));
  if (!bytes) result.mark.end_check = 0;  // matches no end
  return result;
}

void keep_diary_index(TextFile& diary, IndexedDiary& read) {
  if (read.status != TextRead::Status::kRead) return;
  const std::uint64_t end = read.index.whole_end();
  if (end < kSmallestKeptDiary || end == read.kept_index_end) return;
  const std::string path = diary.path() + kDiaryIndexSuffix;
  DurableFile(diary.file_system(), path).remove_leftovers();  // of a copy killed while it kept one
  // A whole new file in the place of the old, never written into.
  NewFile fresh(diary.file_system(), path, 0600);
  if (!fresh.valid()) return;
  if (!fresh.write(read.index.saved(read.mark)).ok()) return;
  if (fresh.commit().ok()) read.kept_index_end = end;
}

}  // namespace forkwise
