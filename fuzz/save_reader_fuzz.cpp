// Feeds arbitrary bytes to the save reader. Whatever it accepts must also
// write back and read again to the same record.
#include "persistence/SaveFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const akk::DecodedPlayer d = akk::DecodePlayer(data, size);
    if (!d.ok()) {
        if (d.error.empty())
            std::abort(); // a rejection must say why
        return 0;
    }
    const auto bytes = akk::EncodePlayer(*d.player, d.libraryName);
    const akk::DecodedPlayer again = akk::DecodePlayer(bytes);
    if (!again.ok() || akk::DumpPlayer(*again.player) != akk::DumpPlayer(*d.player))
        std::abort();
    return 0;
}
