#pragma once
// Reading and writing a file in one piece. A write goes to a temporary file beside the target
// and replaces the target only once the new file is complete and on disk, so that a failed or
// interrupted write never leaves a half-written file where the old one stood.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orrelwick {

// The path separator of this platform; "\" in the game's own wording.
constexpr char PathSeparator = '/';

// The folder part of `path` as the program stores it and puts a file name after it: the path up
// to and including its last separator. Empty when there is none (a bare name, or the empty text
// of a cancelled dialog).
std::string FolderOfPath(const std::string& path);

// The folder that holds `path`, named so that it can be opened: the folder part without its
// closing separator, "/" for a file of the root, and "." for a bare name, which lies in the
// working folder.
std::string ContainingFolder(const std::string& path);

// The reason of a failed file operation, as the system states it (e.g. "Permission denied").
using FileFailure = std::optional<std::string>;  // nullopt = success

// The largest file of a kind that is read at all: far above any real one, so that a file
// picked by mistake (a disk image, a video) is refused before it fills the memory.
struct SizeBound {
    std::size_t bytes;
    const char* kind;  // "a map", named in the refusal
};

// "the file is over 256 MB, too large to be a map".
std::string TooLargeReason(const SizeBound& bound);

// The reason given when memory runs out ("Cannot allocate memory").
std::string OutOfMemoryReason();

// Reads the whole file into `contents` (replacing what it held). Only a regular file is read:
// a device or a pipe is refused before it is opened, as it may never end. A file larger than
// the bound is refused without being read.
FileFailure ReadWholeFile(const std::string& path, std::string& contents, const SizeBound& bound);

// Writes `contents` as the new file at `path`. On failure the old file is as it was and no
// temporary file is left behind.
//
// - A target without any write bit is read-only and is refused ("the file is read-only"); its
//   mode is looked at rather than the access rights, which grant everything to root.
// - A folder in which no file may be created is named in the reason, since the target may be
//   writable all the same.
// - A symbolic link is written through, to the file it points to, also when that file does
//   not exist yet; the link itself stays.
// - The temporary files of earlier writes that never finished (the program was killed, the
//   power failed) are removed from the target's folder first. Only files of our own name
//   pattern and owner are removed, and only when no running write holds them.
FileFailure ReplaceFileAtomically(const std::string& path, std::string_view contents);

// The same for contents made piece by piece: `produce` hands each piece to the writer it is
// given, in order. A piece that cannot be written fails the whole file.
using PieceWriter = std::function<void(std::string_view piece)>;
FileFailure ReplaceFileAtomically(const std::string& path, const std::function<void(const PieceWriter&)>& produce);

// Whether `name` has the form of the temporary files the writer makes.
bool IsTemporaryFileName(std::string_view name);

} // namespace orrelwick
