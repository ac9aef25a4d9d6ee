#include "plus/plus_search.h"

#include <array>

#include "plus/plus_list.h"
#include "plus/plus_screen.h"
#include "ui/colors.h"

namespace forkwise {

namespace {

constexpr int kColumn = 3;
constexpr int kWordsRow = 6;
constexpr std::string_view kPrompt = "SEARCH WORDS? ";
// The words fit the row after the prompt, the cursor behind them.
constexpr std::size_t kMaxWords = 80 - kColumn - kPrompt.size() - 1;

constexpr ListLayout kLayout{
    .top_row = 8, .rows = 14, .column = kColumn, .width = 76, .status_row = 23, .what = "FOODS"};

constexpr int kExplanationColumn = 12;
constexpr int kExplanationRow = 9;
constexpr std::array<std::string_view, 4> kExplanation = {
    "ADD A FOOD FROM THE USDA FOOD DATA TO THE DATA BASE",
    "Type a few letters of each word of the food's name, without commas:",
    "every word must be found, in any case.   chedd chee    egg raw",
    "The foods show as you type: pick one, a measure, check it and write.",
};
constexpr int kNoteRow = 19;

constexpr std::string_view kNothingFound = "NO USDA FOOD HOLDS ALL OF THESE WORDS.";
constexpr std::string_view kQuitHint = "ENTER 'done' TO QUIT";
constexpr int kQuitHintColumn = 60;
constexpr std::string_view kListKeys =
    "Up Down PgUp PgDn Home End: MOVE   Enter: TAKE THIS FOOD   Esc: CLEAR";

bool blank(std::string_view words) { return words.find_first_not_of(' ') == std::string_view::npos; }

bool is_quit(std::string_view words) { return words == "done" || words == "DONE"; }

void draw_explanation(Console& console, std::string_view note) {
  for (std::size_t i = 0; i < kExplanation.size(); ++i) {
    const int row = kExplanationRow + static_cast<int>(i) + (i > 0 ? 1 : 0);
    write_field(console, row, kExplanationColumn, 80 - kExplanationColumn, i == 0 ? kNoteColor : kTextColor,
                kExplanation[i]);
  }
  write_field(console, kNoteRow, kExplanationColumn, 80 - kExplanationColumn, kNoteColor, note);
  console.locate(25, kQuitHintColumn);
  console.color(kTextColor);
  console.print_text(kQuitHint);
}

void draw_search(Console& console, const UsdaFoods* foods, const FoodSearch& search, std::string_view note) {
  draw_plus_heading(console);
  if (blank(search.words)) {
    draw_explanation(console, note);
  } else if (search.found.empty() || foods == nullptr) {
    write_field(console, kLayout.top_row, kColumn, kLayout.width, kMessageColor, kNothingFound);
    show_keys_hint(console, kListKeys);
  } else {
    const auto description = [&](int i) -> std::string_view {
      return foods->foods[static_cast<std::size_t>(search.found[static_cast<std::size_t>(i)])].description;
    };
    draw_list_page(console, static_cast<int>(search.found.size()), description, kLayout, search.choice);
    show_keys_hint(console, kListKeys);
  }
  console.locate(kWordsRow, kColumn);
  console.color(kTextColor);
  console.print_text(kPrompt);
  console.print_text(search.words);
}

// The next key; while none is typed, the searches kept for later are made.
Key next_key(Console& console, PlusFoods& foods) {
  console.refresh(true);
  for (;;) {
    if (Key key = console.inkey(); !key.empty()) return key;
    if (!foods.prepare_one()) return console.wait_key(true);
  }
}

}  // namespace

std::optional<int> search_usda_screen(Console& console, PlusFoods& foods, FoodSearch& search,
                                      std::string_view note) {
  draw_search(console, foods.loaded(), search, note);
  console.refresh(true);
  // Thrown away once the screen is there (a read of the keyboard before the
  // program's first screen would first bring an empty one to the display).
  console.discard_typeahead();
  // Read while the first key is on its way: the screen is there already.
  const UsdaFoods* loaded = foods.get();
  if (loaded == nullptr) return std::nullopt;
  bool searched = true;  // the foods found are those of the words
  const auto follow_the_words = [&] {
    if (searched) return;
    search.found = foods.search(search.words);
    search.choice = 0;
    searched = true;
  };
  bool drawn = true;
  for (;;) {
    // Keys typed faster than the screen follows are taken first: the words
    // they make are searched and drawn once.
    Key key = console.inkey();
    if (key.empty()) {
      follow_the_words();
      if (!drawn) draw_search(console, loaded, search, {});
      drawn = true;
      key = next_key(console, foods);
    }
    drawn = false;
    if (key == Key(1, kEnter)) {
      if (is_quit(search.words)) return std::nullopt;
      follow_the_words();
      if (!search.found.empty()) return search.found[static_cast<std::size_t>(search.choice)];
      console.beep();
    } else if (key == Key(1, kEsc)) {
      search.words.clear();
      searched = false;
    } else if (key == Key(1, kBackspace)) {
      if (!search.words.empty()) search.words.pop_back();
      searched = false;
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127) {
      if (search.words.size() < kMaxWords) {
        search.words += key;
        searched = false;
      } else {
        console.beep();
      }
    } else {
      follow_the_words();
      move_in_list(key, static_cast<int>(search.found.size()), kLayout, search.choice);
    }
  }
}

}  // namespace forkwise
