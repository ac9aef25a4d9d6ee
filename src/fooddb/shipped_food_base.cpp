/*
 * Passes kFoodBaseName and the program's folder to find_data_file and returns its answer
 * unchanged.
 */
#include "fooddb/shipped_food_base.h"

#include "fooddb/food_base_name.h"
#include "platform/data_files.h"

namespace forkwise {

std::string shipped_food_base(const std::string& program_folder) {
  return find_data_file(kFoodBaseName, program_folder);
}

}  // namespace forkwise
