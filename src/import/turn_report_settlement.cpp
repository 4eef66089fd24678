// The settlement the party stands in: its heading, the overwrite question for a settlement
// already known under the same number, the hide-price note, and the shop list with its items.
#include "import/turn_report_parser.h"
#include "model/text_rules.h"

#include <algorithm>

namespace orrelwick::turn_report {

namespace {

// Places the heading's settlement on the party's sector. A number the map already holds on
// another sector or under another name is moved or renamed only when the user agrees.
void RecordSettlement(TurnParser& p)
{
    TurnParseState& st = p.st;
    MapData& map = p.map;
    const int n = st.SettNum;
    // A number or a sector the map has no place for records nothing (and asks nothing).
    if (!IsSettlementNumber(n) || !IsMapSector(st.PartyX, st.PartyY))
        return;
    const int ox = map.SettX(n);
    const int oy = map.SettY(n);
    const bool oldInMap = IsMapSector(ox, oy);
    bool overwrite = true;
    if (oldInMap && !map.SettlementName(ox, oy).empty()) {
        const std::string& oldName = map.SettlementName(ox, oy);
        // The heading's name ends in a blank; a name typed in the editor may not.
        if (ox != st.PartyX || oy != st.PartyY || Trim(st.SettName) != Trim(oldName)) {
            const std::string number = std::to_string(n);
            overwrite = p.host.ConfirmOverwrite(
                "Settlement " + Latin1ToUtf8(oldName) + " (" + number + ") already exists in sector "
                + std::to_string(ox) + "," + std::to_string(oy) + ".\r\nOverwrite with imported settlement "
                + Latin1ToUtf8(st.SettName) + " (" + number + ") in sector " + std::to_string(st.PartyX) + ","
                + std::to_string(st.PartyY) + "?");
        }
    }
    if (!overwrite)
        return;
    if (oldInMap) {
        p.SettlementNameToWrite(ox, oy).clear();
        map.SettAt(ox, oy) = 0;
    }
    p.SettlementNameToWrite(st.PartyX, st.PartyY) = st.SettName;
    map.SettAt(st.PartyX, st.PartyY) = static_cast<std::uint8_t>(n);
    map.SettUsed(n) = 1;
    map.SettX(n) = static_cast<std::uint8_t>(st.PartyX);
    map.SettY(n) = static_cast<std::uint8_t>(st.PartyY);
}

bool IsShopHeader(std::string_view field)
{
    if (field.empty())
        return false;
    const char first = field[0];
    if (first == '5')
        return field.size() < 2 || field[1] != ' ';
    return first >= '0' && first <= '9';
}

struct Item {
    std::string_view name;
    std::string_view number;
    double price = 0;
};

// The price at column 26 of an item line, 0 for a line too short to hold one.
double PriceAtColumn26(std::string_view field)
{
    return field.size() < 27 ? 0 : LeadingNumber(CutView(field, 26));
}

std::string_view RightTrimmed(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// An item field in one of its three forms; a header field brings its shop's first item from
// column 29 on. The parts are views into the field.
Item ReadItem(std::string_view field, bool headerField)
{
    if (headerField)
        field = CutView(field, 29);
    Item item;
    if (BeginsWith(field, "(")) {
        // "(nnn) name ... price"
        const std::string_view rest = CutView(field, 7);
        item.number = CutView(FirstView(field, 5), 2, 3);
        item.name = RightTrimmed(FirstView(rest, 20));
        item.price = LeadingNumber(CutView(rest, 21));
        return item;
    }
    const long open = Position(field, '(');
    const long close = Position(field, ')');
    if (open > 0 && close > 0) {
        // "name (nnn) ... price"
        item.name = FirstView(field, open - 1);
        if (headerField)
            item.name = item.name.substr(std::min(item.name.size(), item.name.find_first_not_of(' ')));
        item.number = CutView(field, open + 1, close - open - 1);
        item.price = PriceAtColumn26(field);
    } else {
        // A task offer: "...: the task for reward"
        const long colon = Position(field, ':');
        const long forAt = Position(field, " for ");
        item.name = CutView(field, colon + 1, forAt - colon - 1);
        item.number = "0";
        const double reward = LeadingNumber(CutView(field, forAt + 5));
        item.price = reward > 0 ? reward : PriceAtColumn26(field);
    }
    return item;
}

bool IsOfficials(const std::string& title)
{
    return Contains(title, "City Officials") || Contains(title, "Town Council") || Contains(title, "Village Elders");
}

// Empties a slot's text. An empty text is left alone: clearing it would still write into a
// table line that nothing else needs, and the shop list clears 60 slots for every shop.
void EmptySlot(std::string& text)
{
    if (!text.empty())
        text.clear();
}

void ReadShopList(TurnParser& p)
{
    TurnParseState& st = p.st;
    MapData& map = p.map;
    p.part = "the shop list";
    const std::string_view listEnd = st.HeadingLayout ? PartyStatisticsHeading : TableRow;
    // Shops of a number the map has no place for are read but not stored.
    const bool storeable = IsSettlementNumber(st.SettNum);
    // Whether the current shop is taken, and stored, follows from its number and title alone,
    // so it is worked out when a header sets them rather than for every field.
    bool store = false;
    auto takeShop = [&] {
        st.ShopValid = st.ShopNum != 0 || IsOfficials(st.ShopTitle);
        store = st.ShopValid && storeable && st.ShopNum >= 0 && st.ShopNum <= MaxShop;
        if (store)
            st.ShopsWritten.emplace_back(st.SettNum, st.ShopNum);
    };
    takeShop();
    for (;;) {
        const std::string_view field = p.reader.ReadField();
        st.ReportItem = field;
        if (BeginsWith(field, listEnd)) {
            st.ShopsDone = true;
            return;
        }
        if (!TrimView(field).empty()) {
            st.HeaderField = IsShopHeader(field);
            if (st.HeaderField) {
                const std::string_view digits = FirstView(field, 3);
                st.ShopNum = p.ToInt(LeadingNumber(FirstView(digits, Position(digits, " "))), "the shop number");
                st.ShopTitle = Trim(ChangeCase(RTrim(CutView(field, 4, 24)), true));
                st.ItemSlot = 0;
                takeShop();
            }
            if (store && st.ItemSlot == 0) {
                for (int slot = 1; slot <= MaxItemSlot; ++slot) {
                    EmptySlot(map.ItemName(st.SettNum, st.ShopNum, slot));
                    EmptySlot(map.ItemNumber(st.SettNum, st.ShopNum, slot));
                    EmptySlot(map.ItemCost(st.SettNum, st.ShopNum, slot));
                }
            }
            if (st.ShopValid && (field.size() > 26 || Contains(field, "Vorne"))) {
                ++st.ItemSlot;
                const Item item = ReadItem(field, st.HeaderField);
                // A shop has 20 slots; the items past them are dropped.
                if (store && st.ItemSlot <= MaxItemSlot) {
                    map.ItemName(st.SettNum, st.ShopNum, st.ItemSlot).assign(item.name);
                    map.ItemNumber(st.SettNum, st.ShopNum, st.ItemSlot).assign(item.number);
                    map.ItemCost(st.SettNum, st.ShopNum, st.ItemSlot) = PlainNumber(item.price);
                }
            }
            if (store) {
                // Set for every field of the shop, but it only changes with the header.
                std::string& shopName = map.ShopName(st.SettNum, st.ShopNum);
                if (shopName != st.ShopTitle)
                    shopName = st.ShopTitle;
            }
        }
        p.host.ProcessPendingEvents();
    }
}

} // namespace

void ReadSettlementSection(TurnParser& p)
{
    TurnParseState& st = p.st;
    MapData& map = p.map;
    const std::string heading(st.ReportItem);

    // The party's sector is its last cell of the kind the heading names ("city" last, so a city
    // called Newtown stands where the city cell was).
    const std::string lower = ToLower(heading);
    if (Contains(lower, "town")) {
        st.PartyX = st.TownX;
        st.PartyY = st.TownY;
    }
    if (Contains(lower, "village")) {
        st.PartyX = st.VillageX;
        st.PartyY = st.VillageY;
    }
    if (Contains(lower, "city")) {
        st.PartyX = st.CityX;
        st.PartyY = st.CityY;
    }

    WriteDungeonNotes(p);

    // "... OF NAME (number) ..."
    p.part = "the settlement heading";
    const std::string rest = Cut(heading, Position(heading, "OF") + 3);
    const long open = Position(rest, "(");
    const long close = Position(rest, ")");
    const std::string name = First(rest, open - 1);
    const double number = LeadingNumber(Cut(rest, open + 1, close - open - 1));
    st.SettName = name.empty() ? name : name.substr(0, 1) + ToLower(name.substr(1));
    const std::optional<std::uint8_t> settNum = ToByte(number);
    if (!settNum)
        throw ValueError{"the settlement number " + PlainNumber(number) + " does not fit"};
    st.SettNum = *settNum;

    RecordSettlement(p);

    if (st.PartyPhase == 2 && p.options.ImportHides == 1) {
        st.PartyPhase = 3;
        if (IsMapSector(st.PartyX, st.PartyY) && map.SectorNote(st.PartyX, st.PartyY).empty())
            p.NoteToWrite(st.PartyX, st.PartyY) = st.HideText;
    }

    const int skipped = number < 21 ? 3 : 2;  // the heading's number as written, not rounded
    for (int i = 0; i < skipped; ++i)
        st.ReportItem = p.batch ? p.reader.ReadField() : p.reader.ReadLine();

    if (!st.ShopsDone)
        ReadShopList(p);
}

} // namespace orrelwick::turn_report
