#pragma once
// What the settlement editor and its shop and item dialogs compute, without a window: the rows
// of the two lists, the packing of a shop's item slots, the shop list as clipboard text, the
// numbers the editor proposes, the renumbering of a settlement and the shop dialog's number.
//
// A settlement's shops and items are stored under its number; number 0 holds those of every
// settlement sector without a number (never saved). A map file may hold any byte in SettAt: a
// number above 160 is no settlement, and the editor treats such a sector as one without a number.

#include "lists/list_sorting.h"
#include "model/app_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace orrelwick {

// The shop the editor shows first and after a shop is deleted when shop 0 has no name.
constexpr int DefaultListedShop = 20;

// The number the editor works on for sector (x, y): its SettAt when that is 1..160, else 0.
int EditedSettlementNumber(const MapData& map, int x, int y);

// The rows of the shop list of settlement `n`: every shop 0..110 whose trimmed name is not empty,
// in ascending order, as its number and its trimmed name.
std::vector<ListRow> ShopRows(const MapData& map, int n);

// The shop number of a shop row, read from its text.
int ShopOfRow(std::string_view rowText);

// The shop listed when the editor opens or a shop was deleted: 0 when shop 0 has a name, else 20.
int ListedShop(const MapData& map, int n);

// Moves the items of shop `shop` of settlement `n` up into slots 1..c in their order, dropping
// every slot whose trimmed name is empty together with its number and cost, and empties slots
// c + 1..20. Returns c.
int PackItems(MapData& map, int n, int shop);

// The rows of the item list for slots 1..count: trimmed name, " (", trimmed number, ")", and the
// cost as stored.
std::vector<ListRow> ItemRows(const MapData& map, int n, int shop, int count);

// Empties item `slot` of shop `shop` of settlement `n`.
void ClearItem(MapData& map, int n, int shop, int slot);

// Empties the name of shop `shop` of settlement `n` and all its items.
void ClearShop(MapData& map, int n, int shop);

// The question before a shop is deleted.
std::string DeleteShopQuestion(int shop, std::string_view storedName);

// The shop Add shop proposes: the lowest of 20..99 whose name is exactly empty (a name of blanks
// counts as taken), or 20 when none is.
int FreeShopNumber(const MapData& map, int n);

// Settlement `n`'s shops with a name and their items as the text put on the clipboard, in
// columns of blanks, lines ending in CR LF.
std::string ShopListText(const MapData& map, int n);

extern const char* const OutOfRangeMessage;    // "Number out of range!"
extern const char* const ShopListCopiedMessage;
extern const char* const TooManyItemsMessage;
extern const char* const TooManyItemsTitle;
extern const char* const DeleteObjectQuestion;

// The renumbering is checked when the user leaves the number box and once more when the editor
// closes; the two say "already exists" a little differently.
enum class NumberCheckTime { LeavingBox, Closing };

struct NumberCheck {
    std::string message;    // to show with an OK button; empty for none
    bool resetBox = false;  // the number box shows OrigSettNum again
};

// Checks the number typed for the settlement on sector (x, y), whose number is OrigSettNum, and
// moves it to the typed number when that is free: its in-use flag, sector and City State, and its
// shops and items, which replace whatever was stored under the new number (a settlement without
// any replaces nothing). A number is compared after rounding, so 4.4 leaves settlement 4 alone.
// Number 0 (no number) is never marked in use and takes no shops or items along, since it is
// never saved.
NumberCheck CheckSettlementNumber(AppState& state, int x, int y, std::string_view typed, NumberCheckTime time);

// The shop dialog's number, read from its text: out of range below 0 or above 110 (before
// rounding), otherwise rounded; a number other than the shop being edited whose name is not
// blank asks before its name is replaced.
struct ShopNumberChoice {
    enum Kind { OutOfRange, AskReplace, Take } kind = Take;
    int number = 0;
};
ShopNumberChoice ChooseShopNumber(const MapData& map, int n, int editedShop, std::string_view typed);

// "Shop k already exists. Replace its name?"
std::string ReplaceShopQuestion(int shop);

} // namespace orrelwick
