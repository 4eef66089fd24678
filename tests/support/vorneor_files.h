#pragma once
// Writes small VorneOR map files for the tests: the record file (.mp1) from lists of record
// values and the name file (.mp2) from its lists of names, laid out as the reader expects.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orrelwick::testing {

// Record values as the record file stores them: signed 16-bit, little-endian.
std::string VorneorRecordBytes(const std::vector<int>& values);

// Terrain records that give `sectors` sectors in a row the terrain index (0 Unknown, 1 Water, ...).
std::vector<int> VorneorTerrainRun(int sectors, int terrainIndex);

// A whole record file: the terrain records (by default the whole map Unknown), the two records
// the reader skips, then the record part.
std::string VorneorRecordFile(const std::vector<int>& recordPart,
                              const std::vector<int>& terrain = VorneorTerrainRun(40000, 0));

struct VorneorNote {
    std::string x, y, text;
};

struct VorneorNames {
    std::vector<VorneorNote> notes;       // the end-of-notes entry follows them
    bool specialItems = false;            // whether the record file holds special items
    std::vector<std::string> settlements;
    std::vector<std::string> shops;
    std::map<int, std::string> items;     // item table by code; codes not given are "Item <code>"
    std::vector<std::string> specials;
};

// The name file text; every text field is quoted, lines end in CR LF.
std::string VorneorNameFile(const VorneorNames& names);

// A fresh empty folder in the system temp folder.
std::string VorneorTempFolder();

// Writes <folder>/<fileName> and returns its path.
std::string WriteVorneorFile(const std::string& folder, const std::string& fileName, const std::string& bytes);

} // namespace orrelwick::testing
