#pragma once
// The holder of the live save record. Every operation that changes a saved
// value writes it into this record at once, so saving never gathers state:
// it serializes the record as it stands.
#include "records/PlayerInfo.h"
#include "view/Object.h"

#include <string>

namespace akk {

class SaverInformation : public Component {
public:
    SaverInformation* Instance() { return this; }

    // The record of the game being played; the restore and the progress
    // reset replace it by the one read from the save file.
    PlayerInfoPtr playerInfo = std::make_shared<PlayerInfo>();
    // True until a saved record has been taken over.
    bool notLoaded = true;
    // True when a save is there that the game could neither read nor put
    // aside: no new game starts over it, and nothing is saved.
    bool saveOutOfReach = false;

    // Writes the whole record to the save file in the data directory.
    void SavePlayerInformation();
    // The same for the frame's autosave, which the writer picks up by itself
    // a moment later (see SaveSystem::Autosave).
    void AutosavePlayerInformation();
    // How many times the record has been handed to the save file (tests and stats).
    int saveCount() const { return saveCount_; }

private:
    int saveCount_ = 0;
};

// Language and volume choices of the settings menu. Not part of the save
// file; kept for the menu to show.
class SettingsSafer : public Component {
public:
    SettingsSafer* Instance() { return this; }

    std::string _SelectedLanguage = "Deutsch";
    float _VolumeSettingsLevel = 1;
    SaverInformation* SSInstance = nullptr;
};

} // namespace akk
