/*
 * Checks reading a file whole within a size bound, replacing a file's contents, and splitting
 * paths, with real files in temporary folders. The read and replace calls give std::nullopt on
 * success and a text on failure, so the tests compare whole messages and then look at the disk.
 * After a write they often compare the full set of names in the folder, which also shows a
 * temporary file left behind. Several cases depend on Linux: permission bits, flock, /proc and
 * /dev.
 */
#include "model/whole_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

using namespace orrelwick;
using orrelwick::testing::ReadBytes;
using orrelwick::testing::TempFolder;
using orrelwick::testing::WriteBytes;

namespace {

constexpr SizeBound TenBytes{10, "a test file"};

// Lists subfolders, links and names with a leading dot as well. A set makes the comparison
// independent of the order in which the folder is read.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A file of `size` bytes that takes no room on the disk.
void WriteHoles(const std::string& path, off_t size)
{
    // ftruncate extends the new, empty file without writing data, so even a size over 256 MB is
    // made at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // An ASSERT macro returns from the function it stands in, so this helper must be void, and a
    // failure here does not end the test that called it.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

} // namespace

TEST(WholeFileRead, OnlyRegularFilesWithinTheBoundAreRead)
{
    TempFolder folder;
    // Not empty at first, so that the read below shows that old contents are replaced and not
    // added to.
    std::string contents = "stale";

    // Ten bytes under a bound of ten: the bound itself is still allowed, and the eleventh byte is
    // the first to be refused.
    WriteBytes(folder.File("ten"), "0123456789");
    EXPECT_EQ(ReadWholeFile(folder.File("ten"), contents, TenBytes), std::nullopt);
    EXPECT_EQ(contents, "0123456789");

    WriteBytes(folder.File("eleven"), "0123456789A");
    EXPECT_EQ(ReadWholeFile(folder.File("eleven"), contents, TenBytes),
              "the file is over 10 bytes, too large to be a test file");
    // A refused read empties the string; the ten digits of the read before must not remain.
    EXPECT_EQ(contents, "");

    // Refused by its size alone: nothing of it is read.
    constexpr SizeBound map{std::size_t{256} << 20, "a map"};
    // One byte over the bound, 268435457 in all. The message gives this bound in MB, while the
    // small one above is given in bytes.
    WriteHoles(folder.File("huge"), (off_t{256} << 20) + 1);
    EXPECT_EQ(ReadWholeFile(folder.File("huge"), contents, map), "the file is over 256 MB, too large to be a map");

    // A file that states no size is read up to the bound and no further.
    EXPECT_EQ(ReadWholeFile("/proc/self/status", contents, map), std::nullopt);
    EXPECT_NE(contents.find("Name:"), std::string::npos);
    // The system reports size 0 for this file, so a check of the size beforehand lets it pass.
    // Only counting the bytes while reading can refuse it.
    EXPECT_EQ(ReadWholeFile("/proc/self/status", contents, TenBytes),
              "the file is over 10 bytes, too large to be a test file");

    // A pipe would block or never end, and so would a device.
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0644), 0);
    // Nobody has the pipe open for writing, so an ordinary blocking open for reading would hang
    // the test here.
    EXPECT_EQ(ReadWholeFile(folder.File("pipe"), contents, map), "it is not a regular file");
    EXPECT_EQ(ReadWholeFile("/dev/zero", contents, map), "it is not a regular file");
    // The kind of file that counts is that of the link's target, whatever the link is called.
    std::filesystem::create_symlink("/dev/zero", folder.File("zero.tbm"));
    EXPECT_EQ(ReadWholeFile(folder.File("zero.tbm"), contents, map), "it is not a regular file");
    // For a folder and a missing file the message is the system's own error text.
    EXPECT_EQ(ReadWholeFile(folder.Path(), contents, map), "Is a directory");
    EXPECT_EQ(ReadWholeFile(folder.File("missing"), contents, map), "No such file or directory");
}

TEST(WholeFileWrite, AFileWithoutWriteBitsIsRefused)
{
    TempFolder folder;
    const std::string path = folder.File("kept.tbm");
    WriteBytes(path, "old");
    // Renaming over a file needs write permission on its folder, not on the file, so the system
    // alone would not stop the replacement. The refusal has to come from the mode bits.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(ReplaceFileAtomically(path, "new"), "the file is read-only");
    const std::string link = folder.File("link.tbm");
    std::filesystem::create_symlink(path, link);
    // Through a link, the bits of the file it leads to decide.
    EXPECT_EQ(ReplaceFileAtomically(link, "new"), "the file is read-only");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"kept.tbm", "link.tbm"}));

    // Any one write bit makes it writable, as for the file's owner the folder decides.
    ASSERT_EQ(::chmod(path.c_str(), 0464), 0);
    // 0464 lets only the group write. The owner still has no write bit, yet the replacement
    // succeeds.
    EXPECT_EQ(ReplaceFileAtomically(path, "new"), std::nullopt);
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(WholeFileWrite, AFolderThatTakesNoNewFileIsNamed)
{
    TempFolder folder;
    const std::string maps = folder.File("maps");
    std::filesystem::create_directory(maps);
    const std::string path = maps + "/kept.tbm";
    WriteBytes(path, "old");
    ASSERT_EQ(::chmod(maps.c_str(), 0555), 0);
    // A process with root's rights may write in spite of mode 0555, so the failure cannot be
    // provoked and the test is skipped, after the mode is restored.
    if (::access(maps.c_str(), W_OK) == 0) {
        ::chmod(maps.c_str(), 0755);
        GTEST_SKIP() << "this process may create files in any folder";
    }
    // The result is kept and checked only after the mode is back to 0755, since the file could not
    // be removed from a folder without write permission.
    const FileFailure failure = ReplaceFileAtomically(path, "new");
    ::chmod(maps.c_str(), 0755);
    EXPECT_EQ(failure, "no new file can be created in the folder " + maps
                           + " (Permission denied): the new file is written there first and then takes the old "
                             "one's place");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Names(maps), std::set<std::string>{"kept.tbm"});
}

TEST(WholeFileWrite, ALinkIsWrittenThroughAlsoToAMissingFile)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("maps"));
    // The order matters: the chain comes last and goes through relative.tbm to world.tbm, which
    // the first round has created by then.
    const std::pair<std::string, std::string> links[] = {
        {"relative.tbm", "maps/world.tbm"},              // resolved from the link's folder
        {"absolute.tbm", folder.File("maps/other.tbm")},
        {"chain.tbm", "relative.tbm"},                   // a link to a link
    };
    for (const auto& [name, target] : links) {
        std::filesystem::create_symlink(target, folder.File(name));
        // Each write stores the link's own name, so the contents tell which link was written
        // through last.
        ASSERT_EQ(ReplaceFileAtomically(folder.File(name), name), std::nullopt) << name;
        // Renaming the new file onto the link's path, and not onto its target, would leave a
        // regular file here.
        EXPECT_TRUE(std::filesystem::is_symlink(folder.File(name))) << name;
        EXPECT_EQ(ReadBytes(folder.File(name)), name);
    }
    // world.tbm first held "relative.tbm" and was then overwritten through the chain.
    EXPECT_EQ(ReadBytes(folder.File("maps/world.tbm")), "chain.tbm");
    EXPECT_EQ(Names(folder.File("maps")), (std::set<std::string>{"world.tbm", "other.tbm"}));

    // Where the link leads nowhere that can be written, nothing is written and the link stays.
    std::filesystem::create_symlink("no-such-folder/x.tbm", folder.File("astray.tbm"));
    EXPECT_EQ(ReplaceFileAtomically(folder.File("astray.tbm"), "x"), "No such file or directory");
    // The two links point at each other, so following them never reaches a file.
    std::filesystem::create_symlink("round.tbm", folder.File("about.tbm"));
    std::filesystem::create_symlink("about.tbm", folder.File("round.tbm"));
    EXPECT_EQ(ReplaceFileAtomically(folder.File("round.tbm"), "x"), "Too many levels of symbolic links");
    for (const char* name : {"astray.tbm", "about.tbm", "round.tbm"})
        EXPECT_TRUE(std::filesystem::is_symlink(folder.File(name))) << name;
}

TEST(WholeFileWrite, LeftoversOfUnfinishedWritesGoWhenTheNextWriteStarts)
{
    TempFolder folder;
    TempFolder elsewhere;
    // What writes that were killed leave behind, and names that only look alike.
    const std::set<std::string> leftovers = {".orrelwick-a1B2c3", ".orrelwick-XXXXXX", ".orrelwick-000000"};
    // Each name misses the form in one way: three or seven characters after the hyphen, no leading
    // dot, a dot among the six, an extension, a capital O.
    const std::set<std::string> others = {".orrelwick-abc", ".orrelwick-abcdefg", "orrelwick-abcdef",
                                          ".orrelwick-abc.ef", ".orrelwick-abcdef.tbm", ".Orrelwick-abcdef"};
    for (const std::string& name : leftovers) {
        WriteBytes(folder.File(name), "half a map");
        WriteBytes(elsewhere.File(name), "half a map");
    }
    for (const std::string& name : others)
        WriteBytes(folder.File(name), "not ours");
    // The name has the right form but belongs to a folder, which must stay.
    std::filesystem::create_directory(folder.File(".orrelwick-Folder"));
    // A write under way holds a lock on its temporary file.
    WriteBytes(folder.File(".orrelwick-Busy01"), "being written");
    // A flock belongs to the open file, not to the process, so this descriptor can play the part
    // of another writer within the same test. Opening for reading is enough for an exclusive lock.
    const int busy = ::open(folder.File(".orrelwick-Busy01").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    ASSERT_EQ(ReplaceFileAtomically(folder.File("world.tbm"), "map"), std::nullopt);
    std::set<std::string> expected = others;
    expected.insert({"world.tbm", ".orrelwick-Folder", ".orrelwick-Busy01"});
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(Names(elsewhere.Path()), leftovers) << "only the folder written to is cleaned";

    ::close(busy);
    // Closing the descriptor released the lock, so the same file now counts as a leftover and this
    // write removes it.
    ASSERT_EQ(ReplaceFileAtomically(folder.File("world.tbm"), "map"), std::nullopt);
    EXPECT_EQ(Names(folder.Path()).count(".orrelwick-Busy01"), 0u) << "once its writer is gone";
}

TEST(WholeFileWrite, TemporaryNamesHaveOneForm)
{
    EXPECT_TRUE(IsTemporaryFileName(".orrelwick-aZ09xQ"));
    // Wrong are, among others, five or seven characters in place of six, a space or a hyphen among
    // them, and a first character that is not a dot.
    for (const char* name : {"", ".orrelwick-", ".orrelwick-aZ09x", ".orrelwick-aZ09xQ7", ".orrelwick-aZ 9xQ",
                             ".orrelwick-aZ-9xQ", "xorrelwick-aZ09xQ", "world.tbm"})
        EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

// The folder part is what a stored folder holds and a file name is put after; the containing
// folder is what is opened, so it is never empty.
TEST(PathFolders, TheFolderPartEndsInTheSeparatorTheContainingFolderCanBeOpened)
{
    // The containing folder drops one separator from the folder part: "maps//" becomes "maps/".
    // "/" stays as it is and an empty part becomes ".", so both can still be opened.
    const struct {
        const char* path;
        const char* folderPart;
        const char* containing;
    } cases[] = {
        {"/home/me/turns/t1.htm", "/home/me/turns/", "/home/me/turns"},
        {"t1.htm", "", "."},
        {"", "", "."},
        {"/world.tbm", "/", "/"},
        {"maps//world.tbm", "maps//", "maps/"},
        {"maps/", "maps/", "maps"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path), c.folderPart) << c.path;
        EXPECT_EQ(ContainingFolder(c.path), c.containing) << c.path;
    }
}
