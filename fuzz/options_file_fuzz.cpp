// Feeds arbitrary bytes to the options reader as the text of an options file.
#include "model/options_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orrelwick::AppState state;
    state.options = orrelwick::Options{};
    orrelwick::ApplyOptionsText(state, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
