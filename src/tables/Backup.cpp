#include "tables/Tables.h"

namespace tavr {

// Filled in with the backup files.
void saveBackup(Station&, const std::string&) {}
void loadBackup(Station&, bool, const std::string&) {}

}  // namespace tavr
