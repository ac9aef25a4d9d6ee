#include "fooddb/food_file.h"

namespace forkwise {
namespace {
class PlaceholderFile : public FoodFile {
 public:
  std::optional<FoodFileContents> read(std::uint64_t, std::string*) override { return FoodFileContents{}; }
  std::optional<std::uint64_t> length(std::string*) override { return 0; }
  FoodFileResult append_record(std::string_view) override { return {false, "Not written yet."}; }
};
}  // namespace

std::unique_ptr<FoodFile> make_food_file(std::string) { return std::make_unique<PlaceholderFile>(); }

}  // namespace forkwise
