#pragma once
// The options file orrelwick.ini in the program's folder: comment lines, section lines and
// key lines such as "Hides = True".

#include "model/app_state.h"
#include "model/whole_file.h"

#include <string>
#include <string_view>

namespace orrelwick {

// The written file is some 400 bytes and the paths it names. A larger file is not read, and
// values that would make one are not written, so the file written is always read again.
inline constexpr SizeBound OptionsFileBound{std::size_t{1} << 20, "an options file"};

// AppPath + "/orrelwick.ini".
std::string OptionsFilePath(const AppState& state);

// Sets the defaults (and MapLocked = 0), then applies the options file when there is one.
// A missing, empty or unreadable file leaves the defaults.
void ReadOptions(AppState& state);

// Applies the text of an options file to the options (no defaults first); the reader's core.
void ApplyOptionsText(AppState& state, std::string_view text);

// The whole options file as written (CR LF line ends).
std::string OptionsFileText(const AppState& state);

// Writes the options file from the current values. On failure (also when it is read-only, or
// would be too large to be read again) the reason, and nothing else changes; the commands that
// write it tell the user.
FileFailure WriteOptions(const AppState& state);

// True for a readable regular file.
bool FileExists(const std::string& path);

} // namespace orrelwick
