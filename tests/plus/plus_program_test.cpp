// forkplus from the search words to the exact record it appends: the lists,
// the changes the user makes and refusals of the append's rules, the write
// and the ways that write nothing.

#include "plus/plus_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plus/plus_foods.h"
#include "screens/append_test_support.h"
#include "support/dialogue.h"
#include "support/food_base.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace forkwise {
namespace {

using testing::food_records;
using testing::MemoryFoodBase;

std::string fixture_text() {
  std::string text =
      "forkwise usda foods 3\n"
      "G\t01\tDairy and Egg Products\n"
      "G\t05\tPoultry Products\n"
      "G\t16\tLegumes and Legume Products\n"
      "G\t20\tCereal Grains and Pasta\n"
      "F\t05064\t05\t165\t31.02\t0\t3.57\t0\t0\t1.01\t74\t256\t85\tChicken, broilers or fryers, breast, meat "
      "only, cooked, roasted"
      "\t1\t453.6\tlb\t0.5\t86\tbreast, bone and skin removed\n"
      "F\t01123\t01\t143\t12.56\t0.72\t9.51\t0\t0.37\t3.126\t142\t138\t372\tEgg, whole, raw, "
      "fresh\t1\t243\tcup (4.86 large eggs)"
      "\t1\t50\tlarge\t1\t38\tsmall\n"
      "F\t01077\t01\t61\t3.15\t4.8\t3.25\t0\t5.05\t1.865\t43\t132\t\tMilk, whole, 3.25% milkfat, with added "
      "vitamin D\t1\t244\tcup\n"
      "F\t20032\t20\t119\t3.51\t23.67\t1\t1.3\t0.13\t0.172\t2\t62\t0\tMillet, cooked\t1\t174\tcup\n";
  // Enough beans for two pages of the list.
  for (int i = 1; i <= 20; ++i) {
    text += "F\t16" + std::to_string(100 + i) + "\t16\t127\t8.67\t22.8\t0.5\t\t\t\t\t\t\tBeans, kind " +
            std::to_string(i) + ", boiled\t1\t177\tcup\n";
  }
  return text + "end\t24\n";
}

const UsdaFoods& fixture() {
  // Parsed at the first call and shared by all the tests after it. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value; after a failed parse the tests go on with an
  // empty list, and the parser's message is reported once.
  static const UsdaFoods foods = [] {
    std::string error;
    auto parsed = parse_usda_foods(fixture_text(), &error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(UsdaFoods{});
  }();
  return foods;
}

const Key kEsc1(1, kEsc);
const Key kEnter1(1, kEnter);
Key ext(int code) { return extended_key(code); }

// A text typed and ended with Enter.
struct Typed {
  // A type of its own keeps a text apart from a key in a Step: a bare "n" in a case becomes a Key,
  // while Typed{"n"} would be the letter followed by Enter.
  std::string text;
};
using Step = std::variant<Key, Typed>;

struct PlusRun {
  testing::AppendConsole a;  // keeps every screen shown
  MemoryFoodBase file{food_records(10)};
  testing::TempFolder folder;
  NutrientsFile nutrients{folder.path("FORKNUTR")};

  PlusRun& answer(std::string_view text) {
    a.answers({text});
    return *this;
  }
  // Typed without Enter: the search follows each letter.
  PlusRun& type(std::string_view text) {
    a.terminal.add_text(text);
    return *this;
  }
  PlusRun& keys(std::initializer_list<Key> keys) {
    a.keys(keys);
    return *this;
  }
  PlusRun& steps(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (const auto* typed = std::get_if<Typed>(&step)) {
        answer(typed->text);
      } else {
        a.terminal.add_keys({std::get<Key>(step)});
      }
    }
    return *this;
  }
  // Empty when the script ran out with the program waiting.
  std::optional<Ending> run() {
    return testing::until_waiting([&] { return run_forkplus(a.console, file, nutrients, fixture()); });
  }
  std::string added() const { return file.bytes.substr(food_records(10).size()); }
  std::string row(int r) const { return screen_row(a.console.screen(), r); }
};

// "egg" finds the egg alone, and Enter takes it; its second measure is one
// large egg.
PlusRun& to_review_of_one_large_egg(PlusRun& p) { return p.answer("egg").keys({ext(scan::kDown), kEnter1}); }

// The name fills 15 columns, the unit 5 and the group 1; calories, protein, carbohydrate and fat
// follow in 4, 2, 3 and 2, then four blanks. The values are those of 50 g: 143 kcal per 100 g
// gives 71.5, written 72, and 12.56, 0.72 and 9.51 g give 6, .4 and 5.
const char kLargeEgg[] = "egg whole raw  1 lg 2  72 6 .4 5    ";

// Most cases close with "2", which writes and ends. After a refused change this proves two things
// at once: the review was still there to take the key, and the record kept its old values.
TEST(PlusProgram, FromTheSearchToTheWrittenRecord) {
  struct Case {
    const char* what;
    std::vector<Step> steps;  // after the review of one large egg
    std::string added;
    std::optional<Ending> ending;  // empty: waiting
  };
  // The expected values come from the weight of the unit typed. "0.5 cup" is half of 243 g, 121.5
  // g, so 143 kcal per 100 g gives 173.7, written 174. "9 cup" would be 2187 g with about 275 g of
  // protein, and the record has two columns for that.
  const Case cases[] = {
      {"1 writes and searches again", {"1"}, kLargeEgg, std::nullopt},
      {"2 writes and ends", {"2"}, kLargeEgg, Exit{0}},
      {"7 ends without writing", {"7"}, "", Exit{0}},
      {"4 searches again without writing", {"4", Typed{"done"}}, "", Exit{0}},
      {"a new name", {"n", Typed{"egg large"}, "2"}, "egg large      1 lg 2  72 6 .4 5    ", Exit{0}},
      {"an empty answer keeps the name", {"n", Typed{""}, "2"}, kLargeEgg, Exit{0}},
      {"a refused name keeps the old one", {"n", Typed{"Egg"}, "2"}, kLargeEgg, Exit{0}},
      // A new unit is an amount of one of the egg's measures, and the values follow.
      {"two of its measure", {"u", Typed{"2 large"}, "2"}, "egg whole raw  2 lg 2 14313 .710    ", Exit{0}},
      {"half of another", {"u", Typed{"0.5 cup"}, "2"}, "egg whole raw  .5 c 2 17415 .912    ", Exit{0}},
      {"a weight", {"u", Typed{"30 g"}, "2"}, "egg whole raw  30 g 2  43 4 .2 3    ", Exit{0}},
      {"the ounce always offered",
       {"u", Typed{"1 oz"}, "2"},
       "egg whole raw  1 oz 2  41 4 .2 3    ",
       Exit{0}},
      {"a measure's short form", {"u", Typed{"1 sm"}, "2"}, "egg whole raw  1 sm 2  54 5 .3 4    ", Exit{0}},
      {"a measure it has not", {"u", Typed{"2 tbs"}, "2"}, kLargeEgg, Exit{0}},
      {"a word that is no measure", {"u", Typed{".5 dz"}, "2"}, kLargeEgg, Exit{0}},
      {"no amount", {"u", Typed{"cup"}, "2"}, kLargeEgg, Exit{0}},
      {"an amount of nothing", {"u", Typed{"0 g"}, "2"}, kLargeEgg, Exit{0}},
      {"too much for the record", {"u", Typed{"9 cup"}, "2"}, kLargeEgg, Exit{0}},
      {"an empty answer keeps the unit", {"u", Typed{""}, "2"}, kLargeEgg, Exit{0}},
      {"a group chosen stays with a new unit",
       {"g", Typed{"4"}, "u", Typed{"30 g"}, "2"},
       "egg whole raw  30 g 4  43 4 .2 3    ",
       Exit{0}},
      {"a new group", {"g", Typed{"4"}, "2"}, "egg whole raw  1 lg 4  72 6 .4 5    ", Exit{0}},
      {"a bogus group", {"g", Typed{"8"}, "2"}, kLargeEgg, Exit{0}},
      {"3 for another measure",
       {"3", ext(scan::kDown), kEnter1, "2"},
       "egg whole raw  1 sm 2  54 5 .3 4    ",
       Exit{0}},
      {"other keys beep", {"x", "5", "2"}, kLargeEgg, Exit{0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlusRun p;
    to_review_of_one_large_egg(p).steps(c.steps);
    // The script is played here; added() before this call would still see the file as it started.
    EXPECT_EQ(p.run(), c.ending);
    EXPECT_EQ(p.added(), c.added);
  }
}

// The values must be worked out anew from the weight, not by halving the rounded ones. A whole cup
// has 1.74 g of fat, written 2, and half of that would be 1; the 87 g of half a cup have 0.87 g,
// written .9.
TEST(PlusProgram, AChangedUnitCarriesTheValuesOfItsWeight) {
  // A cup of cooked millet is 174 g and 207 kcal; half a cup must be half of it.
  const auto halved = [](PlusRun& p) -> PlusRun& {
    // The Enter that ends "millet" takes the food, the next one takes its cup, and "u" then asks
    // for the unit.
    return p.answer("millet").keys({kEnter1, "u"}).answer("0.5 cup");
  };
  PlusRun p;
  halved(p);
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(p.row(4), "                           millet cooked  .5 c");
  EXPECT_EQ(p.row(14), "  ONE UNIT: 0.5 cup = 87 g    Cereal Grains and Pasta");
  PlusRun written;
  halved(written).keys({"2"});
  EXPECT_EQ(written.run(), Ending{Exit{0}});
  EXPECT_EQ(written.added(), "millet cooked  .5 c 1 104 3 21.9    ");

  // The cup left unchanged, for comparison: 174 g at 119 kcal per 100 g is 207 kcal.
  PlusRun whole;
  whole.answer("millet").keys({kEnter1, "2"});
  EXPECT_EQ(whole.run(), Ending{Exit{0}});
  EXPECT_EQ(whole.added(), "millet cooked  1 cup1 207 6 41 2    ");
}

// The whole screen is compared with a stored one, so a change to the egg's line in the fixture, to
// its proposed name or to the layout needs that file brought up to date as well.
TEST(PlusProgram, ReviewShowsTheUnitsValuesAndExchangesAsForkwiseWillReadThem) {
  PlusRun p;
  to_review_of_one_large_egg(p);
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_TRUE(testing::matches_golden(p.a.console.screen(), "forkplus_review.txt"));
}

// Writing, aborting and leaving are answered only by a key pressed once the
// review is shown: one typed at once behind the key that chose the measure
// is thrown away.
TEST(PlusProgram, AKeyTypedAheadOfTheReviewChoosesNothing) {
  // Had either key counted, the run would have ended, "2" with a record added and "7" without one.
  // Waiting rules out both.
  for (const char* ahead : {"2", "7"}) {
    SCOPED_TRACE(ahead);
    PlusRun p;
    to_review_of_one_large_egg(p);
    p.a.s.type_after(std::chrono::milliseconds(0), ahead);
    EXPECT_EQ(p.run(), std::nullopt);
    // Shows that the key was really taken from the input and dropped. Without this check the test
    // would also pass if the key were still lying unread.
    EXPECT_EQ(p.a.terminal.keys_left(), 0u);
    EXPECT_EQ(p.file.bytes, food_records(10));
    EXPECT_TRUE(testing::matches_golden(p.a.console.screen(), "forkplus_review.txt"));
  }
}

// Each refused answer must leave the review waiting, with its message on row 25 and the old entry
// on row 16. The texts are compared exactly, down to the full stop that some of them have and
// others lack.
TEST(PlusProgram, RefusalsOfTheChangesAreTheAppendsMessages) {
  struct Case {
    const char* key;
    const char* entry;
    const char* message;
  };
  // The long name has 17 characters against a limit of 15. "0" and "12" are refused for different
  // reasons: the first has the right length but is no group, the second is already too long.
  const Case cases[] = {
      {"n", "Egg", "YOU MUST USE LOWER CASE LETTERS FOR INPUT."},
      {"n", "a name of sixteen", "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO 15"},
      {"u", "0.5", "TYPE AN AMOUNT OF ONE OF THIS FOOD'S MEASURES: 2 tbs, 0.5 cup, 30 g, 1 oz."},
      {"u", "2 tbs", "TYPE AN AMOUNT OF ONE OF THIS FOOD'S MEASURES: 2 tbs, 0.5 cup, 30 g, 1 oz."},
      {"u", "9 cup", "ONE UNIT OF THAT IS TOO MUCH FOR ONE ENTRY: TYPE A SMALLER AMOUNT."},
      {"g", "0", "BOGUS FOOD GROUP!"},
      {"g", "12", "THE NUMBER OF CHARACTERS FOR THIS ENTRY IS LIMITED TO 1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    PlusRun p;
    to_review_of_one_large_egg(p).keys({c.key}).answer(c.entry);
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.row(25), c.message);
    EXPECT_EQ(p.row(16), "     egg whole raw          1 lg      2    72        6     .4    5");
  }
}

// The egg made FREE by G is too rich to be free (72 kcal a unit): 1 and 2
// are refused with the append's message, nothing is written, and the review
// stays for another group.
TEST(PlusProgram, AFreeFoodOverTheLimitIsNotWritten) {
  constexpr std::string_view kWhy = "FREE IS AT MOST 20 KCAL AND 5 g CARB. A UNIT: TRY 3 FAT.";
  // Both keys are tried because they go different ways after a write, one to a new search and the
  // other to the end. After a refusal neither may leave the review.
  for (const char* write : {"1", "2"}) {
    SCOPED_TRACE(write);
    PlusRun p;
    to_review_of_one_large_egg(p).keys({"g"}).answer("7").keys({write});
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.row(25), kWhy);
    EXPECT_EQ(p.added(), "");
  }
  // The refused "1" comes before the change to group 2, so finding exactly one record at the end
  // shows that it left nothing behind. Group 2 is also the one first proposed, hence the same
  // record as for the untouched egg.
  PlusRun regrouped;
  to_review_of_one_large_egg(regrouped).keys({"g"}).answer("7").keys({"1", "g"}).answer("2").keys({"2"});
  EXPECT_EQ(regrouped.run(), Ending{Exit{0}});
  EXPECT_EQ(regrouped.added(), kLargeEgg);
}

TEST(PlusProgram, ANameAlreadyInTheDatabaseIsSaidAndNotWritten) {
  constexpr std::string_view kTaken = "THIS FOOD IS ALREADY IN THE DATA BASE.";
  PlusRun p;
  // Puts the name that will be proposed for the egg into the file beforehand, as an eleventh
  // record. From here on the whole file is compared, since added() would count this record as new.
  p.file.bytes += testing::food_record({.name = "egg whole raw"});
  const std::string before = p.file.bytes;
  to_review_of_one_large_egg(p);
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(p.row(25), kTaken);  // the proposal, at once

  PlusRun refused;
  refused.file.bytes = before;
  to_review_of_one_large_egg(refused).keys({"1"});
  EXPECT_EQ(refused.run(), std::nullopt);
  EXPECT_EQ(refused.row(25), kTaken);
  EXPECT_EQ(refused.file.bytes, before);

  // This run starts from the ten plain records, so it is the typed "food3" that clashes, not the
  // proposal.
  PlusRun typed;  // a name typed that is taken keeps the one that stands
  to_review_of_one_large_egg(typed).keys({"n"}).answer("food3");
  EXPECT_EQ(typed.run(), std::nullopt);
  EXPECT_EQ(typed.row(25), kTaken);
  // The first 20 columns are five blanks and the 15 of the name, enough to show that the old name
  // stands.
  EXPECT_EQ(typed.row(16).substr(0, 20), "     egg whole raw  ");

  PlusRun renamed;
  renamed.file.bytes = before;
  to_review_of_one_large_egg(renamed).keys({"n"}).answer("egg large").keys({"2"});
  EXPECT_EQ(renamed.run(), Ending{Exit{0}});
  EXPECT_EQ(renamed.file.bytes, before + "egg large      1 lg 2  72 6 .4 5    ");
}

TEST(PlusProgram, AMeasureTooLargeForTheRecordIsRefusedInTheList) {
  PlusRun p;
  // The chicken's first measure, a pound, holds 141 g of protein.
  p.answer("chicken").keys({kEnter1});
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(p.row(25), "ONE UNIT OF THIS MEASURE IS TOO MUCH FOR ONE ENTRY: PICK A SMALLER ONE.");
  EXPECT_EQ(p.added(), "");

  // The first Enter is refused as above, and the same list must still take Down and Enter
  // afterwards. Half a breast is 86 g: 165 kcal per 100 g gives 142, and 31.02 g of protein gives
  // 27.
  PlusRun half;
  half.answer("chicken").keys({kEnter1, ext(scan::kDown), kEnter1, Key("2")});
  EXPECT_EQ(half.run(), Ending{Exit{0}});
  EXPECT_EQ(half.added(), "chicken breast .5 ea2 14227  0 3    ");
}

// Esc has two meanings here: among the measures it returns to the search with its words and list
// kept, and at the search it empties the words.
TEST(PlusProgram, EscGoesBackAStepAndNothingFoundSaysSo) {
  PlusRun back;  // from the measures to the search as it stood
  back.answer("egg").keys({ext(scan::kDown), kEsc1});
  EXPECT_EQ(back.run(), std::nullopt);
  EXPECT_EQ(back.row(6), "  SEARCH WORDS? egg");
  EXPECT_EQ(back.row(8), "  Egg, whole, raw, fresh");

  PlusRun p;  // Esc at the search clears the words
  // The first Esc leaves the measures and the second clears "egg". Were the words not cleared, row
  // 6 would show "zzz" typed on behind them.
  p.answer("egg").keys({kEsc1, kEsc1}).type("zzz").keys({kEnter1});
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_EQ(p.row(6), "  SEARCH WORDS? zzz");
  EXPECT_EQ(p.row(8), "  NO USDA FOOD HOLDS ALL OF THESE WORDS.");
  EXPECT_EQ(p.a.terminal.beeps(), 1);  // Enter takes nothing
  EXPECT_EQ(p.added(), "");

  PlusRun done;
  done.answer("DONE");
  EXPECT_EQ(done.run(), Ending{Exit{0}});
}

TEST(PlusProgram, TheListFollowsEachLetterTyped) {
  PlusRun start;
  EXPECT_EQ(start.run(), std::nullopt);
  EXPECT_TRUE(testing::matches_golden(start.a.console.screen(), "forkplus_search_start.txt"));
  // Each letter narrows the list, the likeliest first; Backspace widens it again.
  const struct {
    const char* typed;
    const char* golden;
  } letters[] = {
      {"m", "forkplus_search_m.txt"},
      {"mi", "forkplus_search_mi.txt"},
      {"mil", "forkplus_search_mil.txt"},
      {"mill", "forkplus_search_mill.txt"},
  };
  // Each beginning is typed in a run of its own and compared with its stored screen. The second
  // run types one letter too many and takes it back, which must give the same text; "milll" finds
  // nothing, so there the list has to come back from empty.
  for (const auto& letter : letters) {
    SCOPED_TRACE(letter.typed);
    PlusRun p;
    p.type(letter.typed);
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_TRUE(testing::matches_golden(p.a.console.screen(), letter.golden));
    PlusRun back;
    back.type(std::string(letter.typed) + "l").keys({Key(1, kBackspace)});
    EXPECT_EQ(back.run(), std::nullopt);
    EXPECT_EQ(screen_text(back.a.console.screen()), screen_text(p.a.console.screen()));
  }

  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* taken;  // the heading of the measure list
  };
  // Milk stands before millet in the fixture, so taking millet for "mil" shows the ranking and not
  // the file's order. For "cook m" the chicken matches too, through "cooked" and "meat", and
  // millet must still come first.
  const Case cases[] = {
      {"Enter takes the first", {"m", "i", "l", kEnter1}, "Millet, cooked"},
      {"or the highlighted one",
       {"m", "i", "l", ext(scan::kDown), kEnter1},
       "Milk, whole, 3.25% milkfat, with added vitamin D"},
      {"a letter puts the highlight back on the first",
       {"m", ext(scan::kDown), ext(scan::kDown), "i", kEnter1},
       "Millet, cooked"},
      {"in any case", {"M", "I", "L", "L", kEnter1}, "Millet, cooked"},
      {"every word", {"c", "o", "o", "k", " ", "m", kEnter1}, "Millet, cooked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlusRun p;
    p.steps(c.steps);
    EXPECT_EQ(p.run(), std::nullopt);
    // Row 6 holds the chosen food's description once the measures are listed, while at the search
    // it holds the words typed. The comparison therefore also proves that Enter left the search.
    EXPECT_EQ(p.row(6), std::string("  ") + c.taken);
  }
}

TEST(PlusProgram, KeysTypedBeforeAListIsShownNeverChooseInIt) {
  using std::chrono::milliseconds;
  // Enter typed ahead after the food was taken would take the first measure.
  PlusRun measures;
  measures.answer("egg");
  // If this Enter counted, it would take the cup of 243 g, and the record written at the end would
  // not be that of one large egg.
  measures.a.terminal.add_keys_after(milliseconds(0), {kEnter1});
  measures.keys({ext(scan::kDown), kEnter1, "2"});
  EXPECT_EQ(measures.run(), Ending{Exit{0}});
  EXPECT_EQ(measures.added(), kLargeEgg);

  // Keys typed ahead after a write never take a food in the next search.
  PlusRun search;
  to_review_of_one_large_egg(search).keys({"1"});
  // If these keys counted, "egg" would be taken and the "done" after it would land in the list of
  // measures instead of ending the search.
  search.a.terminal.add_text_after(milliseconds(0), "egg\r");
  search.answer("done");
  EXPECT_EQ(search.run(), Ending{Exit{0}});
  EXPECT_EQ(search.added(), kLargeEgg);

  // Letters typed while the list is shown all count, however fast.
  PlusRun fast;
  fast.type("m");
  fast.a.terminal.add_text_after(milliseconds(0), "ill");
  fast.keys({kEnter1});
  EXPECT_EQ(fast.run(), std::nullopt);
  EXPECT_EQ(fast.row(6), "  Millet, cooked");
}

// The food written takes its further nutrients for the unit chosen into the
// person's own file beside FORKBASE; one that cannot be written leaves the
// record and says the nutrients are not known.
TEST(PlusProgram, TheFurtherNutrientsOfTheUnitGoBesideTheRecord) {
  struct Case {
    const char* what;
    std::vector<Step> steps;  // after the review of one large egg
    const char* line;
  };
  const Case cases[] = {
      // 50 g: fibre 0, sugars .185, saturated fat 1.563, sodium 71, potassium 69, cholesterol 186
      {"one large egg", {"2"}, "egg whole raw\t1 lg\t0\t0.19\t1.56\t71\t69\t186\n"},
      {"half a cup, renamed",
       {"u", Typed{"0.5 cup"}, "n", Typed{"eggs"}, "2"},
       "eggs\t.5 c\t0\t0.45\t3.8\t172.53\t167.67\t451.98\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlusRun p;
    p.folder.write("forkwise nutrients 1\nbread\t1 sl\t\t\t\t\t\t\n", "FORKNUTR");
    to_review_of_one_large_egg(p).steps(c.steps);
    EXPECT_EQ(p.run(), Ending{Exit{0}});
    const std::string kept = p.folder.contents("FORKNUTR");
    EXPECT_NE(kept.find("\nbread\t1 sl\t\t\t\t\t\t\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find(std::string("\n") + c.line), std::string::npos) << kept;
  }

  PlusRun p;
  std::filesystem::create_directory(p.folder.path("FORKNUTR"));
  to_review_of_one_large_egg(p).keys({"2"});
  EXPECT_EQ(p.run(), std::nullopt);  // back at the search, which says so
  EXPECT_EQ(p.added(), kLargeEgg);
  EXPECT_NE(p.row(19).find("ITS FURTHER NUTRIENTS ARE NOT KNOWN"), std::string::npos) << p.row(19);
}

TEST(PlusProgram, TheFoodsAreReadOnceTheFirstScreenIsShown) {
  PlusRun p;
  int loads = 0;
  PlusFoods foods([&](std::string*) -> std::optional<UsdaFoods> {
    ++loads;
    EXPECT_EQ(p.a.terminal.presents(), 1);
    EXPECT_EQ(screen_row(p.a.terminal.shown(), 6), "  SEARCH WORDS?");
    return fixture();
  });
  p.answer("egg").keys({kEsc1, kEsc1}).answer("done");
  EXPECT_EQ(testing::until_waiting([&] { return run_forkplus(p.a.console, p.file, p.nutrients, foods); }),
            Ending{Exit{0}});
  EXPECT_EQ(loads, 1);

  PlusRun broken;
  PlusFoods unreadable([](std::string* error) -> std::optional<UsdaFoods> {
    *error = "The USDA foods cannot be read: line 3: a food line needs 8 fields.";
    return std::nullopt;
  });
  EXPECT_EQ(testing::until_waiting(
                [&] { return run_forkplus(broken.a.console, broken.file, broken.nutrients, unreadable); }),
            Ending{Exit{1}});
  EXPECT_EQ(unreadable.error(), "The USDA foods cannot be read: line 3: a food line needs 8 fields.");
  EXPECT_EQ(broken.file.bytes, food_records(10));
}

TEST(PlusProgram, TheListPagesThroughTheFoodsFound) {
  PlusRun p;
  p.type("beans").keys({ext(scan::kPgDn), ext(scan::kDown), ext(scan::kDown)});
  EXPECT_EQ(p.run(), std::nullopt);
  EXPECT_TRUE(testing::matches_golden(p.a.console.screen(), "forkplus_foods_page_two.txt"));

  struct Case {
    std::vector<Key> keys;
    const char* taken;  // the heading of the measure list
  };
  // Enter is pressed after the moves, so the heading of the measures names the highlighted row. In
  // the second case one PgDn and one PgUp would cancel out; ending at kind 6 rather than kind 1
  // shows that the second PgDn moved the highlight too.
  const Case cases[] = {
      {{ext(scan::kEnd)}, "Beans, kind 20, boiled"},  // in the file's order
      {{ext(scan::kPgDn), ext(scan::kPgDn), ext(scan::kPgUp)}, "Beans, kind 6, boiled"},
      {{ext(scan::kUp)}, "Beans, kind 1, boiled"},  // stops at the top
      {{ext(scan::kEnd), ext(scan::kDown), ext(scan::kHome), ext(scan::kDown)}, "Beans, kind 2, boiled"},
  };
  for (const auto& c : cases) {
    PlusRun q;
    q.type("beans");
    q.a.terminal.add_keys(c.keys);
    q.keys({kEnter1});
    EXPECT_EQ(q.run(), std::nullopt);
    EXPECT_EQ(q.row(6), std::string("  ") + c.taken);
  }
}

TEST(PlusProgram, AWriteThatCannotBeDoneLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    int records;
    bool write_fails;
    const char* said;  // on row 23 or 24
  };
  // The two cases fail at different points: with 1199 records there is no room for another, while
  // with 10 there is room and the file itself reports the error set below.
  const Case cases[] = {
      {"full", 1199, false, "THE DATA BASE IS FULL."},
      {"no space", 10, true, "FORKBASE cannot be written: No space left on device."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlusRun p;
    p.file.bytes = food_records(c.records);
    if (c.write_fails) p.file.write_error = "FORKBASE cannot be written: No space left on device.";
    to_review_of_one_large_egg(p).keys({"1", "x"});
    EXPECT_EQ(p.run(), std::nullopt);
    // The reason is looked for in all the screens kept, on either row, whereas NOTHING WAS WRITTEN
    // must be on the last one.
    EXPECT_TRUE(p.a.showed(23, c.said) || p.a.showed(24, c.said));
    EXPECT_EQ(p.file.bytes, food_records(c.records));
    EXPECT_EQ(p.row(19), "           NOTHING WAS WRITTEN.");
  }
}

}  // namespace
}  // namespace forkwise
