// Feeds arbitrary bytes to the save readers. The direct reader and the
// general graph reader must give the same answer, and whatever is accepted
// must write back and read again to the same record, and be written back
// the same way the second time.
#include "persistence/SaveFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const akk::DecodedPlayer d = akk::DecodePlayer(data, size);
    const akk::DecodedPlayer general = akk::DecodePlayerGeneral(data, size);
    if (d.ok() != general.ok())
        std::abort();
    if (!d.ok()) {
        if (d.error.empty())
            std::abort(); // a rejection must say why
        return 0;
    }
    const std::string dump = akk::DumpPlayer(*d.player);
    if (d.libraryName != general.libraryName || akk::DumpPlayer(*general.player) != dump)
        std::abort();
    const auto bytes = akk::EncodePlayer(*d.player, d.libraryName);
    const akk::DecodedPlayer again = akk::DecodePlayer(bytes);
    if (!again.ok() || akk::DumpPlayer(*again.player) != dump)
        std::abort();
    // And what the game wrote once, it writes the same way again.
    if (akk::EncodePlayer(*again.player, again.libraryName) != bytes)
        std::abort();
    return 0;
}
