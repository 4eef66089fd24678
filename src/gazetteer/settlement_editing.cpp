/*
 * Turns the map's settlement tables into list rows, dialog questions and clipboard text, and makes
 * the edits behind them: packing item slots, clearing shops and moving a settlement to another
 * number. All changing state is in the MapData or AppState handed in; nothing is kept between
 * calls. PackItems closes the gaps in a shop and returns the count that ItemRows needs.
 * CheckSettlementNumber either refuses without writing or moves the whole settlement, while
 * ChooseShopNumber only classifies the typed number and writes nothing.
 */
#include "gazetteer/settlement_editing.h"

#include "gazetteer/settlements.h"
#include "model/text_rules.h"

#include <array>
#include <cstdio>
#include <utility>

namespace orrelwick {

const char* const OutOfRangeMessage = "Number out of range!";
const char* const ShopListCopiedMessage =
    "The shoplist has been copied to the clipboard.\r\nYou can now 'Paste' it to a text document or elsewhere.";
const char* const TooManyItemsMessage = "Unable to add more than 20 items to a shop, please edit current items.";
const char* const TooManyItemsTitle = "Item Add Error";
const char* const DeleteObjectQuestion = "Really delete this object?";

namespace {

constexpr int LastProposedShop = 99;
constexpr int ShopNameColumn = 27;     // the first item follows the shop's name up to here
constexpr int ContinuationIndent = 30;
constexpr int ItemNameColumn = 23;     // the price follows the item's name up to here

void AppendBlanks(std::string& text, int count)
{
    // Text that already reaches its column gives zero or less and gets no blanks; cast without
    // this test, -1 would become a huge size and append would throw.
    if (count > 0)
        text.append(static_cast<std::size_t>(count), ' ');
}

// A typed number as the user wrote it, without a leading blank: "5.5", "6".
std::string TypedNumberText(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Puts the shops and items of settlement `from` under `to`, replacing what `to` held, and
// leaves `from` without any.
void MoveShops(MapData& map, int from, int to)
{
    // std::exchange leaves each source string definitely empty, which a plain move would not
    // promise. Empty strings are carried over too, so nothing of `to` survives.
    for (int k = 0; k <= MaxShop; ++k) {
        map.ShopName(to, k) = std::exchange(map.ShopName(from, k), std::string());
        for (int m = 1; m <= MaxItemSlot; ++m) {
            map.ItemName(to, k, m) = std::exchange(map.ItemName(from, k, m), std::string());
            map.ItemNumber(to, k, m) = std::exchange(map.ItemNumber(from, k, m), std::string());
            map.ItemCost(to, k, m) = std::exchange(map.ItemCost(from, k, m), std::string());
        }
    }
}

// Tests the raw strings, so a name of blanks or a lone cost in an unnamed shop counts as content
// and is moved along, though ShopRows would not list it.
bool HoldsShops(const MapData& map, int n)
{
    for (int k = 0; k <= MaxShop; ++k) {
        if (!map.ShopName(n, k).empty())
            return true;
        for (int m = 1; m <= MaxItemSlot; ++m)
            if (!map.ItemName(n, k, m).empty() || !map.ItemNumber(n, k, m).empty() || !map.ItemCost(n, k, m).empty())
                return true;
    }
    return false;
}

} // namespace

int EditedSettlementNumber(const MapData& map, int x, int y)
{
    const int n = map.SettAt(x, y);
    return IsSettlementNumber(n) ? n : 0;
}

std::vector<ListRow> ShopRows(const MapData& map, int n)
{
    std::vector<ListRow> rows;
    for (int k = 0; k <= MaxShop; ++k) {
        std::string name = Trim(map.ShopName(n, k));
        if (!name.empty())
            rows.push_back(ListRow{std::to_string(k), std::move(name)});
    }
    return rows;
}

int ShopOfRow(std::string_view rowText) { return static_cast<int>(LeadingNumber(FirstView(rowText, 3))); }

int ListedShop(const MapData& map, int n) { return TrimView(map.ShopName(n, 0)).empty() ? DefaultListedShop : 0; }

// Example: with names in slots 2 and 5 only, these items end up in slots 1 and 2, slots 3..20 are
// emptied and 2 is returned.
int PackItems(MapData& map, int n, int shop)
{
    struct Item {
        std::string name, number, cost;
    };
    std::array<Item, MaxItemSlot> kept;
    int count = 0;
    for (int m = 1; m <= MaxItemSlot; ++m) {
        if (TrimView(map.ItemName(n, shop, m)).empty())
            continue;
        Item& item = kept[static_cast<std::size_t>(count++)];
        item.name = std::move(map.ItemName(n, shop, m));
        item.number = std::move(map.ItemNumber(n, shop, m));
        item.cost = std::move(map.ItemCost(n, shop, m));
    }
    // Moved-from strings have unspecified contents, so this pass writes or clears each of the 20
    // slots instead of relying on what the first pass left.
    for (int m = 1; m <= MaxItemSlot; ++m) {
        if (m <= count) {
            Item& item = kept[static_cast<std::size_t>(m - 1)];
            map.ItemName(n, shop, m) = std::move(item.name);
            map.ItemNumber(n, shop, m) = std::move(item.number);
            map.ItemCost(n, shop, m) = std::move(item.cost);
        } else {
            ClearItem(map, n, shop, m);
        }
    }
    return count;
}

std::vector<ListRow> ItemRows(const MapData& map, int n, int shop, int count)
{
    std::vector<ListRow> rows;
    for (int m = 1; m <= count; ++m)
        rows.push_back(ListRow{Trim(map.ItemName(n, shop, m)) + " (" + Trim(map.ItemNumber(n, shop, m)) + ")",
                               map.ItemCost(n, shop, m)});
    return rows;
}

void ClearItem(MapData& map, int n, int shop, int slot)
{
    map.ItemName(n, shop, slot).clear();
    map.ItemNumber(n, shop, slot).clear();
    map.ItemCost(n, shop, slot).clear();
}

void ClearShop(MapData& map, int n, int shop)
{
    map.ShopName(n, shop).clear();
    for (int m = 1; m <= MaxItemSlot; ++m)
        ClearItem(map, n, shop, m);
}

std::string DeleteShopQuestion(int shop, std::string_view storedName)
{
    std::string text = "Really delete shop ";
    text += WithLeadingBlank(shop);
    text += ": ";
    text += Latin1ToUtf8(storedName);
    text += " and all objects?";
    return text;
}

// Shops 0..19 and 100..110 are not proposed, though ChooseShopNumber accepts them when typed.
int FreeShopNumber(const MapData& map, int n)
{
    for (int k = DefaultListedShop; k <= LastProposedShop; ++k)
        if (map.ShopName(n, k).empty())
            return k;
    return DefaultListedShop;
}

std::string ShopListText(const MapData& map, int n)
{
    std::string text;
    for (int k = 0; k <= MaxShop; ++k) {
        const std::string_view shopName = TrimView(map.ShopName(n, k));
        if (shopName.empty())
            continue;
        text += std::to_string(k);
        text += ' ';
        text += shopName;
        bool anyItem = false;
        for (int m = 1; m <= MaxItemSlot; ++m) {
            const std::string_view itemName = TrimView(map.ItemName(n, k, m));
            if (itemName.empty())
                continue;
            anyItem = true;
            // A shop name of 6 characters is followed by 21 blanks. With a two-digit number and
            // its blank in front, 3 + 27 gives 30, where continuation lines start as well. The
            // first case goes by slot number, so it relies on the first item being in slot 1, as
            // PackItems leaves it.
            AppendBlanks(text, m == 1 ? ShopNameColumn - static_cast<int>(shopName.size()) : ContinuationIndent);
            text += itemName;
            text += " (";
            text += TrimView(map.ItemNumber(n, k, m));
            text += ')';
            AppendBlanks(text, ItemNameColumn - static_cast<int>(itemName.size()));
            text += TrimView(map.ItemCost(n, k, m));
            text += "\r\n";
        }
        if (!anyItem)
            text += "\r\n";
    }
    return text;
}

NumberCheck CheckSettlementNumber(AppState& state, int x, int y, std::string_view typed, NumberCheckTime time)
{
    MapData& map = *state.map;
    NumberCheck check;
    const double value = LeadingNumber(typed);
    // Written as a negated range so that NaN fails too. It comes before rounding: 160.4 is
    // refused, not taken as 160.
    if (!(value >= 0 && value <= MaxSettlement)) {
        check.message = OutOfRangeMessage;
        check.resetBox = true;
        return check;
    }
    const int old = IsSettlementNumber(state.OrigSettNum) ? state.OrigSettNum : 0;
    const int wanted = static_cast<int>(RoundHalfEven(value));
    // Must precede the in-use test, or a settlement would collide with its own number. It also
    // lets the check at closing pass without changes once the same text has been accepted, since
    // OrigSettNum then holds that number.
    if (wanted == old)
        return check;
    if (map.SettUsed(wanted) == 1) {
        check.message = "Settlement " + TypedNumberText(value)
            + (time == NumberCheckTime::Closing ? " already exists !" : " already exists!");
        check.resetBox = true;
        return check;
    }

    if (wanted != 0)
        map.SettUsed(wanted) = 1;
    map.SettX(wanted) = static_cast<std::uint8_t>(x);
    map.SettY(wanted) = static_cast<std::uint8_t>(y);
    map.CityState(wanted) = map.CityState(old);
    // A settlement without shops takes over what its new number holds rather than wiping it:
    // after a number was taken away (its shops stay under it) and given back, they are found again.
    if (wanted != 0 && HoldsShops(map, old))
        MoveShops(map, old, wanted);
    map.SettAt(x, y) = static_cast<std::uint8_t>(wanted);
    // The old entries are cleared last because City State and shops are read from them above. The
    // two numbers differ here, so this cannot wipe what was just written. When the new number is
    // 0, the shops stay under the old one.
    map.SettUsed(old) = 0;
    map.SettX(old) = 0;
    map.SettY(old) = 0;
    map.CityState(old).clear();
    state.OrigSettNum = static_cast<std::int16_t>(wanted);
    MarkMapModified(state);
    return check;
}

ShopNumberChoice ChooseShopNumber(const MapData& map, int n, int editedShop, std::string_view typed)
{
    const double value = LeadingNumber(typed);
    // Also tested before rounding: 110.4 is out of range, while 20.5 becomes 20. A refused number
    // hands back the shop being edited.
    if (!(value >= 0 && value <= MaxShop))
        return {ShopNumberChoice::OutOfRange, editedShop};
    const int k = static_cast<int>(RoundHalfEven(value));
    if (k != editedShop && !TrimView(map.ShopName(n, k)).empty())
        return {ShopNumberChoice::AskReplace, k};
    return {ShopNumberChoice::Take, k};
}

std::string ReplaceShopQuestion(int shop)
{
    return "Shop " + std::to_string(shop) + " already exists. Replace its name?";
}

} // namespace orrelwick
