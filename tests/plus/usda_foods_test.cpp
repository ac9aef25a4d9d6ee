// The compact USDA food list: what the loader reads from a small file, the
// clear refusal of a file that is not one or is cut short, the search, and
// the shipped file itself.

#include "plus/usda_foods.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "plus/usda_search.h"

namespace forkwise {
namespace {

constexpr std::string_view kFixture =
    "forkwise usda foods 3\n"
    "# comment\n"
    "G\t01\tDairy and Egg Products\n"
    "G\t09\tFruits and Fruit Juices\n"
    "W\tomelette\tEgg, whole\n"
    "F\t09003\t09\t52\t0.26\t13.81\t0.17\t2.4\t10.39\t0.028\t1\t107\t0\tApples, raw, with skin\t1\t182\tcup, "
    "quartered or chopped\t1\t149\tsmall\n"
    "F\t01123\t01\t143\t12.56\t0.72\t9.51\t0\t0.37\t3.126\t142\t138\t372\tEgg, whole, raw, "
    "fresh\t0.5\t25\tlarge\n"
    "F\t93600\t\t89\t19.8\t0\t0.5\t\t\t\t68\t\t\tTurtle, green, raw\n"
    "N\t01123\tegg\n"
    "N\t01123\teggs\n"
    "end\t3\n";

// The same foods as the version before the further nutrients wrote them.
constexpr std::string_view kVersion2 =
    "forkwise usda foods 2\n"
    "G\t01\tDairy and Egg Products\n"
    "F\t01123\t01\t143\t12.56\t0.72\t9.51\tEgg, whole, raw, fresh\t0.5\t25\tlarge\n"
    "end\t1\n";

UsdaFoods fixture() {
  std::string error;
  auto foods = parse_usda_foods(kFixture, &error);
  EXPECT_TRUE(foods) << error;
  return foods.value_or(UsdaFoods{});
}

std::string shipped_text() {
  std::ifstream in(std::string(FORKWISE_DATA_DIR) + "/usda_foods.tsv", std::ios::binary);
  EXPECT_TRUE(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(UsdaFoods, ReadsFoodsWithTheirGroupValuesAndMeasures) {
  const UsdaFoods foods = fixture();
  ASSERT_EQ(foods.foods.size(), 3u);
  const UsdaFood& egg = foods.foods[1];
  EXPECT_EQ(egg.number, "01123");
  EXPECT_EQ(foods.group_name(egg.group), "Dairy and Egg Products");
  EXPECT_EQ(egg.calories, 143'000);
  EXPECT_EQ(egg.protein, 12'560);
  EXPECT_EQ(egg.carbohydrate, 720);
  EXPECT_EQ(egg.fat, 9'510);
  EXPECT_EQ(egg.description, "Egg, whole, raw, fresh");
  ASSERT_EQ(egg.measures.size(), 1u);
  EXPECT_EQ(egg.measures[0].amount, 500);
  EXPECT_EQ(egg.measures[0].grams, 25'000);
  EXPECT_EQ(egg.measures[0].name, "large");
  EXPECT_EQ(foods.foods[0].measures.size(), 2u);
  EXPECT_TRUE(foods.foods[2].measures.empty());
  EXPECT_EQ(foods.group_name(foods.foods[2].group), "");
  EXPECT_EQ(egg.names, (std::vector<std::string>{"egg", "eggs"}));
  using Extras = std::array<std::optional<Milli>, kExtraNutrientCount>;
  EXPECT_EQ(egg.extras, (Extras{0, 370, 3'126, 142'000, 138'000, 372'000}));
  // What the release does not give is not known, not 0.
  EXPECT_EQ(foods.foods[2].extras,
            (Extras{std::nullopt, std::nullopt, std::nullopt, 68'000, std::nullopt, std::nullopt}));
  EXPECT_TRUE(foods.foods[0].names.empty());
  ASSERT_EQ(foods.words.size(), 1u);
  EXPECT_EQ(foods.words[0].word, "omelette");
  EXPECT_EQ(foods.words[0].usda, "egg, whole");
}

TEST(UsdaFoods, TheVersionBeforeTheFurtherNutrientsReadsWithNoneKnown) {
  std::string error;
  const auto foods = parse_usda_foods(kVersion2, &error);
  ASSERT_TRUE(foods) << error;
  ASSERT_EQ(foods->foods.size(), 1u);
  const UsdaFood& egg = foods->foods[0];
  EXPECT_EQ(egg.fat, 9'510);
  EXPECT_EQ(egg.description, "Egg, whole, raw, fresh");
  ASSERT_EQ(egg.measures.size(), 1u);
  EXPECT_EQ(egg.measures[0].name, "large");
  for (const auto& extra : egg.extras) EXPECT_FALSE(extra);
}

TEST(UsdaFoods, AFileThatIsNotOneOrIsDamagedIsRefusedByLine) {
  auto replaced = [](std::string_view from, std::string_view to) {
    std::string text(kFixture);
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string whole(kFixture);
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"empty", "", "its first line is not \"forkwise usda foods 3\""},
      {"another format", "ndb,name\n", "its first line is not"},
      {"cut short", whole.substr(0, whole.find("F\t01123")), "it is cut short (there is no end line)"},
      {"cut in a measure", whole.substr(0, whole.find("\tlarge")), "line 7: a food line needs 14 fields"},
      {"miscounted", replaced("end\t3", "end\t4"), "line 11: the end line does not count the 3 foods read"},
      {"more after the end", whole + "F\t1\t\t1\t1\t1\t1\tx\n", "line 12: there is more after the end line"},
      {"a word for a value", replaced("\t52\t", "\tfifty\t"), "line 6: a value per 100 g is not a number"},
      {"four places", replaced("\t0.26\t", "\t0.2601\t"), "line 6: a value per 100 g"},
      {"two points", replaced("\t0.26\t", "\t0.2.6\t"), "line 6: a value per 100 g"},
      {"beyond 1000", replaced("\t52\t", "\t1000.001\t"), "line 6: a value per 100 g"},
      {"fibre beyond 1000 g", replaced("\t2.4\t", "\t1000.001\t"), "line 6: a value of fibre per 100 g"},
      {"sodium beyond 100 g", replaced("\t142\t", "\t100000.001\t"), "line 7: a value of sodium per 100 g"},
      {"sodium as a word", replaced("\t142\t", "\tsome\t"), "line 7: a value of sodium per 100 g"},
      {"huge", replaced("\t52\t", "\t99999999999999999999999\t"), "line 6: a value per 100 g"},
      {"a measure of nothing", replaced("\t149\tsmall", "\t0\tsmall"), "line 6: a measure needs"},
      {"a measure without a name", replaced("\t149\tsmall", "\t149\t"), "line 6: a measure needs"},
      {"an unknown group", replaced("F\t09003\t09", "F\t09003\t77"), "line 6: the food group 77 is not"},
      {"an unknown line", replaced("# comment", "X\t1"), "line 2: it begins with neither G, W, F, N nor end"},
      {"a word of nothing", replaced("\tEgg, whole", "\t  "), "line 5: a word line needs an everyday word"},
      {"words parted by two blanks", replaced("omelette", "egg  dish"),
       "line 5: a word line needs an everyday word"},
      {"a blank after the word", replaced("omelette", "omelette "),
       "line 5: a word line needs an everyday word"},
      {"a name of no food", replaced("N\t01123\tegg\n", "N\t01124\tegg\n"),
       "line 9: a name line needs the number"},
      {"a name without a name", replaced("\tegg\n", "\t\n"), "line 9: a name line needs"},
      {"a food after the names", replaced("N\t01123\teggs\n", "N\t01123\teggs\nF\t1\t\t1\t1\t1\t1\tx\n"),
       "line 11: a food comes after the names"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(parse_usda_foods(c.text, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.rfind("The USDA foods cannot be read: ", 0), 0u) << error;
  }
}

TEST(UsdaFoods, SearchNeedsEveryWordInAnyCase) {
  const UsdaFoods foods = fixture();
  struct Case {
    const char* words;
    std::vector<int> found;
  };
  const Case cases[] = {
      // The word in an earlier part of the description first, then the
      // shorter description.
      {"raw", {0, 2, 1}},
      {"RAW egg", {1}},
      {"  ra   ap ", {0}},
      {"apple egg", {}},
      // Where a word begins a word somewhere, it is not taken from inside one.
      {"e", {1}},
      {"w", {1, 0}},
      {"urtl", {2}},
      {"", {}},
      {"   ", {}},
      {"skin,", {}},
      {"turtle, green", {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(search_usda_foods(foods, c.words), c.found);
  }
}

// The ranking's rules, each on a few foods: the everyday words, the names
// of the shipped database, the description's head, the cooked form, the
// part of the description a word is in, a word inside another.
TEST(UsdaFoods, SearchListsTheFoodMeantFirst) {
  const std::pair<const char*, const char*> kFoods[] = {
      {"20001", "Babyfood, cereal, brown rice, dry"},
      {"20036", "Rice, brown, long-grain, raw"},
      {"20037", "Rice, brown, long-grain, cooked"},
      {"20090", "Rice flour, brown"},
      {"01157", "Cheese, goat, semisoft type"},
      {"16112", "Miso"},
      {"04053", "Oil, olive, salad or cooking"},
      {"44005", "Oil, corn, peanut, and olive"},
      {"08120", "Cereals, oats, regular and quick, dry"},
      {"08121", "Cereals, oats, regular and quick, cooked with water"},
      {"18178", "Cookies, oatmeal, commercially prepared"},
      {"11935", "Catsup"},
      {"43543", "Milk, imitation, non-soy"},
      {"16139", "Soymilk, original"},
      {"09003", "Apples, raw, with skin"},
      {"09005", "Apples, raw, without skin, cooked, boiled"},
      {"09019", "Applesauce, canned"},
      {"01123", "Egg, whole, raw, fresh"},
      {"01128", "Egg, whole, cooked, fried"},
      {"11210", "Eggplant, raw"},
      {"01028", "Cheese, mozzarella, part skim milk"},
      {"36611", "DENNY'S, mozzarella cheese sticks"},
      {"19120", "Candies, milk chocolate"},
      {"01103", "Milk, chocolate, fluid"},
      {"11674", "Potato, baked, flesh and skin"},
      {"11830", "Potatoes, baked, skin"},
      {"05013", "Chicken, broilers or fryers, meat only, roasted"},
      {"21000", "Sandwiches, chicken, baked"},
      {"15209", "Fish, salmon, Atlantic, wild, cooked, dry heat"},
      {"15076", "Fish, salmon, Atlantic, wild, raw"},
      {"07047", "Luncheon meat, pork, beef"},
      {"21124", "Fast foods, submarine sandwich, with cold cuts"},
      {"23558", "Beef, ground, 95% lean meat / 5% fat, patty, cooked, broiled"},
      {"21108", "Fast foods, hamburger; single, regular patty"},
      {"19999", "Licorice, brown"},
  };
  std::string text =
      "forkwise usda foods 2\nW\toatmeal\tcereals, oats\nW\tketchup\tCatsup\nW\tburger\thamburger\n"
      "W\tbaked\troasted\nW\tbaked\tdry heat\nW\tcold cuts\tluncheon meat\nW\tburger patty\tpatty, cooked\n";
  for (const auto& [number, description] : kFoods) {
    text += "F\t" + std::string(number) + "\t\t100\t1\t1\t1\t" + description + "\n";
  }
  text +=
      "N\t09003\tapple\nN\t01123\tegg\nN\t01028\tcheese sticks\nN\t19120\tmilk chocolate\n"
      "N\t01103\tchocolate milk\nN\t11674\tpotato\nend\t" +
      std::to_string(std::size(kFoods)) + "\n";
  std::string error;
  const auto foods = parse_usda_foods(text, &error);
  ASSERT_TRUE(foods) << error;

  struct Case {
    const char* words;
    std::vector<std::string> first;  // the numbers found first, in order
  };
  const Case cases[] = {
      // About rice, cooked before raw; the flour begins with "rice"; the
      // baby food only holds the words.
      {"brown rice", {"20037", "20036", "20090", "20001"}},
      {"brown rice raw", {"20036"}},  // a form typed is a word like others
      {"miso", {"16112"}},            // not the goat cheese's "semisoft"
      {"misof", {"01157"}},           // found inside a word where no word begins so
      {"olive oil", {"04053", "44005"}},
      {"oatmeal", {"08121", "08120", "18178"}},  // the everyday word, cooked first
      {"ketchup", {"11935"}},
      {"soy milk", {"16139", "43543"}},        // two words typed, one in the description
      {"apple", {"09003", "09005", "09019"}},  // the shipped database's "apple" first
      {"appl", {"09003", "09005", "09019"}},   // and while it is typed
      {"egg", {"01123", "01128", "11210"}},
      {"egg raw", {"01123", "11210"}},
      // A name of the shipped database finds its food though the
      // description says it otherwise, and while it is typed.
      {"cheese sticks", {"01028", "36611"}},
      {"cheese st", {"01028", "36611"}},
      // Both names hold both words: the one in the order typed first.
      {"milk chocolate", {"19120", "01103"}},
      {"chocolate milk", {"01103", "19120"}},
      {"potatoes", {"11674", "11830"}},  // a name's plural is the name
      // How it was cooked, as the data says it; that says nothing of what
      // the food is, so the chicken comes before the sandwich.
      {"chicken baked", {"05013", "21000"}},
      {"salmon baked", {"15209"}},
      {"salmon", {"15209", "15076"}},  // cooked by dry heat is cooked, not dry
      // An everyday name of two words, before a food that holds them or the
      // everyday word of one of them.
      {"cold cuts", {"07047", "21124"}},
      {"burger patty", {"23558", "21108"}},
      {"burger", {"21108"}},
      // Found only inside words, "ow" of "brown": the rice foods hold "rice"
      // as a word, so the licorice, which holds it only inside one, is not
      // taken.
      {"rice ow", {"20037", "20036", "20090", "20001"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    std::vector<std::string> found;
    for (const int index : search_usda_foods(*foods, c.words)) {
      found.push_back(foods->foods[static_cast<std::size_t>(index)].number);
    }
    EXPECT_EQ(found, c.first);
  }
}

// Every name a food of the shipped database has, typed whole, lists that
// food first: forkplus never points away from the food a user knows by it.
TEST(UsdaFoods, EachShippedNameFindsItsFoodFirst) {
  std::string error;
  const auto foods = parse_usda_foods(shipped_text(), &error);
  ASSERT_TRUE(foods) << error;
  int names = 0;
  for (const UsdaFood& food : foods->foods) {
    for (const std::string& name : food.names) {
      ++names;
      const std::vector<int> found = search_usda_foods(*foods, name);
      ASSERT_FALSE(found.empty()) << name;
      const UsdaFood& first = foods->foods[static_cast<std::size_t>(found[0])];
      EXPECT_EQ(first.number, food.number) << name << ": " << first.description;
    }
  }
  EXPECT_GT(names, 800);
}

TEST(UsdaFoods, ShippedFileHoldsEveryFoodOfTheRelease) {
  std::string error;
  const auto foods = parse_usda_foods(shipped_text(), &error);
  ASSERT_TRUE(foods) << error;
  EXPECT_EQ(foods->foods.size(), 8855u);
  // What a person types finds the food itself before the dishes and baby
  // foods that hold it.
  for (const auto& [typed, meant] :
       {std::pair{"brown rice", "Rice, brown, "}, std::pair{"chedd chee", "Cheese, cheddar"},
        std::pair{"egg raw", "Egg, "}}) {
    const std::vector<int> found = search_usda_foods(*foods, typed);
    ASSERT_FALSE(found.empty()) << typed;
    EXPECT_EQ(foods->foods[static_cast<std::size_t>(found[0])].description.rfind(meant, 0), 0u)
        << typed << ": " << foods->foods[static_cast<std::size_t>(found[0])].description;
  }
  const std::vector<int> egg = search_usda_foods(*foods, "egg, whole, raw, fresh");
  ASSERT_EQ(egg.size(), 1u);
  const UsdaFood& food = foods->foods[static_cast<std::size_t>(egg[0])];
  EXPECT_EQ(food.number, "01123");
  EXPECT_EQ(food.calories, 143'000);
  EXPECT_EQ(food.fat, 9'510);
  EXPECT_EQ(food.measures.size(), 6u);

  // Half of it is a file cut short, said as such.
  const std::string text = shipped_text();
  const std::string half = text.substr(0, text.find('\n', text.size() / 2) + 1);
  EXPECT_FALSE(parse_usda_foods(half, &error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

// One search of a script reads only the foods it may find, and lists the
// same foods in the same order as a search of them all: by a description
// in any case, a plural, words typed apart, a word inside another, an
// everyday word, a name the description lacks.
TEST(UsdaFoods, ASearchReadsOnlyWhatItMayFindAndFindsTheSame) {
  const std::string text = shipped_text();
  std::string error;
  const auto all = parse_usda_foods(text, &error);
  ASSERT_TRUE(all) << error;
  const auto numbers = [](const UsdaFoods& foods, const std::vector<int>& found) {
    std::vector<std::string> listed;
    for (const int index : found) listed.push_back(foods.foods[static_cast<std::size_t>(index)].number);
    return listed;
  };
  for (const char* typed :
       {"brown rice", "Chicken BREAST", "potatoes", "soy milk", "miso", "oatmeal", "ketchup", "string cheese",
        "cheese sticks", "bread", "chedd chee", "2% milk", "campbell", "e a", "x", "raw egg", "zzzz", " "}) {
    const auto some = parse_usda_foods_for_search(text, typed, &error);
    ASSERT_TRUE(some) << typed << ": " << error;
    EXPECT_EQ(numbers(*some, search_usda_foods(*some, typed)), numbers(*all, search_usda_foods(*all, typed)))
        << typed;
  }
  EXPECT_LT(parse_usda_foods_for_search(text, "brown rice", &error)->foods.size(), 100u);
  // What it reads it reads whole: its names, its measures.
  const auto egg = parse_usda_foods_for_search(text, "egg, whole, raw, fresh", &error);
  ASSERT_EQ(egg->foods.size(), 1u);
  EXPECT_EQ(egg->foods[0].measures.size(), 6u);
  EXPECT_FALSE(egg->foods[0].names.empty());
}

// Of the food lines it only counts, it says nothing; one it reads is held to
// the file's rules, and so is the count of the end line.
TEST(UsdaFoods, ASearchRefusesWhatItReadsOfADamagedFile) {
  std::string damaged(kFixture);
  damaged.replace(damaged.find("\t52\t"), 4, "\tx\t");  // the apples' kcal
  std::string error;
  EXPECT_TRUE(parse_usda_foods_for_search(damaged, "egg", &error)) << error;
  EXPECT_FALSE(parse_usda_foods_for_search(damaged, "apple", &error));
  EXPECT_NE(error.find("line 6: a value per 100 g is not a number"), std::string::npos) << error;
  std::string miscounted(kFixture);
  miscounted.replace(miscounted.find("end\t3"), 5, "end\t2");
  EXPECT_FALSE(parse_usda_foods_for_search(miscounted, "egg", &error));
  EXPECT_NE(error.find("does not count the 3 foods"), std::string::npos) << error;
  // The everyday word and the names of the foods it reads come with them.
  const auto omelette = parse_usda_foods_for_search(kFixture, "omelette", &error);
  ASSERT_TRUE(omelette) << error;
  ASSERT_EQ(omelette->foods.size(), 1u);
  EXPECT_EQ(omelette->foods[0].names, (std::vector<std::string>{"egg", "eggs"}));
}

}  // namespace
}  // namespace forkwise
