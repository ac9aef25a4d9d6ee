// The diary's index kept in a file, as any bytes behind its head with a
// check that fits them (a damaged or a foreign file rarely has one, so the
// reader behind the check is reached here): it is read back without a crash
// or refused, one read back is saved again as what reads back the same, and
// reading a diary through it, or going on with the diary's lines after it,
// never crashes whatever the diary holds.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "diary/diary_index.h"
#include "fuzz_check.h"

namespace {

using forkwise::fuzz::check;

void put_number(std::string& bytes, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace forkwise;
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = bytes.size() * data[0] / 256;
  const std::string_view diary = bytes.substr(0, cut);
  const std::string_view body = bytes.substr(cut);

  // The head every kept index begins with: an empty index's bytes before its
  // 11 numbers and the check.
  const std::string empty = DiaryIndex().saved({});
  std::string saved = empty.substr(0, empty.size() - 12 * 8);
  saved += body;
  put_number(saved, text_check(saved));

  DiaryMark mark;
  const std::optional<DiaryIndex> kept = DiaryIndex::from_saved(saved, &mark);
  if (!kept) return 0;
  const std::string again = kept->saved(mark);
  DiaryMark mark_again;
  const std::optional<DiaryIndex> back = DiaryIndex::from_saved(again, &mark_again);
  check(back && mark_again == mark && back->saved(mark_again) == again, "saved again it reads otherwise");

  const Date last_day{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};
  static_cast<void>(kept->read(diary, kFirstDiaryDay, last_day));
  static_cast<void>(kept->undated(diary));
  static_cast<void>(kept->days_latest_first());
  if (kept->whole_end() <= diary.size()) {
    DiaryIndex continued = kept->continued();
    continued.add(diary.substr(kept->whole_end()), kept->whole_end());
    continued.finish();
    static_cast<void>(continued.read_from(diary, kFirstDiaryDay));
  }
  return 0;
}
