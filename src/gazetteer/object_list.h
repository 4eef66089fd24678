#pragma once
// The rows of the object database: the items of every shop of every settlement, all of them or
// only the cheapest or the dearest offers of each object number, with the filters of its window.
// Plain C++; the window only shows the rows.

#include "lists/list_sorting.h"
#include "gazetteer/settlements.h"
#include "model/app_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrelwick {

// The modes, numbered as the window's option buttons.
enum ObjectListMode { ListAllObjects = 0, ListCheapest = 1, ListDearest = 2 };

// Object numbers index tables 0..9999.
constexpr int MaxObjectNumber = 9999;

struct ObjectFilters {
    ObjectListMode mode = ListCheapest;
    bool zeroCost = true;   // leave out objects priced 0 or below
    bool oneOfEach = true;  // list each object number once
    bool villages = false;  // leave out settlements 61..160
    bool towns = false;     // leave out settlements 21..60
    bool cities = false;    // leave out settlements 1..20
};

struct ObjectList {
    std::vector<ListRow> rows;  // Settlement, Shop, Object, #, Price
    // About object numbers out of range: the first item above 9999 and the first below 0 that
    // the fill met, in the order it met them, then how many more of each it skipped.
    std::vector<std::string> messages;
};

// A price beyond the signed 32-bit range is recorded as the nearest 32-bit value. Throws only
// when memory runs out.
ObjectList ObjectRows(const MapData& map, const ObjectFilters& filters);

// The message about an item whose object number is outside 0..9999.
std::string ObjectRangeMessage(int settlement, int shop, bool below);
// "N further objects above 9999 were skipped." (or "below 0").
std::string FurtherObjectsSkippedMessage(long further, bool below);

// What the window says when a fill fails.
extern const char* const ObjectListErrorMessage;

// Where Go to centres for a row whose "Settlement" cell is `label`: the settlement whose number
// follows the label's last "(".
std::optional<Sector> ObjectRowTarget(const MapData& map, std::string_view label);

} // namespace orrelwick
