#include "model/options_file.h"

#include "model/text_rules.h"
#include "model/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelwick {

namespace {

const char* const LineEnd = "\r\n";

const char* TrueFalse(std::uint8_t value) { return value != 0 ? "True" : "False"; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Keys whose value is a path: they take the rest of their line, so a comma in a folder name
// does not cut the path.
bool IsPathItem(std::string_view rest)
{
    return BeginsWith(rest, "WMOL") || BeginsWith(rest, "LastImp") || BeginsWith(rest, "LastFile");
}

// Splits the options text into its items: an item ends at a comma or at the end of a line,
// blanks before it are skipped, and an item that begins with a double quote runs to the next
// double quote (commas and line ends included) and loses both quotes.
template <typename Handle>
void ForEachItem(std::string_view text, Handle handle)
{
    std::size_t i = 0;
    const std::size_t end = text.size();
    auto skipLineEnd = [&] {
        if (i < end && text[i] == '\r') {
            ++i;
            if (i < end && text[i] == '\n')
                ++i;
        } else if (i < end && text[i] == '\n') {
            ++i;
        }
    };
    while (i < end) {
        while (i < end && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        if (i < end && text[i] == '"') {
            ++i;
            const std::size_t inner = i;
            while (i < end && text[i] != '"')
                ++i;
            handle(text.substr(inner, i - inner));
            if (i < end && text[i] == '"')
                ++i;
            // What stands between the closing quote and the next comma belongs to no item.
            while (i < end && text[i] != ',' && !IsLineEnd(text[i]))
                ++i;
        } else if (IsPathItem(text.substr(start))) {
            while (i < end && !IsLineEnd(text[i]))
                ++i;
            handle(text.substr(start, i - start));
        } else {
            while (i < end && text[i] != ',' && !IsLineEnd(text[i]))
                ++i;
            handle(text.substr(start, i - start));
        }
        if (i < end && text[i] == ',')
            ++i;
        else
            skipLineEnd();
    }
}

// The value of an item that begins with `key`: it starts after the key, a blank, "=" and a blank.
std::string_view ValueAfter(std::string_view item, std::string_view key)
{
    const std::size_t start = key.size() + 3;
    return start < item.size() ? item.substr(start) : std::string_view{};
}

void ClearOnFalse(std::string_view item, std::string_view key, std::uint8_t& option)
{
    if (BeginsWith(item, key) && ValueAfter(item, key) == "False")
        option = 0;
}

void SetOnTrue(std::string_view item, std::string_view key, std::uint8_t& option)
{
    if (BeginsWith(item, key) && ValueAfter(item, key) == "True")
        option = 1;
}

// A view origin outside a signed 16-bit number keeps the value it had.
void TakeNumber(std::string_view item, std::string_view key, std::int16_t& option)
{
    if (!BeginsWith(item, key))
        return;
    if (std::optional<std::int16_t> value = ToInt16(LeadingNumber(Trim(ValueAfter(item, key)))))
        option = *value;
}

void TakePath(std::string_view item, std::string_view key, std::string& option)
{
    if (BeginsWith(item, key))
        option = Trim(ValueAfter(item, key));
}

void ApplyItem(Options& options, std::string_view item)
{
    if (item.empty() || BeginsWith(item, "--") || item[0] == '#' || item[0] == '[')
        return;
    // Every key is tested, in this order, and every match applies.
    ClearOnFalse(item, "Hides", options.ImportHides);
    ClearOnFalse(item, "Shops", options.ImportShops);
    ClearOnFalse(item, "Map", options.ImportMap);
    ClearOnFalse(item, "Dungeons", options.ImportDungeons);
    if (BeginsWith(item, "Set")) {
        const std::string_view set = ValueAfter(item, "Set");
        if (set != "vrx_set1")
            options.GraphicsSet = std::string(set);
    }
    ClearOnFalse(item, "Extra", options.ExtraGraphics);
    SetOnTrue(item, "LoadLock", options.LockOnLoad);
    SetOnTrue(item, "LMOL", options.LoadLastMap);
    TakeNumber(item, "XLEFT", options.SavedViewLeft);
    TakeNumber(item, "YTOP", options.SavedViewTop);
    TakePath(item, "WMOL", options.LastMapFile);
    TakePath(item, "LastImp", options.LastImportPath);
    TakePath(item, "LastFile", options.LastMapFolder);
}

} // namespace

std::string OptionsFilePath(const AppState& state) { return state.AppPath + PathSeparator + "orrelwick.ini"; }

void ApplyOptionsText(AppState& state, std::string_view text)
{
    ForEachItem(text, [&](std::string_view item) { ApplyItem(state.options, item); });
}

void ReadOptions(AppState& state)
{
    Options& options = state.options;
    state.MapLocked = 0;
    options.GraphicsSet = "vrx_set1";
    options.ImportMap = 1;
    options.ImportShops = 1;
    options.ImportHides = 1;
    options.ImportDungeons = 1;
    options.LockOnLoad = 0;
    options.ExtraGraphics = 1;

    const std::string path = OptionsFilePath(state);
    if (!FileExists(path))
        return;
    std::string text;
    if (ReadWholeFile(path, text, OptionsFileBound))
        return;  // unreadable after all: the defaults stand
    ApplyOptionsText(state, text);
}

std::string OptionsFileText(const AppState& state)
{
    const Options& o = state.options;
    std::string text;
    auto line = [&](std::string_view a, std::string_view b = {}) {
        text.append(a);
        text.append(b);
        text.append(LineEnd);
    };
    line("# This file contains the options for Orrelwick.");
    line("# Do NOT edit this file manually unless you really know what you are doing!");
    line("");
    line("[Import HTML]");
    line("# Importing of HTML Turns");
    line("Hides = ", TrueFalse(o.ImportHides));
    line("Shops = ", TrueFalse(o.ImportShops));
    line("Map = ", TrueFalse(o.ImportMap));
    line("Dungeons = ", TrueFalse(o.ImportDungeons));
    line("");
    line("[Graphics Set]");
    line("# Default graphics set");
    line("Set = ", o.GraphicsSet);
    line("Extra = ", TrueFalse(o.ExtraGraphics));
    line("");
    line("[Misc]");
    line("# Misc options");
    line("LoadLock = ", TrueFalse(o.LockOnLoad));
    line("LMOL = ", TrueFalse(o.LoadLastMap));
    line("WMOL = ", o.LastMapFile);
    line("XLEFT = ", std::to_string(state.ViewLeft));
    line("YTOP = ", std::to_string(state.ViewTop));
    line("LastImp = ", o.LastImportPath);
    line("LastFile = ", o.LastMapFolder);
    line("");
    return text;
}

FileFailure WriteOptions(const AppState& state)
{
    const std::string text = OptionsFileText(state);
    if (text.size() > OptionsFileBound.bytes)
        return TooLargeReason(OptionsFileBound);
    return ReplaceFileAtomically(OptionsFilePath(state), text);
}

bool FileExists(const std::string& path)
{
    // Looked at before it is opened, so that a pipe or a device is never opened (it could block).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace orrelwick
