#pragma once
// Reading and writing a file in one piece. A write goes to a temporary file beside the target
// and replaces the target only once the new file is complete and on disk, so that a failed or
// interrupted write never leaves a half-written file where the old one stood.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orrelwick {

// The reason of a failed file operation, as the system states it (e.g. "Permission denied").
using FileFailure = std::optional<std::string>;  // nullopt = success

// Reads the whole file into `contents` (replacing what it held).
FileFailure ReadWholeFile(const std::string& path, std::string& contents);

// Writes `contents` as the new file at `path`. On failure the old file is as it was and no
// temporary file is left behind.
FileFailure ReplaceFileAtomically(const std::string& path, std::string_view contents);

// The same for contents made piece by piece: `produce` hands each piece to the writer it is
// given, in order. A piece that cannot be written fails the whole file.
using PieceWriter = std::function<void(std::string_view piece)>;
FileFailure ReplaceFileAtomically(const std::string& path, const std::function<void(const PieceWriter&)>& produce);

} // namespace orrelwick
