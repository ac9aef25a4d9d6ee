#include "plus/plus_program.h"

#include <optional>
#include <string>

#include "plus/plus_pick.h"
#include "plus/plus_review.h"
#include "plus/plus_search.h"

namespace forkwise {

namespace {

// The screens of one round, each returning where to go next.
enum class Step { kSearch, kFood, kMeasure, kReview, kEnd };

struct Round {
  std::optional<SearchResult> search;
  int food_choice = 0;     // position in the list of foods found
  int food = 0;            // index of the food taken
  int measure_choice = 0;  // position in its list of measures
  std::optional<UsdaMeasure> measure;
};

std::string written_note(const AppendDraft& draft) {
  return draft.name + "  " + draft.unit + "  WAS ADDED TO THE DATA BASE.";
}

}  // namespace

Ending run_forkplus(Console& c, FoodFile& file, const UsdaFoods& foods) {
  {
    Round round;
    std::string note;
    Step step = Step::kSearch;
    while (step != Step::kEnd) {
      switch (step) {
        case Step::kSearch:
          round = Round{};
          round.search = search_usda_screen(c, foods, note);
          note.clear();
          step = round.search ? Step::kFood : Step::kEnd;
          break;
        case Step::kFood:
          if (const auto food =
                  pick_usda_food(c, foods, round.search->found, round.search->words, round.food_choice)) {
            if (*food != round.food) round.measure_choice = 0;
            round.food = *food;
            step = Step::kMeasure;
          } else {
            step = Step::kSearch;
          }
          break;
        case Step::kMeasure:
          round.measure = pick_usda_measure(c, foods, foods.foods[static_cast<std::size_t>(round.food)],
                                            round.measure_choice);
          step = round.measure ? Step::kReview : Step::kFood;
          break;
        case Step::kReview: {
          const ReviewResult review = review_usda_entry(
              c, file, foods, foods.foods[static_cast<std::size_t>(round.food)], *round.measure);
          switch (review.end) {
            case ReviewEnd::kWritten:
              note = written_note(review.draft);
              step = Step::kSearch;
              break;
            case ReviewEnd::kNotWritten:
              note = "NOTHING WAS WRITTEN.";
              step = Step::kSearch;
              break;
            case ReviewEnd::kAnotherMeasure: step = Step::kMeasure; break;
            case ReviewEnd::kSearchAgain: step = Step::kSearch; break;
            case ReviewEnd::kWrittenAndExit:
            case ReviewEnd::kExit: step = Step::kEnd; break;
          }
          break;
        }
        case Step::kEnd: break;
      }
    }
  }
  return Exit{0};
}

}  // namespace forkwise
