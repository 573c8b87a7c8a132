/*
 * Hands restore and reset on to each registered value.
 */
#include "controller/Mirrored.h"

#include "persistence/SaverInformation.h"

namespace akk {

PlayerInfo* SavedValues::record() const {
    // Looked up afresh each call, since loading replaces the holder's playerInfo.
    return holder_ ? holder_->playerInfo.get() : nullptr;
}

void SavedValues::restoreFrom(PlayerInfo& saved) {
    for (MirroredValue* v : values_)
        v->restoreFrom(saved);
}

void SavedValues::carryInto(PlayerInfo& record) const {
    // Values marked FileKeeps leave the record untouched.
    for (const MirroredValue* v : values_)
        v->carryInto(record);
}

} // namespace akk
