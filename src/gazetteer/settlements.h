#pragma once
// Settlement numbers and sectors as the gazetteer windows read them from the map. A map file may
// hold any byte in SettAt, SettX and SettY; a number outside 1..160 is no settlement, and a
// recorded sector off the map (0, or above 200) is no sector, so it has no name and is no place
// to go to.

#include "model/app_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace orrelwick {

struct Sector {
    int x = 0;
    int y = 0;
};

// The sector settlement `n` records (SettX, SettY), when n is 1..160 and the sector is on the map.
std::optional<Sector> RecordedSector(const MapData& map, int n);

// The SettlementName stored on that sector, as stored; empty when there is no such sector.
const std::string& RecordedName(const MapData& map, int n);

// A settlement as lists and combo boxes show it: the name, " (", the number, ")".
std::string SettlementLabel(std::string_view name, int n);

// The text after the last "(" of a label, where a number is read from it ("Kel (3) (12)" gives
// "12)"); nothing when the label has no "(".
std::optional<std::string_view> AfterLastOpenParen(std::string_view label);

// A settlement number read from a text: only a whole number from 1 to 160.
std::optional<int> WholeSettlementNumber(double number);

// Where Go to centres for a settlement number read from a text: the recorded sector of a
// settlement in use, for a whole number from 1 to 160 only; nothing otherwise.
std::optional<Sector> GoToTarget(const MapData& map, double number);

} // namespace orrelwick
