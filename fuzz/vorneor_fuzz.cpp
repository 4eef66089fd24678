// Feeds arbitrary bytes to the VorneOR reader. The input is the record file, then the line
// "--mp2--", then the name file; an input without that line has no name file.
#include "fuzz_support.h"
#include "import/vorneor_import.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using namespace orrelwick;

class SilentPrompts : public Prompts {
public:
    Answer message(const std::string&, Buttons, Icon, const std::string&) override { return Answer::Ok; }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string openFile(const FileDialogRequest&) override { return {}; }
    std::string saveFile(const FileDialogRequest&) override { return {}; }
};

class NoEvents : public EventPump {
public:
    void processPendingEvents() override {}
};

// What an import can have written: every sector (its terrain part covers the map), the
// settlements its records named with their shops (a shop record names 20 to 100; items that
// come before the first go to shop 0), and the item table.
UNCOVERED void resetMap(AppState& state)
{
    MapData& m = *state.map;
    fuzzing::ResetSectorRows(m, 0, MapSide);
    fuzzing::ResetSettlementsInUse(m, 0, MaxShop);
    fuzzing::EmptyTexts(state.ItemTable(0), state.ItemTable(Table1<std::string, 1002>::Count - 1));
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
    ImportVorneorBytes(state, input.substr(0, split), nameFile, host);

    resetMap(state);
    fuzzing::CheckEmptyNowAndThen(*state.map);
    return 0;
}
