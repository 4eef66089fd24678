/*
 * Gives file-based tests a private scratch directory and helpers that move bytes in and out
 * unchanged. The directory lives as long as its TempFolder object, so paths from Path() or File()
 * go stale once that object is destroyed. WriteBytes and ReadBytes work on any path and don't
 * depend on the class.
 */
#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orrelwick::testing {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "orrelwick-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string.
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
    }
    ~TempFolder()
    {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder when it died, while the original was still using it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    // How many files and folders it holds.
    std::size_t EntryCount() const
    {
        // Counts direct children only; a subfolder is one entry whatever it holds.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                      std::filesystem::directory_iterator()));
    }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace orrelwick::testing
