#include "scene/SaveTransfer.h"

#include <fstream>
#include <iterator>

#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "scene/MainMenu.h"
#include "scene/SceneKit.h"

namespace akk {
namespace {

// No save comes near this; a larger file is no save (the same bound as at start).
constexpr std::size_t kMaxImportBytes = 4u << 20;

// The file's bytes, or false when there is none or it cannot be read.
bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string refuse(World& world, const char* text) {
    world.services.log.Log(std::string("Spielstand nicht geladen: ") + text);
    if (auto* fm = world.FindObjectOfType<FaktoryManager>())
        fm->ActivateErrorPanel(text);
    return text;
}

} // namespace

std::vector<std::uint8_t> ExportSave(FaktoryManager& fm) {
    if (!fm.SIInstance || !fm.SIInstance->playerInfo)
        return {};
    return EncodePlayer(*fm.SIInstance->playerInfo);
}

std::string ImportSave(World& world, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxImportBytes || !DecodePlayer(bytes).ok())
        return refuse(world, texts::kImportRejected);
    const std::string dir = world.services.dataDirectory;
    const std::string savePath = SaveSystem::SavePath(dir);
    // The game as it stands goes to disk first, so that the copy kept is of now.
    auto* fm = world.FindObjectOfType<FaktoryManager>();
    if (fm && fm->SIInstance && fm->SIInstance->playerInfo)
        SaveSystem::SaveAccountInformation(*fm->SIInstance->playerInfo, dir);
    SaveSystem::WaitForWrites();
    std::vector<std::uint8_t> current;
    std::string error;
    if (readFile(savePath, current) &&
        !SaveSystem::WriteFileAtomically(dir + "/" + kBeforeImportFileName, current, error))
        return refuse(world, texts::kImportNotKept);
    if (!SaveSystem::WriteFileAtomically(savePath, bytes, error))
        return refuse(world, texts::kImportNotWritten);
    // The factory opens anew on the file now in place, as at a start.
    OpenFactory(world);
    return {};
}

void BuildSaveTransferButtons(World& w, FaktoryManager& fm, Node& card) {
    using namespace scenekit;
    Button& download = MakeButton(w, "DownloadSaveButton", &card, texts::kOptionsDownloadSave, {0.5f, 1},
                                  {500, 90}, {-265, -255});
    Button& load =
        MakeButton(w, "LoadSaveButton", &card, texts::kOptionsLoadSave, {0.5f, 1}, {500, 90}, {265, -255});
    World* world = &w;
    download.AddListener([world, &fm] {
        if (SaveTransfer* transfer = world->services.saveTransfer)
            transfer->Download(SaveSystem::kFileName, ExportSave(fm));
    });
    load.AddListener([world] {
        if (SaveTransfer* transfer = world->services.saveTransfer)
            transfer->ChooseFile();
    });
}

} // namespace akk
