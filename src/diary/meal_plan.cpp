/*
 * Turns the text of a meal plan into a MealPlan and back again. read_plan takes each line apart at
 * its comment sign and first colon, then tries it as the portion, a glucose setting, a nutrient
 * target and last as a meal; a line it refuses becomes a numbered error and reading goes on.
 * Glucose lines wait until the loop ends, because their unit may come last. plan_text writes the
 * same keys and list names that read_plan looks for, so both sides share the tables at the top.
 * Given a carried plan, both deal in differences: settings not written come from it.
 */
#include "diary/meal_plan.h"

#include <algorithm>
#include <array>
#include <optional>

#include "diary/exchange_lists.h"
#include "text/cp437.h"
#include "text/decimal.h"
#include "text/line_reader.h"

namespace forkwise {

namespace {

// The limits are themselves allowed: 99 exchanges pass and 99.5 are refused, and a portion may be
// 1 or 100 grams.
constexpr float kMaxAmount = 99;
constexpr float kMinPortion = 1;
constexpr float kMaxPortion = 100;
// The setting keys are compared with the lowered name of a line, so they must stay in small
// letters; plan_text writes them out unchanged too.
constexpr std::string_view kPortionKey = "carbohydrate portion";
// The glucose lines, in the order a plan writes them.
constexpr std::array<std::string_view, 3> kGlucoseKeys = {"glucose unit", "glucose before meals",
                                                          "glucose after meals"};
constexpr std::string_view kListNames = "bread, meat, fat, milk, vegetable or fruit";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// is_example_plan knows the example by its first line alone. Once that line is altered here, plans
// already saved from the old wording no longer count as the example.
constexpr std::string_view kExample =
    "# AN EXAMPLE PLAN: replace it with the plan your dietitian gave you.\n"
    "# One line a meal or snack: its name, a colon, then how many exchanges\n"
    "# of each list it allows (bread, meat, fat, milk, vegetable, fruit).\n"
    "# A carb choice is the carbohydrate portion below, in grams.\n"
    "carbohydrate portion: 15\n"
    "Breakfast: 2 bread, 1 fat, 1 milk, 1 fruit\n"
    "Lunch: 2 bread, 2 meat, 1 fat, 2 vegetable, 1 fruit\n"
    "Snack: 1 bread, 1 fruit\n"
    "Dinner: 2 bread, 3 meat, 2 fat, 2 vegetable, 1 fruit\n"
    "Bedtime: 1 bread, 1 milk\n";

// The words of each list, in the order of Exchanges.
struct ListWord {
  // Must be in small letters with single blanks inside, the form list_word gives, or no item can
  // match it.
  std::string_view word;
  // From 0 to 5: it indexes kListNamesInOrder and the named flags, and is the number handed to
  // list_amount.
  int list;
};
// The newer food lists' words come too: starch for bread, protein for meat,
// non-starchy vegetables for vegetables.
constexpr std::array<ListWord, 26> kListWords = {{
    {"bread", 0},
    {"breads", 0},
    {"starch", 0},
    {"starches", 0},
    {"meat", 1},
    {"meats", 1},
    {"protein", 1},
    {"proteins", 1},
    {"fat", 2},
    {"fats", 2},
    {"milk", 3},
    {"milks", 3},
    {"vegetable", 4},
    {"vegetables", 4},
    {"veg", 4},
    {"veg.", 4},
    {"veggie", 4},
    {"veggies", 4},
    {"non-starchy vegetable", 4},
    {"non-starchy vegetables", 4},
    {"nonstarchy vegetable", 4},
    {"nonstarchy vegetables", 4},
    {"non-starchy veg", 4},
    {"non-starchy veggies", 4},
    {"fruit", 5},
    {"fruits", 5},
}};
// The position of a name is its list number, so the order must agree with kListWords and
// list_amount. plan_text writes these words and read_item finds them again in kListWords, so each
// must also stand there.
constexpr std::array<std::string_view, 6> kListNamesInOrder = {"bread", "meat",      "fat",
                                                               "milk",  "vegetable", "fruit"};

// Only A to Z change. Bytes above 127 pass as they are, so two names that differ in the case of an
// accented letter remain two names.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A list's words in small letters, one blank between them.
std::string list_word(std::string_view text) {
  std::string out;
  for (const char ch : lower(trim_plan_text(text))) {
    // The text is trimmed first, so its first character is never a blank and out.back() always has
    // a character to look at. A run of blanks or tabs shrinks to one: "non-starchy   veg" matches
    // "non-starchy veg".
    if (!is_plan_blank(ch)) {
      out += ch;
    } else if (out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// "1,5 bread" splits at its comma into "1" and "5 bread": a decimal written
// with a comma, which says how it is written rather than that "1" lacks a
// list. A blank after the comma ("2, 1 fruit") is a list forgotten instead.
std::string comma_decimal_refusal(std::string_view item, std::string_view rest) {
  // Only a bare whole number can be the front half of such a decimal; "2 bread" or "1.5" before
  // the comma goes on to read_item.
  if (item.empty() || item.find_first_not_of("0123456789") != std::string_view::npos) return {};
  std::size_t digits = 0;
  while (digits < rest.size() && is_digit(rest[digits])) ++digits;
  // No digit right after the comma means this is no decimal, and read_item gives its own reason.
  // With "1" and "5 bread" one digit is found, and the reason reads '1,5': write 1.5, with a
  // point.
  if (digits == 0) return {};
  const std::string written = std::string(item) + "," + std::string(rest.substr(0, digits));
  return quoted(written) + ": write " + std::string(item) + "." + std::string(rest.substr(0, digits)) +
         ", with a point";
}

// One "2 bread" of a meal line into the allowance; the reason when it cannot be.
std::string read_item(std::string_view item, Exchanges& allowance, std::array<bool, 6>& named) {
  // The item must be trimmed and not empty, since item.front() is looked at below. The number is
  // the longest run of digits and points, so "1.5bread" splits without a blank, while "1.2.3
  // bread" gives "1.2.3", which plan_amount then refuses.
  std::size_t number_end = 0;
  while (number_end < item.size() &&
         ((item[number_end] >= '0' && item[number_end] <= '9') || item[number_end] == '.'))
    ++number_end;
  if (number_end == 0) {
    if (item.front() == '-') return quoted(item) + ": an amount cannot be below 0";
    return quoted(item) + " does not begin with a number, as in 2 bread";
  }
  const std::optional<float> amount = plan_amount(item.substr(0, number_end));
  if (!amount) {
    return quoted(item.substr(0, number_end)) + " is not a number with at most " +
           std::to_string(kAmountPlaces) + " places after the point";
  }
  if (*amount > kMaxAmount) return quoted(item) + ": more than 99 exchanges";
  const std::string word = list_word(item.substr(number_end));
  if (word.empty()) return quoted(item) + ": name the list after the number, as in 2 bread";
  for (const ListWord& list : kListWords) {
    if (list.word != word) continue;
    // The flags go by list and not by word, so "2 starch, 1 bread" is refused as bread named
    // twice. They are needed beside the amounts because "0 bread" names the list and leaves its
    // amount at 0.
    if (named[list.list]) return std::string(kListNamesInOrder[list.list]) + " is named twice";
    named[list.list] = true;
    list_amount(allowance, list.list) = *amount;
    return {};
  }
  return quoted(word) + " is not a list: " + std::string(kListNames);
}

}  // namespace

std::string meal_name_refusal(std::string_view name) {
  if (name.empty()) return "no meal name before the colon";
  // The size is in bytes. read_plan converts the name to code page 437 before it calls this, where
  // a character takes one byte, so an accented letter counts once.
  if (name.size() > static_cast<std::size_t>(MealPlan::kMaxNameLength))
    return "the meal name " + quoted(name) + " is longer than " + std::to_string(MealPlan::kMaxNameLength) +
           " characters";
  for (const char ch : name) {
    // The cast keeps bytes above 127 from looking negative, and so below 32, where char is signed.
    // A '#' or ':' in a name would be taken for a comment or the end of the name when the plan is
    // read back.
    if (static_cast<unsigned char>(ch) < 32 || ch == '#' || ch == ':')
      return "the meal name " + quoted(name) + " holds a character it cannot hold";
  }
  // "from 2027-01-10" starts the plan of a later day.
  if (name.size() > 4 && lower(name.substr(0, 4)) == "from" && is_plan_blank(name[4])) {
    // Only a digit after the blanks makes it a day: "From 5" is refused, while "From home" is a
    // usable name.
    const std::string_view after = trim_plan_text(name.substr(4));
    if (!after.empty() && is_digit(after.front()))
      return "the meal name " + quoted(name) + " reads as the day a plan starts";
  }
  return {};
}

// Shares lower with meal_name_key, so names equal here have equal keys; change both together.
bool same_meal_name(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

std::string meal_name_key(std::string_view name) { return lower(name); }

bool is_plan_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v'; }

// The result is a view into the text it was given and is good only as long as that text. Text of
// blanks alone comes back empty.
std::string_view trim_plan_text(std::string_view text) {
  while (!text.empty() && is_plan_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_plan_blank(text.back())) text.remove_suffix(1);
  return text;
}

MealPlan carried_settings(const MealPlan& plan) {
  // The whole plan is copied and the parts of its own day are cleared, so a field added to
  // MealPlan is carried to later days unless it is cleared here too.
  MealPlan settings = plan;
  settings.meals.clear();
  settings.header.clear();
  settings.footer.clear();
  settings.portion_note.clear();
  // The carried portion has no line in the new plan yet; read_plan sets this again when it meets
  // one.
  settings.portion_written = false;
  settings.glucose_notes = {};
  settings.nutrient_targets.notes = {};
  return settings;
}

PlanRead read_plan(std::string_view text, const MealPlan& carried) {
  PlanRead read;
  read.plan = carried_settings(carried);
  // Editors that save UTF-8 with a byte order mark put it before the first line.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  // Set only by a portion line that was accepted. A refused one leaves it false, so a later
  // correct line still counts. It also ends the header: comment lines after the portion belong to
  // the next meal.
  bool portion_set = false;
  // The targets are read in the plan's unit, which may come after them.
  struct GlucoseLine {
    // Stays 0 while the line has not been met; real lines count from 1.
    int number = 0;
    std::string text;
  };
  std::array<GlucoseLine, 3> glucose_lines;
  std::array<bool, kExtraNutrientCount> targets_set{};
  std::vector<std::string> comments;  // since the last meal, for the next one
  LineReader lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const int number = lines.number();

    // Everything from the first '#' is comment, cut off before the colon is looked for, so a colon
    // in a comment does no harm. The note keeps its '#', and plan_text can write it back as it is.
    const std::size_t hash = line.find('#');
    std::string_view note;
    if (hash != std::string_view::npos) {
      if (trim_plan_text(line.substr(0, hash)).empty()) {
        (read.plan.meals.empty() && !portion_set ? read.plan.header : comments)
            .emplace_back(trim_plan_text(line));
      } else {
        note = trim_plan_text(line.substr(hash));
      }
      line = line.substr(0, hash);
    }
    line = trim_plan_text(line);
    if (line.empty()) continue;
    const auto refuse = [&](std::string reason) { read.errors.push_back({number, std::move(reason)}); };

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      refuse("no colon: write the meal's name, a colon and its exchanges, as in Lunch: 2 bread, 1 fruit");
      continue;
    }
    // Names are held in code page 437, so the conversion comes before the length check and the
    // comparison with other meals.
    const std::string name = to_cp437(trim_plan_text(line.substr(0, colon)));
    const std::string_view rest = trim_plan_text(line.substr(colon + 1));

    // The settings are tried before the meals: "sodium" would pass as a meal name, and
    // "carbohydrate portion" would be refused as too long.
    if (lower(name) == kPortionKey) {
      const std::optional<float> grams = plan_amount(rest);
      if (portion_set) {
        refuse("the carbohydrate portion is set twice");
      } else if (!grams || *grams < kMinPortion || *grams > kMaxPortion) {
        refuse("the carbohydrate portion is the grams of one carb choice, a number from 1 to 100");
      } else {
        read.plan.carb_portion = *grams;
        read.plan.portion_written = true;
        read.plan.portion_note = note;
        portion_set = true;
      }
      continue;
    }
    const std::string key = lower(name);
    bool glucose = false;
    for (std::size_t i = 0; i < kGlucoseKeys.size(); ++i) {
      if (key != kGlucoseKeys[i]) continue;
      glucose = true;
      if (glucose_lines[i].number != 0) {
        refuse("the " + std::string(kGlucoseKeys[i]) + " is set twice");
      } else {
        // Kept even if its text later proves unreadable, so a second line with the same key is
        // refused either way.
        glucose_lines[i] = {number, std::string(rest)};
        read.plan.glucose_notes[i] = note;
      }
    }
    if (glucose) continue;
    if (const std::optional<std::size_t> nutrient = target_nutrient(name)) {
      if (targets_set[*nutrient]) {
        refuse("the target of " + std::string(kExtraNutrients[*nutrient].name) + " is set twice");
        continue;
      }
      std::string why;
      const std::optional<NutrientTarget> target = read_nutrient_target(*nutrient, rest, &why);
      if (!target) {
        refuse(std::move(why));
        continue;
      }
      // Marked only once the target is read, so after a refused line a later one may still set
      // this nutrient.
      targets_set[*nutrient] = true;
      read.plan.nutrient_targets.targets[*nutrient] = target;
      read.plan.nutrient_targets.notes[*nutrient] = note;
      continue;
    }
    if (std::string why = meal_name_refusal(name); !why.empty()) {
      refuse(std::move(why));
      continue;
    }
    bool twice = false;
    for (const PlannedMeal& meal : read.plan.meals) twice = twice || same_meal_name(meal.name, name);
    if (twice) {
      refuse("the meal " + quoted(name) + " is named twice");
      continue;
    }
    // Checked before the meal is added: with 8 held, the ninth and later ones are refused line by
    // line.
    if (static_cast<int>(read.plan.meals.size()) == MealPlan::kMaxMeals) {
      refuse("a plan holds at most " + std::to_string(MealPlan::kMaxMeals) + " meals");
      continue;
    }
    PlannedMeal meal{name, {}, {}, std::string(note)};
    std::array<bool, 6> named{};
    std::string why;
    std::string_view items = rest;
    // Stops at the first reason, and the whole meal is then refused, not just the item. Empty
    // items are skipped, so a comma at the end is harmless, and "Lunch:" with nothing after it is
    // a meal that allows 0 of each list.
    while (why.empty() && !items.empty()) {
      const std::size_t comma = items.find(',');
      const std::string_view item = trim_plan_text(items.substr(0, comma));
      items = comma == std::string_view::npos ? std::string_view() : items.substr(comma + 1);
      if (item.empty()) continue;
      // Needs what follows the comma, so items must already be moved past it. It goes before
      // read_item, which would only say of "1" that its list is missing.
      why = comma_decimal_refusal(item, items);
      if (why.empty()) why = read_item(item, meal.allowance, named);
    }
    if (!why.empty()) {
      refuse(std::move(why));
      continue;
    }
    // Handed over only when the meal is accepted. The comments above a refused meal stay here and
    // go to the next meal, or to the footer if none follows.
    meal.comments = std::move(comments);
    comments.clear();
    read.plan.meals.push_back(std::move(meal));
  }
  read.plan.footer = std::move(comments);

  GlucoseSettings& glucose = read.plan.glucose;
  if (glucose_lines[0].number != 0) {
    if (const std::optional<GlucoseUnit> unit = parse_glucose_unit(trim_plan_text(glucose_lines[0].text))) {
      // Targets held on from the plan before are its figures in its unit.
      for (std::optional<GlucoseTarget>* target : {&glucose.before_meals, &glucose.after_meals}) {
        // The old unit is needed for the conversion, so glucose.unit changes only afterwards. Only
        // targets carried from the earlier plan are here at this point; this file's own are read
        // below, already in the new unit.
        if (*target) **target = converted_target(**target, glucose.unit, *unit);
      }
      glucose.unit = *unit;
      glucose.unit_set = true;
    } else {
      // The unit stays as carried, and the targets below are read in that one.
      read.errors.push_back({glucose_lines[0].number, "the glucose unit is mg/dL or mmol/L"});
    }
  }
  for (std::size_t i = 1; i < glucose_lines.size(); ++i) {
    if (glucose_lines[i].number == 0) continue;
    // A target refused keeps the one held on from the plan before, as a
    // nutrient's does: the file can say no "none", so a later plan written
    // back would take that one again.
    std::optional<GlucoseTarget>& target = i == 1 ? glucose.before_meals : glucose.after_meals;
    if (const std::optional<GlucoseTarget> typed = read_glucose_target(glucose_lines[i].text, glucose.unit)) {
      target = typed;
    } else {
      read.errors.push_back(
          {glucose_lines[i].number, glucose_target_refusal(glucose_lines[i].text, glucose.unit)});
    }
  }
  // The glucose errors were added after the loop, out of order. A line gives at most one error, so
  // equal line numbers do not arise and an unstable sort will do.
  std::sort(read.errors.begin(), read.errors.end(),
            [](const PlanLineError& a, const PlanLineError& b) { return a.line < b.line; });
  return read;
}

std::optional<float> plan_amount(std::string_view text) {
  // Sets the form only; the range is the caller's to check, as read_item does for exchanges and
  // read_plan for the portion. With 3 places "1.125" is read and "1.1255" is not.
  const auto decimal = whole_decimal(text, DecimalRule{Minus::kRefused, kAmountPlaces});
  if (!decimal) return std::nullopt;
  return decimal->as_float();
}

std::string amount_text(float amount) { return decimal_text(amount); }

namespace {

// With nothing carried, the portion is always written.
std::string plan_text(const MealPlan& plan, const MealPlan* carried) {
  std::string text;
  for (const std::string& line : plan.header) text += line + "\n";
  // A portion line equal to the carried one is still written if the file had it, so saving does
  // not drop a line someone wrote. It also parts the header from the first meal's comments when
  // the text is read back.
  if (!carried || plan.portion_written || plan.carb_portion != carried->carb_portion) {
    text += std::string(kPortionKey) + ": " + amount_text(plan.carb_portion);
    if (!plan.portion_note.empty()) text += "  " + plan.portion_note;
    text += "\n";
  }
  const GlucoseSettings& glucose = plan.glucose;
  const auto glucose_line = [&](std::size_t i, const std::string& value) {
    text += std::string(kGlucoseKeys[i]) + ": " + value;
    if (!plan.glucose_notes[i].empty()) text += "  " + plan.glucose_notes[i];
    text += "\n";
  };
  // A later day's plan that keeps the care team's targets need not write them again.
  const bool glucose_carried = carried && glucose == carried->glucose &&
                               std::all_of(plan.glucose_notes.begin(), plan.glucose_notes.end(),
                                           [](const std::string& note) { return note.empty(); });
  // The glucose lines are written or left out together: one changed target or one note brings back
  // each of them that is set.
  if (!glucose_carried) {
    if (glucose.unit_set) glucose_line(0, std::string(glucose_unit_text(glucose.unit)));
    if (glucose.before_meals) glucose_line(1, glucose_target_text(*glucose.before_meals));
    if (glucose.after_meals) glucose_line(2, glucose_target_text(*glucose.after_meals));
  }
  const NutrientTargets& targets = plan.nutrient_targets;
  // The targets alone are compared, since carried notes belong to the earlier plan's lines. A note
  // of this plan's own still forces the lines out, or it would be lost.
  const bool targets_carried = carried && targets.targets == carried->nutrient_targets.targets &&
                               std::all_of(targets.notes.begin(), targets.notes.end(),
                                           [](const std::string& note) { return note.empty(); });
  for (std::size_t i = 0; i < kExtraNutrientCount && !targets_carried; ++i) {
    if (!targets.targets[i]) continue;
    text += std::string(kExtraNutrients[i].name) + ": " + nutrient_target_text(i, *targets.targets[i]);
    if (!targets.notes[i].empty()) text += "  " + targets.notes[i];
    text += "\n";
  }
  for (const PlannedMeal& meal : plan.meals) {
    for (const std::string& line : meal.comments) text += line + "\n";
    // Undoes the to_cp437 of read_plan, as the file is UTF-8.
    text += cp437_to_utf8(meal.name) + ":";
    Exchanges allowance = meal.allowance;
    bool first = true;
    for (int list = 0; list < 6; ++list) {
      const float amount = list_amount(allowance, list);
      // Leaving out a list reads back as 0, so nothing is lost. A meal with no exchanges becomes
      // its name and colon, which read_plan accepts.
      if (amount == 0) continue;
      text +=
          std::string(first ? " " : ", ") + amount_text(amount) + " " + std::string(kListNamesInOrder[list]);
      first = false;
    }
    if (!meal.note.empty()) text += "  " + meal.note;
    text += "\n";
  }
  for (const std::string& line : plan.footer) text += line + "\n";
  return text;
}

}  // namespace

std::string plan_text(const MealPlan& plan) { return plan_text(plan, nullptr); }

std::string plan_text(const MealPlan& plan, const MealPlan& carried) { return plan_text(plan, &carried); }

std::string_view example_plan_text() { return kExample; }

bool is_example_plan(const MealPlan& plan) {
  // read_plan trims header lines, so the example's first line is still known when it has been
  // indented.
  const std::string_view first = kExample.substr(0, kExample.find('\n'));
  return !plan.header.empty() && plan.header.front() == first;
}

}  // namespace forkwise
