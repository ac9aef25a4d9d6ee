// The index of the diary's days: a span read through it holds exactly the
// lines of those days that the whole diary read holds, whatever kind each
// line is and wherever it stands in the file.

#include "diary/diary_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forkwise {
namespace {

// Days out of order (a past day's food added later), foods, readings and
// notes of a meal and of the day, a comment and a blank line inside a day,
// a line end of Windows, a damaged line with a date and two without, and a
// last line cut short.
constexpr std::string_view kDiary =
    "# FORKDIARY: a comment\n"
    "2026-12-18\tBreakfast\tbread\t1 sl\t1\t1\t70\t2\t15\t1\n"
    "2026-12-18\tBreakfast\tglucose\t07:30\tbefore\t6.2\tmmol/L\n"
    "2026-12-18\tLunch\tapple\t1 sm\t1\t6\t60\t0\t15\t0\n"
    "\n"
    "2026-12-18\t\tnote\t\tA walk after lunch\n"
    "2026-12-19\tBreakfast\tbread\t1 sl\t2\t1\t70\t2\t15\t1\r\n"
    "2026-12-19\tLunch\tbread\n"
    "20261219\tLunch\tbread\t1 sl\t2\t1\t70\t2\t15\t1\n"
    "2026-12-20\tDinner\tchicken\t1 oz\t3\t2\t47\t9\t0\t1\n"
    "2026-12-18\tDinner\tchicken\t1 oz\t2\t2\t47\t9\t0\t1\n"
    "# another comment\n"
    "2026-12-20\tBreakfast\tnote\t08:00\tlate\n"
    "not a line\n"
    "2026-12-21\tBreakfast\tbread\t1 sl\t1\t1\t70\t2\t15\t1";

Date day(int d) {
  return Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day(static_cast<unsigned>(d))};
}

template <typename Line>
std::vector<int> lines_of(const std::vector<Line>& read, Date first, Date last) {
  std::vector<int> lines;
  for (const Line& line : read) {
    if (line.date >= first && line.date <= last) lines.push_back(line.line);
  }
  return lines;
}

template <typename Line>
std::vector<int> lines_of(const std::vector<Line>& read) {
  std::vector<int> lines;
  for (const Line& line : read) lines.push_back(line.line);
  return lines;
}

std::vector<int> skipped_lines(const DiaryRead& read) {
  std::vector<int> lines;
  for (const DiaryNote& note : read.skipped) lines.push_back(note.line);
  return lines;
}

TEST(DiaryIndex, ASpanHoldsTheLinesOfItsDaysAsTheWholeReadHasThem) {
  const DiaryRead whole = read_diary(kDiary);
  const DiaryIndex index(kDiary);
  for (int first = 17; first <= 22; ++first) {
    for (int last = first - 1; last <= 22; ++last) {
      SCOPED_TRACE(std::to_string(first) + " to " + std::to_string(last));
      const DiaryRead span = index.read(kDiary, day(first), day(last));
      EXPECT_EQ(lines_of(span.entries), lines_of(whole.entries, day(first), day(last)));
      EXPECT_EQ(lines_of(span.readings), lines_of(whole.readings, day(first), day(last)));
      EXPECT_EQ(lines_of(span.notes), lines_of(whole.notes, day(first), day(last)));
      // The damaged line of the 19th is said with its day.
      EXPECT_EQ(skipped_lines(span), (first <= 19 && last >= 19 ? std::vector<int>{8} : std::vector<int>{}));
    }
  }
  // A food read through the index is read whole.
  const DiaryRead dinner = index.read(kDiary, day(18), day(18));
  ASSERT_EQ(lines_of(dinner.entries), (std::vector<int>{2, 4, 11}));
  EXPECT_EQ(dinner.entries[2].food.name, "chicken        ");
  EXPECT_EQ(dinner.entries[2].food.quantity_text, "2");
  EXPECT_EQ(index.read(kDiary, day(19), day(19)).entries.at(0).food.quantity_text,
            "2");  // its CR is not read
  EXPECT_EQ(lines_of(index.read_from(kDiary, day(19)).entries), (std::vector<int>{7, 10}));

  // What belongs to no day is said once, by itself, the cut line last.
  EXPECT_EQ(skipped_lines(index.undated(kDiary)), (std::vector<int>{9, 14, 15}));
  EXPECT_EQ(index.undated(kDiary).skipped.back().text, cut_short_note(15).text);
  EXPECT_EQ(index.days_latest_first(), (std::vector<Date>{day(20), day(19), day(18)}));
}

// Everything an index says of a text, to compare two indexes by.
std::string told(const DiaryIndex& index, std::string_view text) {
  std::string said;
  for (int first = 17; first <= 22; ++first) {
    const DiaryRead span = index.read(text, day(first), day(first));
    said += std::to_string(first) + ":";
    for (const int line : lines_of(span.entries)) said += " e" + std::to_string(line);
    for (const int line : lines_of(span.readings)) said += " r" + std::to_string(line);
    for (const int line : lines_of(span.notes)) said += " n" + std::to_string(line);
    for (const int line : skipped_lines(span)) said += " s" + std::to_string(line);
    if (span.stale) said += " stale";
    said += "\n";
  }
  for (const int line : skipped_lines(index.undated(text))) said += " u" + std::to_string(line);
  for (const Date date : index.days_latest_first()) said += " " + date_text(date);
  return said + " end " + std::to_string(index.whole_end());
}

// The offsets of the starts of the lines of a text, and its end.
std::vector<std::size_t> line_starts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t at = 0; (at = text.find('\n', at)) != std::string_view::npos; ++at)
    starts.push_back(at + 1);
  if (starts.back() != text.size()) starts.push_back(text.size());
  return starts;
}

TEST(DiaryIndex, AnIndexMadePieceByPieceOrGoneOnWithIsTheIndexOfTheWhole) {
  const std::string whole = told(DiaryIndex(kDiary), kDiary);
  const std::vector<std::size_t> starts = line_starts(kDiary);
  for (const std::size_t cut : starts) {
    SCOPED_TRACE(cut);
    // In two pieces, parted between lines, as the file is read.
    DiaryIndex pieces;
    pieces.add(kDiary.substr(0, cut), 0);
    pieces.add(kDiary.substr(cut), cut);
    pieces.finish();
    EXPECT_EQ(told(pieces, kDiary), whole);
    // The index of the lines up to there, gone on with the rest, as a diary
    // that lines were added to is read again; and the same kept in a file.
    const DiaryIndex before(kDiary.substr(0, cut));
    DiaryIndex continued = before.continued();
    continued.add(kDiary.substr(before.whole_end()), before.whole_end());
    continued.finish();
    EXPECT_EQ(told(continued, kDiary), whole);
    DiaryMark mark;
    const std::optional<DiaryIndex> kept = DiaryIndex::from_saved(before.saved({1, 2, 3, 4}), &mark);
    ASSERT_TRUE(kept);
    EXPECT_EQ(mark, (DiaryMark{1, 2, 3, 4}));
    DiaryIndex read_back = kept->continued();
    read_back.add(kDiary.substr(read_back.whole_end()), read_back.whole_end());
    read_back.finish();
    EXPECT_EQ(told(read_back, kDiary), whole);
  }
  // Long lines, longer than a block of the search for line ends.
  std::string longer;
  for (int line = 0; line < 40; ++line)
    longer +=
        "2026-12-" + std::to_string(18 + line % 3) + "\t\tnote\t\t" + std::string((line + 1) * 4, 'x') + "\n";
  EXPECT_EQ(read_diary(longer).notes.size(), 40U);
  EXPECT_EQ(lines_of(DiaryIndex(longer).read(longer, day(18), day(20)).notes),
            lines_of(read_diary(longer).notes));
}

TEST(DiaryIndex, AnIndexKeptInAFileIsReadBackOnlyWhole) {
  const std::string saved = DiaryIndex(kDiary).saved({1, 2, 3, 4});
  DiaryMark mark;
  for (std::size_t length = 0; length < saved.size(); ++length)
    EXPECT_FALSE(DiaryIndex::from_saved(saved.substr(0, length), &mark)) << length;
  for (std::size_t at = 0; at < saved.size(); ++at) {
    std::string damaged = saved;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_FALSE(DiaryIndex::from_saved(damaged, &mark)) << at;
  }
  EXPECT_FALSE(DiaryIndex::from_saved(saved + "x", &mark));
}

TEST(DiaryIndex, ALineThatIsNotWhereTheIndexHasItMakesTheReadStale) {
  const DiaryIndex index(kDiary);
  EXPECT_FALSE(index.read(kDiary, day(17), day(22)).stale);
  // The file changed in its place: a date written over, a line longer.
  std::string other_date(kDiary);
  other_date.replace(other_date.find("2026-12-18\tLunch"), 10, "2026-12-17");
  EXPECT_TRUE(index.read(other_date, day(18), day(18)).stale);
  EXPECT_FALSE(index.read(other_date, day(20), day(20)).stale);
  std::string longer(kDiary);
  longer.insert(longer.find("\tapple") + 1, "green ");
  EXPECT_TRUE(index.read(longer, day(18), day(18)).stale);
  // Cut shorter: the lines not there are said too.
  const DiaryRead cut = index.read(std::string_view(kDiary).substr(0, 100), day(18), day(19));
  EXPECT_TRUE(cut.stale);
  EXPECT_EQ(skipped_lines(cut), (std::vector<int>{2, 6, 11}));
}

TEST(DiaryIndex, AnEmptyDiaryHasNoDays) {
  for (const std::string_view text : {std::string_view(), std::string_view("# FORKDIARY\n")}) {
    const DiaryIndex index(text);
    EXPECT_TRUE(index.days_latest_first().empty());
    EXPECT_TRUE(index.read_from(text, day(1)).entries.empty());
    EXPECT_TRUE(index.undated(text).skipped.empty());
  }
}

}  // namespace
}  // namespace forkwise
