// Feeds arbitrary bytes to the VorneOR reader. The input is the record file, then the line
// "--mp2--", then the name file; an input without that line has no name file.
#include "import/vorneor_import.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

class SilentPrompts : public orrelwick::Prompts {
public:
    orrelwick::Answer message(const std::string&, orrelwick::Buttons, orrelwick::Icon, const std::string&) override
    {
        return orrelwick::Answer::Ok;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string openFile(const orrelwick::FileDialogRequest&) override { return {}; }
    std::string saveFile(const orrelwick::FileDialogRequest&) override { return {}; }
};

class NoEvents : public orrelwick::EventPump {
public:
    void processPendingEvents() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The state is large: emptying it costs less than making a new one for every input.
    static orrelwick::AppState state;
    orrelwick::ClearMapData(state);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view marker = "\n--mp2--\n";
    const std::size_t split = input.find(marker);
    std::optional<std::string_view> nameFile;
    if (split != std::string_view::npos)
        nameFile = input.substr(split + marker.size());

    SilentPrompts prompts;
    NoEvents pump;
    orrelwick::VorneorHost host{prompts, pump, {}};
    orrelwick::ImportVorneorBytes(state, input.substr(0, split), nameFile, host);
    return 0;
}
