// Feeds arbitrary bytes to the turn report reader. The first byte picks the reading mode and
// the import switches; the rest is the report. Nothing may be written outside the tables.
#include "import/turn_report.h"
#include "model/app_state.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class DecliningHost : public orrelwick::TurnImportHost {
public:
    bool confirmOverwrite(const std::string&) override { return false; }
    void showGameNumberMismatch(const std::string&) override {}
    void processPendingEvents() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One state for the whole run: building the tables costs more than reading a report, and
    // reports read into a map that earlier ones filled reach more of the reader.
    static orrelwick::AppState state;
    static DecliningHost host;
    if (size == 0)
        return 0;
    const std::uint8_t switches = data[0];
    state.options.ImportMap = switches & 2 ? 1 : 0;
    state.options.ImportShops = switches & 4 ? 0 : 1;
    state.options.ImportHides = switches & 8 ? 0 : 1;
    state.options.ImportDungeons = switches & 16 ? 0 : 1;
    if (switches & 32)
        state.map->GameNumber = 0;
    const std::string_view report(reinterpret_cast<const char*>(data + 1), size - 1);
    orrelwick::ImportTurnReport(state, report, (switches & 1) != 0, host);
    return 0;
}
