// The controller's mirrored values and shared collections against the save
// file's list of fields: every value the file holds for the player is kept by
// exactly one mirrored value, every collection is in the controller's table
// of shared collections, or the field is named below as the record's own. A
// saved field added without its declaration (and so left out of the
// write-through, the restore and the reset) fails here by name.
#include "controller/FaktoryManager.h"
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
// Collections linked where they change: the overview's machine types (the
// controller holds the objects), the module lists and the bought flags.
const std::set<std::string> kLinkedElsewhere = {"Instantiated3DMaschines", "_UnlockedMESModules",
                                                "_BoughtMESModules", "_BoughtMESModulesBool"};

TEST(MirroredValues, KeepEverySavedValueOnceAndNoUnsavedOne) {
    PlayerInfo record;
    FieldsOf saved;
    fields(record, saved);
    ASSERT_FALSE(saved.fields.empty());

    FaktoryManager fm;
    std::map<const void*, int> mirrors, shares;
    for (const MirroredValue* v : fm.savedValues.values()) {
        const void* at = v->fieldOf(record);
        ++mirrors[at];
        EXPECT_TRUE(saved.fields.count(at)) << "a mirrored value whose record field the file does not hold";
    }
    fm.forEachSharedCollection([&](auto&, auto field, OnReset) {
        const void* at = &(record.*field);
        ++shares[at];
        EXPECT_TRUE(saved.fields.count(at))
            << "a shared collection whose record field the file does not hold";
    });
    for (const auto& [at, f] : saved.fields) {
        const int kept = mirrors.count(at) ? mirrors[at] : 0;
        const int linked = shares.count(at) ? shares[at] : 0;
        const bool own = kRecordsOwn.count(f.name) || kLinkedElsewhere.count(f.name);
        EXPECT_EQ(kept, f.shared || own ? 0 : 1) << f.name << " is kept by " << kept << " mirrored values";
        EXPECT_EQ(linked, f.shared && !own ? 1 : 0)
            << f.name << " is in the shared table " << linked << " times";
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
