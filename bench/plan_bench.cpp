// forkplan with a year and with ten years of diary (365 days of 20 foods
// each) as a whole process on a terminal of its own, beside forkwise in the
// same harness: the start to the day screen against forkwise's launch to
// its title screen, a day key to the day before, the peak memory beside the
// diary's size, and the bytes and write calls of one key to the next day;
// then the start of a year with four glucose readings and a note a day
// beside the foods. Ten years are run twice: as they come (each start after
// the first reads the index the one before kept in FORKDIARY.IDX), and with
// FORKDIARY.IDX taken away before every start. Prints one "name|value|unit"
// line per figure.
//
//   plan_bench FORKWISE FORKPLAN FOLDER [RUNS]   (FOLDER holds the FORKBASE to use)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

using forkwise::bench::Clock;
using forkwise::bench::median;
using forkwise::bench::ms_between;
using forkwise::bench::report;
using forkwise::bench::Session;

constexpr const char* kTitleText = "press space bar to continue";
constexpr const char* kDayScreenText = "Esc END";
constexpr int kYear = 365;

constexpr const char* kPlan =
    "Breakfast: 2 bread, 1 fat, 1 milk, 1 fruit\n"
    "Lunch: 2 bread, 2 meat, 1 fat, 2 vegetable, 1 fruit\n"
    "Snack: 1 bread, 1 fruit\n"
    "Dinner: 2 bread, 3 meat, 2 fat, 2 vegetable, 1 fruit\n"
    "Bedtime: 1 bread, 1 milk\n";

// Five meals of four foods a day, the `days` up to today; with `glucose`, a
// reading before and after breakfast and dinner and a note each day too.
void write_diary(const std::string& folder, int days, bool glucose) {
  std::ofstream(folder + "/FORKPLAN") << kPlan;
  std::ofstream diary(folder + "/FORKDIARY");
  const char* meals[] = {"Breakfast", "Lunch", "Snack", "Dinner", "Bedtime"};
  const char* foods[] = {"bread\t1 sl\t2\t1\t80\t3\t15\t1", "skim milk\t1 cup\t1\t4\t83\t8\t12\t0.2",
                         "apple\t1 sm\t1\t6\t77\t0.4\t21\t0.3", "chicken breast\t1 oz\t3\t2\t47\t9\t0\t1"};
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  for (int day = days - 1; day >= 0; --day) {
    const std::chrono::year_month_day date(today - std::chrono::days(day));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    for (const char* meal : meals) {
      for (const char* food : foods) diary << text << '\t' << meal << '\t' << food << '\n';
    }
    if (!glucose) continue;
    for (const char* reading :
         {"Breakfast\tglucose\t07:30\tbefore\t6.1", "Breakfast\tglucose\t09:35\tafter\t8.4",
          "Dinner\tglucose\t18:00\tbefore\t5.9", "Dinner\tglucose\t20:05\tafter\t9.2"})
      diary << text << '\t' << reading << "\tmmol/L\n";
    diary << text << "\t\tnote\t21:00\twalked 30 min\n";
  }
}

// Says what the program showed instead of the screen awaited.
int fail(const char* program, const Session& session) {
  std::fprintf(stderr, "plan_bench: %s did not show its screen; it sent:\n%s\n", program,
               session.output().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: plan_bench FORKWISE FORKPLAN FOLDER [RUNS]\n");
    return 2;
  }
  // The programs run in the folder: their paths must not be relative.
  const std::string forkwise = std::filesystem::absolute(argv[1]).string();
  const std::string forkplan = std::filesystem::absolute(argv[2]).string();
  const std::string folder = argv[3];
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
  struct Diary {
    const char* span;  // in the figures' names
    int days;
    bool glucose;
    bool unkept = false;  // FORKDIARY.IDX taken away before each start
  };
  for (const Diary& diary :
       {Diary{"a year", kYear, false}, Diary{"ten years", 10 * kYear, false},
        Diary{"ten years", 10 * kYear, false, true}, Diary{"a year with readings", kYear, true}}) {
    const std::string where =
        folder + "/" + std::to_string(diary.days) + (diary.glucose ? "g" : "") + (diary.unkept ? "u" : "");
    std::filesystem::create_directories(where);
    std::filesystem::copy_file(folder + "/FORKBASE", where + "/FORKBASE",
                               std::filesystem::copy_options::overwrite_existing);
    write_diary(where, diary.days, diary.glucose);
    const std::string span = diary.span;
    // Each start is timed to the last byte of its complete screen, and each
    // forkplan start set against the forkwise launch just before it; then
    // the day before is asked for three times, each to its last byte.
    std::vector<double> launches, starts, ratios, keys;
    long peak = 0;
    for (int run = 0; run < runs; ++run) {
      {
        Session session({forkwise}, where);
        if (!session.read_until(kTitleText)) return fail("forkwise", session);
        launches.push_back(ms_between(session.started(), session.read_until_quiet()));
      }
      if (diary.unkept) std::filesystem::remove(where + "/FORKDIARY.IDX");
      Session session({forkplan}, where);
      if (!session.read_until(kDayScreenText)) return fail("forkplan", session);
      starts.push_back(ms_between(session.started(), session.read_until_quiet()));
      ratios.push_back(starts.back() / launches.back());
      if (run == 0 && span == "a year") {
        const long writes_before = session.write_calls();
        const std::size_t bytes_before = session.output().size();
        session.type("]");
        session.read_until_quiet();
        report("forkplan next day bytes", static_cast<double>(session.output().size() - bytes_before), "B");
        report("forkplan next day writes", static_cast<double>(session.write_calls() - writes_before),
               "calls");
      }
      for (int key = 0; key < 3 && !diary.glucose; ++key) {
        const Clock::time_point typed = Clock::now();
        session.type("[");
        keys.push_back(ms_between(typed, session.read_until_quiet()));
      }
      session.type("\x1b");
      peak = std::max(peak, session.wait_end());
    }
    if (diary.glucose) {
      report("forkplan start, a year with readings", median(starts), "ms");
      report("forkplan start with readings / forkwise launch", median(ratios), "x");
      continue;
    }
    // The starts after the first read the index the one before kept, unless it is taken away.
    const std::string kept = diary.unkept ? ", no index kept" : "";
    report(("forkplan start, " + span + " of diary" + kept).c_str(), median(starts), "ms");
    report("forkwise launch, same run", median(launches), "ms");
    report(span == "a year" ? "forkplan start / forkwise launch"
                            : ("forkplan start / forkwise launch, " + span + kept).c_str(),
           median(ratios), "x");
    report(("forkplan day key, " + span + kept).c_str(), median(keys), "ms");
    report(("forkplan peak memory, " + span + kept).c_str(), static_cast<double>(peak) / 1024, "MB");
    if (diary.unkept) continue;
    report(("FORKDIARY, " + span).c_str(),
           static_cast<double>(std::filesystem::file_size(where + "/FORKDIARY")) / (1024 * 1024), "MB");
  }
  return 0;
}
