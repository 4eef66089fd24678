// Feeds arbitrary bytes to the VorneOR reader. The input is the record file, then the line
// "--mp2--", then the name file; an input without that line has no name file.
#include "fuzz_support.h"
#include "import/vorneor_import.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using namespace orrelwick;

constexpr int ItemTableSize = Table1<std::string, 1002>::Count;

class SilentPrompts : public Prompts {
public:
    Answer Message(const std::string&, Buttons, Icon, const std::string&) override { return Answer::Ok; }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string OpenFile(const FileDialogRequest&) override { return {}; }
    std::string SaveFile(const FileDialogRequest&) override { return {}; }
};

class NoEvents : public EventPump {
public:
    void ProcessPendingEvents() override {}
};

// The shops that records fill: shop 0 takes the items before the first shop record, and shop
// records name the shops 20 to 100.
constexpr int FirstShopOfARecord = 20;
constexpr int LastShopOfARecord = 100;

// The shops of settlement n that an import can have written: those the records fill, in a
// settlement that a settlement record took. Settlement 0 also takes the shop and item records
// before the first settlement record: the items of shop 0, and those of the shops that these
// records name, which keep a name (the name file names the shops of settlements 1 to 160 only).
UNCOVERED void PutBackShops(MapData& m, int n)
{
    fuzzing::ResetShops(m, n, 0, 0);
    if (m.SettUsed(n) != 0) {
        fuzzing::ResetShops(m, n, FirstShopOfARecord, LastShopOfARecord);
    } else if (n == 0) {
        for (int k = FirstShopOfARecord; k <= LastShopOfARecord; ++k)
            if (!m.ShopName(0, k).empty())
                fuzzing::ResetShops(m, 0, k, k);
    }
}

// Puts back what an import can have written into the empty map it started from: the texts of
// the sectors the reader names (the notes its terrain part empties were empty already), the
// shops of the settlements its records took and of settlement 0, the number tables whole, and
// the item table.
UNCOVERED void PutBack(AppState& state, const VorneorImportResult& result)
{
    MapData& m = *state.map;
    fuzzing::EmptySectorTexts(m, result.sectorTextsWritten);
    for (int n = 0; n <= MaxSettlement; ++n)
        if (n == 0 || m.SettUsed(n) != 0)
            PutBackShops(m, n);
    fuzzing::RestoreNumbers(m, fuzzing::EmptyMap());
    fuzzing::EmptyTexts(state.ItemTable(0), state.ItemTable(ItemTableSize - 1));
}

UNCOVERED bool AllPutBack(const AppState& state)
{
    const std::string* const items = &state.ItemTable(0);
    return fuzzing::SameMaps(*state.map, fuzzing::EmptyMap())
        && std::all_of(items, items + ItemTableSize, [](const std::string& name) {
               return fuzzing::FreshAs{}(name, std::string());
           });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AppState& state = *new AppState;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view marker = "\n--mp2--\n";
    const std::size_t split = input.find(marker);
    std::optional<std::string_view> nameFile;
    if (split != std::string_view::npos)
        nameFile = input.substr(split + marker.size());

    SilentPrompts prompts;
    NoEvents pump;
    VorneorHost host{prompts, pump, {}};
    const VorneorImportResult result = ImportVorneorBytes(state, input.substr(0, split), nameFile, host);

    PutBack(state, result);
    if (fuzzing::CheckThisInput() && !AllPutBack(state))
        __builtin_trap();  // the putting back missed something
    return 0;
}
