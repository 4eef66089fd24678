// Feeds arbitrary bytes to the map reader: as a whole file, and spliced into a sound file so
// that the later blocks are reached too. Loading and merging must fail cleanly or succeed.
#include "model/map_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orrelwick;
    static MapData map;
    static const std::string sound = MapFileText(MapData());
    if (size < 5)
        return 0;

    const char* bytes = reinterpret_cast<const char*>(data) + 5;
    const std::size_t length = size - 5;
    std::string text;
    // The spliced form reads a whole file each time, so it gets one input in 64.
    if ((data[0] & 63) != 63) {
        text.assign(bytes, length);
    } else {
        // Bytes 1 to 4 say where in the sound file the input goes. Most splices land in the
        // first block and keep only a little of what follows, so that a run seldom reads the
        // whole file; one in four goes anywhere and keeps the rest.
        std::uint32_t at = 0;
        std::memcpy(&at, data + 1, sizeof at);
        const bool anywhere = (at >> 30) == 3;
        const std::size_t where = at % (anywhere ? sound.size() : 65536);
        const std::size_t after = std::min(sound.size(), where + length);
        text = sound.substr(0, where);
        text.append(bytes, length);
        text.append(sound, after, anywhere ? std::string::npos : 4096);
    }
    // A few cells from the first and the last block, to see that a failed load changed nothing.
    auto fingerprint = [&] {
        return std::to_string(map.GameNumber) + '|' + std::to_string(map.Terrain(1, 1)) + '|'
            + map.SectorNote(200, 200) + '|' + std::to_string(map.DungeonLevels(200));
    };
    if ((data[0] & 64) == 0) {
        const std::string before = fingerprint();
        if (LoadMapText(map, text) && fingerprint() != before)
            __builtin_trap();
    } else {
        (void)MergeMapText(map, text);
    }
    return 0;
}
