#include "fooddb/shipped_food_base.h"

#include "platform/data_files.h"

namespace forkwise {

std::string shipped_food_base(const std::string& program_folder) {
  return find_data_file("FORKBASE", program_folder);
}

}  // namespace forkwise
