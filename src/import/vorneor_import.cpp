#include "import/vorneor_import.h"

#include "model/repeated_message.h"
#include "model/text_rules.h"
#include "model/whole_file.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orrelwick {

namespace {

constexpr const char* SettlementOver160Warning =
    "Warning! Import found a settlement with a number over 160.\r\n"
    "If more than 1 of these is found, then 1 settlement's info will over-write another's!";

constexpr int TerrainRunUnit = 25;     // a terrain record is run * 25 + terrain index
constexpr int ItemTableFirst = 101;    // the name file's item table: codes 101..1000
constexpr int ItemTableLast = 1000;
constexpr int LastNamedShop = 99;      // names and item names reach shops 1..99 only

class ImportFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsSpecialItemCode(int code) { return code >= 310 && code <= 317; }

// The item code whose decimal text is exactly `text`, or 0 when it is no code of the item table.
int ItemTableCode(const std::string& text)
{
    if (text.size() < 3 || text.size() > 4 || text[0] == '0')
        return 0;
    int code = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        code = code * 10 + (c - '0');
    }
    return code >= ItemTableFirst && code <= ItemTableLast ? code : 0;
}

// The record file as a sequence of signed 16-bit little-endian values; a lone last byte is no record.
class RecordStream {
public:
    explicit RecordStream(std::string_view bytes) : bytes_(bytes) {}

    bool Next(int& value)
    {
        if (pos_ + 2 > bytes_.size())
            return false;
        const auto low = static_cast<unsigned char>(bytes_[pos_]);
        const auto high = static_cast<unsigned char>(bytes_[pos_ + 1]);
        pos_ += 2;
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// The name file's fields: separated by a comma or a line end, blanks before a field skipped,
// a field in double quotes runs to the next double quote and may hold commas and line ends.
class NameFields {
public:
    explicit NameFields(std::string_view text) : text_(text) {}

    std::string Next()
    {
        if (pos_ >= text_.size())
            throw ImportFailure("the name file ends early");
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        std::string value;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            const std::size_t close = text_.find('"', pos_ + 1);
            const std::size_t end = close == std::string_view::npos ? text_.size() : close;
            value = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end;
            // whatever stands between the closing quote and the separator is not part of the field
            while (pos_ < text_.size() && !IsSeparator(text_[pos_]))
                ++pos_;
        } else {
            const std::size_t start = pos_;
            while (pos_ < text_.size() && !IsSeparator(text_[pos_]))
                ++pos_;
            value = std::string(text_.substr(start, pos_ - start));
        }
        SkipSeparator();
        return value;
    }

    void Skip(int count)
    {
        for (int i = 0; i < count; ++i)
            Next();
    }

private:
    static bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void SkipSeparator()
    {
        if (pos_ >= text_.size())
            return;
        const char c = text_[pos_++];
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// One run of the import: the parser state of the record part and the counts that give the
// lengths of the name file's lists.
class Importer {
public:
    Importer(AppState& state, VorneorHost& host) : state_(state), map_(*state.map), host_(host) {}

    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    void ReadRecordFile(std::string_view bytes)
    {
        RecordStream records(bytes);
        ReadTerrain(records);
        int value = 0;
        for (int i = 0; i < 2; ++i)
            records.Next(value);  // two records the map does not use
        while (records.Next(value)) {
            ApplyRecord(value);
            host_.pump.ProcessPendingEvents();
        }
    }

    // Settlement records above 160 after the first, which were warned about and stored: their
    // data is left out, as all of them would land in settlement 160 one over the other.
    long FurtherOver160() const { return over160_.Further(); }

    // The sectors whose note or settlement name was set, as the result reports them.
    std::vector<std::pair<int, int>> TakeSectorTextsWritten() { return std::move(sectorTextsWritten_); }

    void ReadNameFile(std::string_view text)
    {
        if (host_.nameFileOpened)
            host_.nameFileOpened();
        NameFields fields(text);
        ReadNotes(fields);
        if (!specialSeen_)
            fields.Skip(1);
        ReadSettlementNames(fields);
        host_.pump.ProcessPendingEvents();
        fields.Skip(specialSeen_ ? 2 : 3);
        ReadShopNames(fields);
        host_.pump.ProcessPendingEvents();
        fields.Skip(1);
        for (int code = ItemTableFirst; code <= ItemTableLast; ++code)
            state_.ItemTable(code) = fields.Next();
        host_.pump.ProcessPendingEvents();
        NameItemsFromTable();
        if (specialSeen_) {
            fields.Skip(2);
            ReadSpecialNames(fields);
        }
    }

private:
    // Settlement records whose sector lies off the map, or that are skipped, keep none of their
    // data; their shops and items are read (so that the name file's lists stay in step) but
    // not stored.
    static constexpr int DroppedSettlement = -1;

    void ReadTerrain(RecordStream& records)
    {
        int x = 1;
        int y = 1;
        int value = 0;
        while (x <= MapSide) {
            if (!records.Next(value))
                throw ImportFailure("the record file ends before the terrain of all 40,000 sectors");
            if (value < TerrainRunUnit)
                continue;
            int left = value / TerrainRunUnit;
            const int code = value % TerrainRunUnit + 1;
            // A run goes down the column and on at the top of the next, a piece of a column at a time.
            while (left > 0 && x <= MapSide) {
                const int end = y + std::min(left, MapSide + 1 - y);
                left -= end - y;
                // codes above City name no terrain: the sector keeps its own
                if (code <= MaxTerrain) {
                    const auto terrain = static_cast<std::uint8_t>(code);
                    map_.Terrain.ForEachInColumn(x, y, end - 1, [terrain](std::uint8_t& cell) { cell = terrain; });
                }
                map_.SectorNote.ForEachInColumn(x, y, end - 1, [](std::string& note) { note.clear(); });
                y = end;
                if (y > MapSide) {
                    y = 1;
                    ++x;
                    host_.pump.ProcessPendingEvents();
                }
            }
        }
    }

    // Every rule is tried in turn: a value can meet more than one (1000 is a name number and an item code).
    void ApplyRecord(int v)
    {
        if (v >= 1000 && v < 2000)
            nameId_ = v - 1000;
        if (v >= 2000 && v < 3000)
            CoordinateRecord(v - 2000);
        if (v >= 3000 && v < 3500)
            SettlementRecord(v - 3000);
        // 3500..3502 give the settlement's kind, which the terrain already holds
        if (v >= 20 && v <= 100)
            ShopRecord(v);
        if (v >= 5000 && expectShopName_) {
            if (importSett_ != DroppedSettlement)
                map_.ShopName(importSett_, importShop_) = std::to_string(v - 5000);
            expectShopName_ = false;
        }
        if (v > 5000 && expectItemName_) {
            // the name number follows the price, which has moved on to the next slot
            if (ItemSlotKept(importSlot_ - 1))
                ItemNameId[{importSett_, importShop_, importSlot_ - 1}] = std::to_string(v - 5000);
            expectItemName_ = false;
        }
        if (v >= 101 && v <= 1000)
            ItemCodeRecord(v);
        if (v == 0 && ItemSlotKept(importSlot_))
            map_.ItemNumber(importSett_, importShop_, importSlot_).clear();
        if (v < 0) {
            if (ItemSlotKept(importSlot_))
                map_.ItemCost(importSett_, importShop_, importSlot_) = WithLeadingBlank(-static_cast<long long>(v));
            if (importSlot_ <= MaxItemSlot + 1)  // beyond the last slot every further item is dropped alike
                ++importSlot_;
        }
    }

    void CoordinateRecord(int c)
    {
        if (nextCoordinateIsY_)
            coordY_ = c;
        else
            coordX_ = c;
        nextCoordinateIsY_ = !nextCoordinateIsY_;
    }

    void SettlementRecord(int number)
    {
        ++settCount_;
        // One warning, for the first: a file with many would otherwise ask the user once for each.
        bool skipped = false;
        if (number > MaxSettlement) {
            if (over160_.IsFirst())
                host_.prompts.Message(SettlementOver160Warning);
            else
                skipped = true;
            number = MaxSettlement;
        }
        if (coordX_ > 255 || coordY_ > 255)
            throw ImportFailure("a settlement record has a coordinate above 255 (" + std::to_string(coordX_) + ", "
                                + std::to_string(coordY_) + ")");
        if (skipped || !IsMapSector(coordX_, coordY_)) {
            importSett_ = DroppedSettlement;
            return;
        }
        map_.SettUsed(number) = 1;
        map_.SettX(number) = static_cast<std::uint8_t>(coordX_);
        map_.SettY(number) = static_cast<std::uint8_t>(coordY_);
        SettlementNameToWrite(coordX_, coordY_) = number == 0 ? "Unknown" : std::to_string(nameId_);
        map_.SettAt(coordX_, coordY_) = static_cast<std::uint8_t>(number);
        importSett_ = number;
    }

    void ShopRecord(int shop)
    {
        importShop_ = shop;
        if (importSett_ != DroppedSettlement)
            map_.ShopName(importSett_, shop) = "a";
        ++shopCount_;
        importSlot_ = 1;
        expectShopName_ = true;
        expectItemName_ = false;
    }

    void ItemCodeRecord(int code)
    {
        if (ItemSlotKept(importSlot_))
            map_.ItemNumber(importSett_, importShop_, importSlot_) = std::to_string(code);
        expectItemName_ = true;
        if (IsSpecialItemCode(code)) {
            specialSeen_ = true;
            ++specialCount_;
        }
    }

    // The note and the settlement name of a sector about to be set; noted before the write, so
    // that the list holds every sector written even when the write fails.
    std::string& NoteToWrite(int x, int y)
    {
        sectorTextsWritten_.emplace_back(x, y);
        return map_.SectorNote(x, y);
    }
    std::string& SettlementNameToWrite(int x, int y)
    {
        sectorTextsWritten_.emplace_back(x, y);
        return map_.SettlementName(x, y);
    }

    bool ItemSlotKept(int slot) const
    {
        return importSett_ != DroppedSettlement && slot >= 1 && slot <= MaxItemSlot;
    }

    void ReadNotes(NameFields& fields)
    {
        for (;;) {
            const int x = NoteCoordinate(fields.Next());
            const int y = NoteCoordinate(fields.Next());
            std::string text = fields.Next();
            if (x == 255) {
                fields.Skip(4);
                return;
            }
            if (IsMapSector(x, y))
                NoteToWrite(x, y) = std::move(text);
            host_.pump.ProcessPendingEvents();
        }
    }

    static int NoteCoordinate(const std::string& field)
    {
        const std::optional<std::uint8_t> value = ToByte(LeadingNumber(field));
        if (!value)
            throw ImportFailure("a note has the coordinate \"" + Latin1ToUtf8(field) + "\", which is not 0 to 255");
        return *value;
    }

    // Each name replaces the placeholder of the first settlement in use, by number, that
    // still shows the name's number.
    void ReadSettlementNames(NameFields& fields)
    {
        for (long i = 1; i <= settCount_; ++i) {
            std::string name = fields.Next();
            const std::string placeholder = std::to_string(i);
            for (int n = 1; n <= MaxSettlement; ++n) {
                const int x = map_.SettX(n);
                const int y = map_.SettY(n);
                if (map_.SettUsed(n) != 1 || !SectorTable<std::string>::InRange(x, y))
                    continue;
                if (map_.SettlementName(x, y) == placeholder) {
                    SettlementNameToWrite(x, y) = std::move(name);
                    break;
                }
            }
        }
    }

    // Name k goes to the first shop, by settlement and shop number, whose name has the leading
    // number k. A renamed shop is filed again under its new name's leading number, as a scan of
    // the shops would meet it again.
    void ReadShopNames(NameFields& fields)
    {
        const auto shopAt = [](int order) { return std::pair<int, int>(order / 100, order % 100); };
        std::map<double, std::set<int>> shopsByLeadingNumber;
        const auto file = [&](int order) {
            const auto [n, k] = shopAt(order);
            const std::string& name = map_.ShopName(n, k);
            if (!name.empty())
                shopsByLeadingNumber[LeadingNumber(name)].insert(order);
        };
        for (int n = 1; n <= MaxSettlement; ++n)
            for (int k = 1; k <= LastNamedShop; ++k)
                file(n * 100 + k);

        for (long k = 1; k <= shopCount_; ++k) {
            std::string name = fields.Next();
            const auto found = shopsByLeadingNumber.find(static_cast<double>(k));
            if (found == shopsByLeadingNumber.end())
                continue;
            const int order = *found->second.begin();
            found->second.erase(found->second.begin());
            if (found->second.empty())
                shopsByLeadingNumber.erase(found);
            const auto [n, shop] = shopAt(order);
            map_.ShopName(n, shop) = std::move(name);
            file(order);
        }
    }

    // Every item of the map whose number is the code of a named entry of the item table takes
    // that name, also those of settlements that were there before; special items are named apart.
    void NameItemsFromTable()
    {
        for (int n = 1; n <= MaxSettlement; ++n) {
            if (map_.SettUsed(n) != 1)
                continue;
            for (int k = 1; k <= LastNamedShop; ++k) {
                for (int m = 1; m <= MaxItemSlot; ++m) {
                    const int code = ItemTableCode(map_.ItemNumber(n, k, m));
                    if (code != 0 && !IsSpecialItemCode(code) && !state_.ItemTable(code).empty())
                        map_.ItemName(n, k, m) = state_.ItemTable(code);
                }
            }
            host_.pump.ProcessPendingEvents();
        }
    }

    // Special name j goes to the first item, in settlement, shop and slot order, whose name
    // reference is j.
    void ReadSpecialNames(NameFields& fields)
    {
        struct Slot {
            int n, k, m;
        };
        std::unordered_map<std::string, std::deque<Slot>> slotsByNameId;
        for (const auto& [at, nameId] : ItemNameId) {  // in settlement, shop and slot order
            const auto [n, k, m] = at;
            if (n >= 1 && map_.SettUsed(n) == 1 && k >= 1 && k <= LastNamedShop)
                slotsByNameId[nameId].push_back({n, k, m});
        }

        for (long j = 1; j <= specialCount_; ++j) {
            std::string name = fields.Next();
            const auto found = slotsByNameId.find(std::to_string(j));
            if (found == slotsByNameId.end() || found->second.empty())
                continue;
            const Slot slot = found->second.front();
            found->second.pop_front();
            map_.ItemName(slot.n, slot.k, slot.m) = std::move(name);
        }
    }

    AppState& state_;
    MapData& map_;
    VorneorHost& host_;

    int nameId_ = 0;
    int coordX_ = 0;
    int coordY_ = 0;
    bool nextCoordinateIsY_ = false;
    int importSett_ = 0;
    int importShop_ = 0;
    int importSlot_ = 0;
    bool expectShopName_ = false;
    bool expectItemName_ = false;
    long settCount_ = 0;
    long shopCount_ = 0;
    long specialCount_ = 0;
    bool specialSeen_ = false;
    RepeatedMessage over160_;
    std::vector<std::pair<int, int>> sectorTextsWritten_;
    // The name references of the special items, by settlement, shop and slot: few items have one.
    std::map<std::tuple<int, int, int>, std::string> ItemNameId;
};

// Runs the import's steps; what a step throws ends the import with its reason.
template <typename Steps>
VorneorImportResult RunGuarded(AppState& state, VorneorHost& host, Steps steps)
{
    VorneorImportResult result;
    std::optional<Importer> importer;
    try {
        importer.emplace(state, host);
        steps(*importer);
    } catch (const std::bad_alloc&) {
        result = {false, OutOfMemoryReason()};
    } catch (const std::exception& failure) {
        result = {false, failure.what()};
    }
    if (importer) {
        result.furtherOver160 = importer->FurtherOver160();
        result.sectorTextsWritten = importer->TakeSectorTextsWritten();
    }
    return result;
}

} // namespace

std::string VorneorNameFilePath(const std::string& recordPath)
{
    return WithoutLast(recordPath, 3) + "mp2";
}

VorneorImportResult ImportVorneorMap(AppState& state, const std::string& recordPath, VorneorHost& host)
{
    return RunGuarded(state, host, [&](Importer& importer) {
        std::string records;
        if (const FileFailure failure = ReadWholeFile(recordPath, records, VorneorFileBound))
            throw ImportFailure("the file could not be read (" + *failure + ")");
        importer.ReadRecordFile(records);

        const std::string namePath = VorneorNameFilePath(recordPath);
        std::string names;
        FileFailure failure = ReadWholeFile(namePath, names, VorneorFileBound);
        // maps made on a system that ignores case often come as NAME.MP1 and NAME.MP2
        if (failure && EndsWith(recordPath, "MP1"))
            failure = ReadWholeFile(WithoutLast(recordPath, 3) + "MP2", names, VorneorFileBound);
        if (failure)
            throw ImportFailure("the name file " + namePath + " could not be read (" + *failure + ")");
        importer.ReadNameFile(names);
    });
}

VorneorImportResult ImportVorneorBytes(AppState& state, std::string_view recordFile,
                                       std::optional<std::string_view> nameFile, VorneorHost& host)
{
    return RunGuarded(state, host, [&](Importer& importer) {
        importer.ReadRecordFile(recordFile);
        if (!nameFile)
            throw ImportFailure("the name file could not be opened");
        importer.ReadNameFile(*nameFile);
    });
}

std::string VorneorSkippedMessage(long furtherOver160)
{
    return std::to_string(furtherOver160) + " further settlements above 160 were skipped.";
}

std::string VorneorFailureMessage(const std::string& recordPath, const std::string& error)
{
    return "Could not import the VorneOR map " + recordPath + ": " + error;
}

} // namespace orrelwick
