/*
 * Builds VorneOR map files in memory and puts them on disk for tests. Numeric values pass through
 * the terrain run and record file builders into a byte string, while names are laid out as quoted
 * text lines. Both strings then go to the same writer, normally into a folder made by the temp
 * folder function. The order of the parts is the format, so moving one part shifts what a reader
 * takes for the next.
 */
#include "support/vorneor_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace orrelwick::testing {

// Going through the signed 16-bit type first keeps negative values in two's complement. For
// example, 32524 is 0x7F0C and is written as 0C 7F.
std::string VorneorRecordBytes(const std::vector<int>& values)
{
    std::string bytes;
    for (int value : values) {
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        bytes += static_cast<char>(bits & 0xFF);
        bytes += static_cast<char>(bits >> 8);
    }
    return bytes;
}

// Each record packs a run length and a terrain index as run * 25 + index, so the index must stay
// within 0 to 24. 40000 sectors of index 0 become 30 records of 32500 and one of 25000. Zero
// sectors give no records.
std::vector<int> VorneorTerrainRun(int sectors, int terrainIndex)
{
    constexpr int longestRun = 1300;  // 1300 * 25 + 24 still fits a record
    std::vector<int> records;
    while (sectors > 0) {
        const int run = std::min(sectors, longestRun);
        records.push_back(run * 25 + terrainIndex);
        sectors -= run;
    }
    return records;
}

std::string VorneorRecordFile(const std::vector<int>& recordPart, const std::vector<int>& terrain)
{
    std::vector<int> values = terrain;
    values.push_back(0);
    values.push_back(0);
    values.insert(values.end(), recordPart.begin(), recordPart.end());
    return VorneorRecordBytes(values);
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void AddLines(std::string& text, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        text += Quoted(name) + "\r\n";
}

} // namespace

std::string VorneorNameFile(const VorneorNames& names)
{
    std::string text;
    for (const VorneorNote& note : names.notes)
        text += note.x + "," + note.y + "," + Quoted(note.text) + "\r\n";
    text += "255,255,\"\",0,0,0,0\r\n";
    // The layout depends on the special items flag: without them there is an extra line here and
    // three zeros after the settlements instead of two.
    if (!names.specialItems)
        text += "\"skipped\"\r\n";
    AddLines(text, names.settlements);
    text += names.specialItems ? "0,0\r\n" : "0,0,0\r\n";
    AddLines(text, names.shops);
    text += "0\r\n";
    // The item table has no codes in it, so all 900 lines must be written for a name to land at
    // its own code.
    for (int code = 101; code <= 1000; ++code) {
        const auto given = names.items.find(code);
        text += Quoted(given != names.items.end() ? given->second : "Item " + std::to_string(code)) + "\r\n";
    }
    if (names.specialItems) {
        text += "0,0\r\n";
        AddLines(text, names.specials);
    }
    return text;
}

std::string VorneorTempFolder()
{
    static int made = 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("orrelwick_vorneor_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    // A folder left by an earlier process with the same id would otherwise bring its files into
    // the test.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string WriteVorneorFile(const std::string& folder, const std::string& fileName, const std::string& bytes)
{
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned. Binary mode keeps CR LF and record bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace orrelwick::testing
