// The controller's mirrored values against the save file's list of fields:
// every value the file holds for the player is kept by exactly one mirrored
// value, or is a collection the record shares, or one of the record's own
// values. A saved field added without its mirrored value (and so left out of
// the write-through, the restore and the reset) fails here by name.
#include "core/FaktoryManager.h"
#include "persistence/SaveSchema.h"
#include "persistence/SaverInformation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>

namespace akk::testing {
namespace {

template <typename T> struct IsShared : std::false_type {};
template <typename T> struct IsShared<ListPtr<T>> : std::true_type {};
template <typename K, typename V> struct IsShared<DictionaryPtr<K, V>> : std::true_type {};

struct SavedField {
    std::string name;
    bool shared;
};

struct FieldsOf {
    std::map<const void*, SavedField> fields;
    template <typename T> void field(const char* name, T& value) {
        fields[&value] = {name, IsShared<T>::value};
    }
};

// Held by the record alone: the options menu's volumes and two flags no part of the game changes.
const std::set<std::string> kRecordsOwn = {"_WarningpanelOpen", "_ContractActiv", "_MusicVolume",
                                           "_SoundEffectVolume"};

TEST(MirroredValues, KeepEverySavedValueOnceAndNoUnsavedOne) {
    PlayerInfo record;
    FieldsOf saved;
    fields(record, saved);
    ASSERT_FALSE(saved.fields.empty());

    FaktoryManager fm;
    std::map<const void*, int> mirrors;
    for (const MirroredValue* v : fm.savedValues.values()) {
        const void* at = v->fieldOf(record);
        ++mirrors[at];
        EXPECT_TRUE(saved.fields.count(at)) << "a mirrored value whose record field the file does not hold";
    }
    for (const auto& [at, f] : saved.fields) {
        const int n = mirrors.count(at) ? mirrors[at] : 0;
        if (f.shared || kRecordsOwn.count(f.name))
            EXPECT_EQ(n, 0) << f.name << " is shared or the record's own, yet mirrored";
        else
            EXPECT_EQ(n, 1) << f.name << " is saved but kept by " << n << " mirrored values";
    }
}

// The restore and the progress reset replace the live record: an assignment
// reaches the record the holder has now, and none before there is a holder.
TEST(MirroredValues, WriteIntoTheRecordTheHolderHasNow) {
    FaktoryManager fm;
    fm._LevelIndex = 3;
    EXPECT_EQ(fm._LevelIndex, 3);

    SaverInformation holder;
    fm.SIInstance = &holder;
    const PlayerInfoPtr first = holder.playerInfo;
    fm._LevelIndex = 4;
    EXPECT_EQ(first->levelIndex, 4);

    holder.playerInfo = std::make_shared<PlayerInfo>();
    fm._LevelIndex = 5;
    EXPECT_EQ(holder.playerInfo->levelIndex, 5);
    EXPECT_EQ(first->levelIndex, 4);

    fm._LevelIndex.setWithoutRecord(6);
    EXPECT_EQ(holder.playerInfo->levelIndex, 5);
}

} // namespace
} // namespace akk::testing
