// FORKDIARY read into its index, and the index kept beside it in
// FORKDIARY.IDX, so that a start reads only the lines added since the index
// was kept. The diary stays the plain text it is: the kept index is used
// only while it fits the file (the same file, and the end of what it indexed
// the same), and is made again from the diary whenever it does not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "diary/diary_index.h"
#include "diary/text_file.h"

namespace forkwise {

inline constexpr const char* kDiaryIndexSuffix = ".IDX";
// A diary shorter than this is read whole at every start: its index is not kept.
inline constexpr std::uint64_t kSmallestKeptDiary = 256 * 1024;

// An index and the diary it was made of, still open.
struct IndexedDiary {
  TextRead::Status status = TextRead::Status::kFailed;
  std::string message;  // why not, when failed
  DiaryIndex index;     // finished
  TextSpans spans;
  DiaryMark mark;                    // of the diary as read
  std::uint64_t kept_index_end = 0;  // the whole_end() of the index in FORKDIARY.IDX, 0 for none
};

// How much of an index made before is tried.
enum class IndexFrom {
  kKnown,  // the diary as read before, where it still fits
  kKept,   // FORKDIARY.IDX, where it fits
  kWhole,  // none: the diary is read whole
};
// Reads `diary` into its index, from the one `from` says where it fits,
// else whole.
IndexedDiary read_indexed_diary(TextFile& diary, IndexFrom from, const IndexedDiary* known = nullptr);
// Puts the index in FORKDIARY.IDX when it indexes more of a diary that is
// not small than the one there; a failure only leaves the next start slower.
void keep_diary_index(TextFile& diary, IndexedDiary& read);

}  // namespace forkwise
