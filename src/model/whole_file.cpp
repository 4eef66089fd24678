#include "model/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelwick {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Closes a descriptor on every way out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now and reports the error of the close itself (a delayed write error shows here).
    int CloseNow()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

FileFailure WriteAll(int fd, std::string_view contents)
{
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const std::size_t chunk = left < (std::size_t{1} << 30) ? left : (std::size_t{1} << 30);
        const ssize_t written = ::write(fd, data, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemReason(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

// Where a write to `path` lands: a symbolic link is followed to the file it names, also when
// that file does not exist yet, so that the link stays a link. Nothing when the links go round.
std::optional<std::string> ResolvedTarget(const std::string& path)
{
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        std::string named(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), named.data(), named.size());
        if (length < 0)
            return target;
        named.resize(static_cast<std::size_t>(length));
        if (named.empty())
            return target;
        target = named.front() == PathSeparator ? named : ContainingFolder(target) + PathSeparator + named;
    }
    return std::nullopt;
}

constexpr std::string_view TemporaryPrefix = ".orrelwick-";
constexpr std::size_t TemporaryUniquePart = 6;  // the characters mkstemp fills in

// Removes the temporary files that writes into `folder` left behind when they never finished.
// A write holds a lock on its temporary file until the file has its final name, and the
// system drops the lock when the writing process ends however it ends; so a file that can be
// locked belongs to no running write.
void RemoveLeftovers(const std::string& folder)
{
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryFileName(entry->d_name))
            continue;
        Descriptor file(::openat(folderFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        struct stat info {};
        if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;  // a write is under way, or the file system cannot tell
        // The name must still be the file just locked.
        struct stat named {};
        if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev
            && named.st_ino == info.st_ino)
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

// A new temporary file in `folder`, locked for as long as it is open (see RemoveLeftovers).
int CreateLockedTemporary(const std::string& folder, std::string& name)
{
    for (int attempt = 0;; ++attempt) {
        name = folder;
        if (name.back() != PathSeparator)
            name += PathSeparator;
        name.append(TemporaryPrefix).append(TemporaryUniquePart, 'X');
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            return fd;
        struct stat info {};
        // Between its creation and the lock another save may have taken it for a leftover.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink == 0 && attempt < 8) {
            ::close(fd);
            continue;
        }
        return fd;
    }
}

// The mode a newly created file would get, so that a replaced file keeps the permissions of
// the one it replaces and a new one gets the usual ones.
mode_t ModeFor(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string FolderOfPath(const std::string& path)
{
    const std::size_t last = path.rfind(PathSeparator);
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string ContainingFolder(const std::string& path)
{
    std::string folder = FolderOfPath(path);
    if (folder.empty())
        return ".";
    if (folder.size() > 1)
        folder.pop_back();  // the root keeps its one separator
    return folder;
}

std::string TooLargeReason(const SizeBound& bound)
{
    const bool megabytes = bound.bytes >= (std::size_t{1} << 20);
    return "the file is over " + (megabytes ? std::to_string(bound.bytes >> 20) + " MB" : std::to_string(bound.bytes) + " bytes")
        + ", too large to be " + bound.kind;
}

std::string OutOfMemoryReason() { return SystemReason(ENOMEM); }

FileFailure ReadWholeFile(const std::string& path, std::string& contents, const SizeBound& bound)
{
    constexpr const char* NotRegular = "it is not a regular file";
    contents.clear();
    // Looked at before it is opened: a device or a pipe might never end, or might act on being opened.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return SystemReason(errno);
    if (S_ISDIR(info.st_mode))
        return SystemReason(EISDIR);
    if (!S_ISREG(info.st_mode))
        return NotRegular;
    if (static_cast<unsigned long long>(info.st_size) > bound.bytes)
        return TooLargeReason(bound);

    // Not blocking, should it have been swapped for a pipe meanwhile.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0)
        return SystemReason(errno);
    if (::fstat(file.Get(), &info) != 0)
        return SystemReason(errno);
    if (!S_ISREG(info.st_mode))
        return NotRegular;

    // One read of the whole file when its size is known; reading on until the end covers a
    // file that grows meanwhile and files that state no size, but never past the bound.
    const std::size_t limit = bound.bytes + 1;
    const std::size_t expected = std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), bound.bytes);
    try {
        contents.assign(expected + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            if (filled == contents.size()) {
                if (filled == limit) {
                    contents.clear();
                    return TooLargeReason(bound);
                }
                contents.resize(std::min(contents.size() * 2, limit));
            }
            const ssize_t got = ::read(file.Get(), contents.data() + filled, contents.size() - filled);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                const int error = errno;
                contents.clear();
                return SystemReason(error);
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        contents.resize(filled);
    } catch (const std::bad_alloc&) {
        contents.clear();
        contents.shrink_to_fit();
        return OutOfMemoryReason();
    }
    return std::nullopt;
}

FileFailure ReplaceFileAtomically(const std::string& path, std::string_view contents)
{
    return ReplaceFileAtomically(path, [&](const PieceWriter& write) { write(contents); });
}

FileFailure ReplaceFileAtomically(const std::string& path, const std::function<void(const PieceWriter&)>& produce)
{
    if (path.empty())
        return SystemReason(ENOENT);
    const std::optional<std::string> resolved = ResolvedTarget(path);
    if (!resolved)
        return SystemReason(ELOOP);
    const std::string& target = *resolved;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
        && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return std::string("the file is read-only");

    const std::string folder = ContainingFolder(target);
    RemoveLeftovers(folder);
    // A short name of its own, so that a target name near the length limit still has room.
    std::string temporary;
    Descriptor file(CreateLockedTemporary(folder, temporary));
    if (file.Get() < 0) {
        const int error = errno;
        // The target itself may well be writable; what is missing is the right to add a file.
        if (error == EACCES || error == EPERM)
            return "no new file can be created in the folder " + folder + " (" + SystemReason(error)
                + "): the new file is written there first and then takes the old one's place";
        return SystemReason(error);
    }

    auto fail = [&](int error) -> FileFailure {
        ::unlink(temporary.c_str());
        return SystemReason(error);
    };
    if (::fchmod(file.Get(), ModeFor(target)) != 0)
        return fail(errno);
    FileFailure writeFailure;
    try {
        produce([&](std::string_view piece) {
            if (!writeFailure)
                writeFailure = WriteAll(file.Get(), piece);
        });
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (writeFailure) {
        ::unlink(temporary.c_str());
        return writeFailure;
    }
    if (::fsync(file.Get()) != 0)
        return fail(errno);
    // The lock stays with a second descriptor until the file has its final name, so that no
    // other save takes it for a leftover in between.
    Descriptor lock(::dup(file.Get()));
    if (file.CloseNow() != 0)
        return fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(errno);

    // Make the rename itself durable; the new file is in place whatever this answers.
    Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() >= 0)
        ::fsync(folderFd.Get());
    return std::nullopt;
}

bool IsTemporaryFileName(std::string_view name)
{
    if (name.size() != TemporaryPrefix.size() + TemporaryUniquePart || name.substr(0, TemporaryPrefix.size()) != TemporaryPrefix)
        return false;
    for (const char c : name.substr(TemporaryPrefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

} // namespace orrelwick
