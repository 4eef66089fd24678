#include "model/whole_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelwick {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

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

    int get() const { return fd_; }
    // Closes now and reports the error of the close itself (a delayed write error shows here).
    int closeNow()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

FileFailure writeAll(int fd, std::string_view contents)
{
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const std::size_t chunk = left < (std::size_t{1} << 30) ? left : (std::size_t{1} << 30);
        const ssize_t written = ::write(fd, data, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return systemReason(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A link is replaced at the file it points to, not turned into a plain file.
std::string resolvedTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

// The mode a newly created file would get, so that a replaced file keeps the permissions of
// the one it replaces and a new one gets the usual ones.
mode_t modeFor(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileFailure ReadWholeFile(const std::string& path, std::string& contents)
{
    // Not blocking: a pipe picked by mistake must not hang the program.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0)
        return systemReason(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return systemReason(errno);
    if (S_ISDIR(info.st_mode))
        return systemReason(EISDIR);

    // One read of the whole file when its size is known; reading on until the end covers a
    // file that grows meanwhile and files without a size.
    const std::size_t expected = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    try {
        contents.assign(expected + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            if (filled == contents.size())
                contents.resize(contents.size() * 2);
            const ssize_t got = ::read(file.get(), contents.data() + filled, contents.size() - filled);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                const int error = errno;
                contents.clear();
                return systemReason(error);
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        contents.resize(filled);
    } catch (const std::bad_alloc&) {
        contents.clear();
        return systemReason(ENOMEM);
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
        return systemReason(ENOENT);
    const std::string target = resolvedTarget(path);
    // A short name of its own, so that a target name near the length limit still has room.
    std::string temporary = folderOf(target);
    if (temporary.back() != '/')
        temporary += '/';
    temporary += ".orrelwick-XXXXXX";
    Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0)
        return systemReason(errno);

    auto fail = [&](int error) -> FileFailure {
        ::unlink(temporary.c_str());
        return systemReason(error);
    };
    if (::fchmod(file.get(), modeFor(target)) != 0)
        return fail(errno);
    FileFailure writeFailure;
    try {
        produce([&](std::string_view piece) {
            if (!writeFailure)
                writeFailure = writeAll(file.get(), piece);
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
    if (::fsync(file.get()) != 0)
        return fail(errno);
    if (file.closeNow() != 0)
        return fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(errno);

    // Make the rename itself durable; the new file is in place whatever this answers.
    Descriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return std::nullopt;
}

} // namespace orrelwick
