/*
 * Runs the program as a loop over steps: each screen returns a result, and that result picks the
 * next step. A round carries the search, the food's index, the highlighted measure and the measure
 * taken from one screen to the next, so going back finds them as they were. A message about the
 * last entry travels separately, because it must outlive the round it reports on.
 */
#include "plus/plus_program.h"

#include <optional>
#include <string>

#include "plus/plus_pick.h"
#include "plus/plus_review.h"
#include "plus/plus_search.h"

namespace forkwise {

namespace {

// The screens of one round, each returning where to go next.
enum class Step { kSearch, kMeasure, kReview, kEnd };

struct Round {
  FoodSearch search;       // kept for going back to it from the measures
  int food = 0;            // index of the food taken
  int measure_choice = 0;  // position in its list of measures
  std::optional<UsdaMeasure> measure;
};

std::string written_note(const AppendDraft& draft) {
  return draft.name + "  " + draft.unit + "  WAS ADDED TO THE DATA BASE.";
}

}  // namespace

Ending run_forkplus(Console& c, FoodFile& file, NutrientsFile& nutrients, PlusFoods& plus_foods) {
  {
    Round round;
    std::string note;
    Step step = Step::kSearch;
    while (step != Step::kEnd) {
      switch (step) {
        case Step::kSearch:
          if (const auto food = search_usda_screen(c, plus_foods, round.search, note)) {
            // Another food has its own list of measures, so the old position would not fit it;
            // taking the same food again keeps the highlight.
            if (*food != round.food) round.measure_choice = 0;
            round.food = *food;
            step = Step::kMeasure;
          } else {
            step = Step::kEnd;
          }
          // The message belongs to one showing of the search; left in place, it would come up
          // again after Esc from the measures.
          note.clear();
          break;
        case Step::kMeasure: {
          // A food was taken from the search: the foods are there.
          const UsdaFoods& foods = *plus_foods.loaded();
          round.measure = pick_usda_measure(c, foods, foods.foods[static_cast<std::size_t>(round.food)],
                                            round.measure_choice);
          // Esc leaves round.search untouched, so the search resumes where it was.
          step = round.measure ? Step::kReview : Step::kSearch;
          break;
        }
        case Step::kReview: {
          const UsdaFoods& foods = *plus_foods.loaded();
          const ReviewResult review = review_usda_entry(
              c, file, nutrients, foods, foods.foods[static_cast<std::size_t>(round.food)], *round.measure);
          switch (review.end) {
            case ReviewEnd::kWritten:
              // The note is built before the round is reset; a note from the review itself takes
              // precedence.
              note = review.note.empty() ? written_note(review.draft) : review.note;
              round = Round{};
              step = Step::kSearch;
              break;
            case ReviewEnd::kNotWritten:
              note = "NOTHING WAS WRITTEN.";
              round = Round{};
              step = Step::kSearch;
              break;
            case ReviewEnd::kAnotherMeasure: step = Step::kMeasure; break;
            case ReviewEnd::kSearchAgain:
              round = Round{};
              step = Step::kSearch;
              break;
            case ReviewEnd::kWrittenAndExit:
            case ReviewEnd::kExit: step = Step::kEnd; break;
          }
          break;
        }
        case Step::kEnd: break;
      }
    }
  }
  // Null here means the foods were never got.
  return Exit{plus_foods.loaded() != nullptr ? 0 : 1};
}

Ending run_forkplus(Console& console, FoodFile& file, NutrientsFile& nutrients, const UsdaFoods& foods) {
  PlusFoods at_hand(foods);
  return run_forkplus(console, file, nutrients, at_hand);
}

}  // namespace forkwise
