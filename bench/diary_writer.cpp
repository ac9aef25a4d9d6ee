// Appends foods and glucose readings to FORKDIARY in a folder exactly as
// forkplan does, one line at a time, a food and then a reading at a meal of
// the same name, and says "ok N" on standard output after the Nth pair is on
// disk, so bench/plan_attack.sh can kill it at any moment and count what was
// lost.
//
//   diary_writer FOLDER NAME COUNT   (the foods and the readings' meals are
//                                     named NAME-1, NAME-2, ...)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "diary/food_diary.h"
#include "diary/text_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: diary_writer FOLDER NAME COUNT\n");
    return 2;
  }
  forkwise::TextFile diary(std::string(argv[1]) + "/FORKDIARY");
  const int count = std::atoi(argv[3]);
  for (int n = 1; n <= count; ++n) {
    forkwise::DiaryEntry entry;
    entry.date = *forkwise::parse_date("2026-12-20");
    entry.meal = "Lunch";
    entry.food.name = std::string(argv[2]) + "-" + std::to_string(n);
    entry.food.unit = "1 sl";
    entry.food.group = 1;
    entry.food.calories = 80;
    entry.food.quantity_text = "1";
    const forkwise::GlucoseReading reading{entry.date,
                                           entry.food.name,
                                           "12:00",
                                           forkwise::ReadingKind::kBefore,
                                           *forkwise::read_glucose_value("112", forkwise::GlucoseUnit::kMgDl),
                                           0};
    for (const std::string& line : {forkwise::diary_line(entry), forkwise::diary_line(reading)}) {
      const forkwise::TextWrite written = diary.append(line, forkwise::diary_header_line());
      if (!written.ok) {
        std::printf("fail %s\n", written.message.c_str());
        return 1;
      }
    }
    std::printf("ok %d\n", n);
    std::fflush(stdout);
  }
  return 0;
}
