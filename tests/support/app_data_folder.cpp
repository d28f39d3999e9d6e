/*
 * Gives tests the data folder path compiled in through the APP_DATA_FOLDER macro.
 */
#include "tests/support/app_data_folder.h"

namespace fixtures {

std::filesystem::path appDataFolder() { return APP_DATA_FOLDER; }

}  // namespace fixtures
