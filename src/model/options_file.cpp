#include "model/options_file.h"

namespace orrelwick {

std::string OptionsFilePath(const AppState& state) { return state.AppPath + PathSeparator + "orrelwick.ini"; }
void ReadOptions(AppState& state) { state.options = Options{}; state.MapLocked = 0; }
void ApplyOptionsText(AppState&, std::string_view) {}
std::string OptionsFileText(const AppState&) { return {}; }
bool WriteOptions(const AppState&) { return false; }
bool FileExists(const std::string&) { return false; }

} // namespace orrelwick
