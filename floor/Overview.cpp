// The factory view's side of a placed machine: the overview commit, its
// restore from the save record, giving a place back, the questions other
// operations ask about placed machines, and switching to and from build mode.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "economy/MaschineInfoSheet.h"
#include "floor/FloorGeometry.h"
#include "floor/MaschinenElem.h"
#include "records/MachineFactoryPanelInfo.h"
#include "records/MaschineInfo.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <memory>

namespace akk {

using namespace controller;

namespace {
// Where an overview machine goes: the container and sibling place of the
// placeholder it replaces, which hides. No placeholder, no container.
struct OverviewSpot {
    // These defaults also serve as the answer when there is no placeholder.
    Node* container = nullptr;
    std::int32_t sibling = 0;
};
OverviewSpot takeSpotOf(const GameObject& placeholder) {
    if (!placeholder)
        return {};
    // The placeholder is hidden, not destroyed. It keeps its place in the container and in the
    // overview list, so ActivatePlaceHoldersAfterDeletedMaschine can show it again.
    OverviewSpot spot{placeholder->parent(), placeholder->GetSiblingIndex()};
    placeholder->SetActive(false);
    return spot;
}
} // namespace

// A machine is named by its place in the hall: column group g and slot s
// (slot 1 at the top) give 1 to 16, row by row from the top left.
void FaktoryManager::nameOverviewMachine(const GameObject& overviewMachine, std::int32_t g, std::int32_t s) {
    auto* elem = overviewMachine ? overviewMachine->GetComponent<MaschinenElem>() : nullptr;
    if (!elem)
        return;
    elem->hallNumber = (s - 1) * 4 + g;
    setText(elem->_NameText, texts::kHallMachine + std::to_string(elem->hallNumber));
}

// Groups count from 1 to 4; any other number gives null, which callers must test before they
// index.
List<GameObject>* FaktoryManager::overviewList(std::int32_t columnGroup) {
    switch (columnGroup) {
    case 1:
        return &_X1OverviewMaschineImages;
    case 2:
        return &_X2OverviewMaschineImages;
    case 3:
        return &_X3OverviewMaschineImages;
    case 4:
        return &_X4OverviewMaschineImages;
    default:
        return nullptr;
    }
}

// Call this once for each new machine, since every call adds its listeners again. The listeners
// keep the controller's address and a handle to the machine or its coin.
void FaktoryManager::wireOverviewMachine(GameObject overviewMachine) {
    // The machine's own button opens its machine view; the coin's button
    // (child 0 of child 4) collects every waiting coin.
    if (!overviewMachine)
        return;
    if (auto* own = overviewMachine->GetComponent<Button>())
        own->AddListener([this, overviewMachine] { ActivateUpgradePanel(overviewMachine); });
    GameObject coin = overviewMachine->Child(4);
    if (!coin)
        return;
    if (Node* coinButton = coin->GetChild(0))
        if (auto* b = coinButton->GetComponent<Button>())
            b->AddListener([this, coin] { DeactivateCoin(coin); });
}

MaschineInfoPtr FaktoryManager::BuildMaschineInOverview(MachineFactoryPanelInfoPtr mpanelInfo) {
    const std::int32_t k = _LastSelectedMachineIndex;
    PlayerInfo* rec = saveRecord(*this);

    // The overview place follows from the footprint's lowest corner.
    const Position m = GetMinPositionOfHightlightedTyles();
    const std::int32_t g = ColumnGroupForMinX(m.X());
    const std::int32_t s = SlotForMinY(m.Y());
    List<GameObject>* places = overviewList(g);
    GameObject placeholder = places && s - 1 < places->Count() ? (*places)[s - 1] : GameObject();
    const OverviewSpot spot = takeSpotOf(placeholder);

    // The animated machine takes the placeholder's place.
    GameObject o = world().Instantiate(_MaschineTemplates[k], spot.container);

    // Pair it with the floor image that waits for one.
    GameObject f;
    for (auto [floorImage, overview] : Objects2Dto3D)
        if (!overview) {
            f = floorImage;
            break;
        }
    for (auto [floorImage, overview] : Objects2Dto3D)
        if (!floorImage) {
            const GameObject gone = floorImage;
            Objects2Dto3D.Remove(gone);
            break;
        }
    if (f) {
        if (NamesPairUp(f->name, o->name))
            Objects2Dto3D.Set(f, o);
        else
            world().services.log.Log("Objects didnt belong together in objects2Dto3D  2");
    }
    o->SetSiblingIndex(spot.sibling);
    nameOverviewMachine(o, g, s);

    // The record; a moved machine keeps its identity and values.
    const std::int32_t id = _ID_Count;
    _ID_Count = id + 1;
    MaschineInfoPtr record = MISInstance->GetMaschineInfoContainer(static_cast<Maschine>(k), g, s, id);
    if (inEditMode && _SelectedMachineInfo)
        record = std::make_shared<MaschineInfo>(*_SelectedMachineInfo, s, g, _SelectedMaschineID);

    // The tables.
    Instantiated3DMaschines.Add(mpanelInfo->position, o);
    if (rec)
        rec->Instantiated3DMaschines->Add(mpanelInfo->position, k);
    MaschineInfoByObj.Add(o, record);
    ObjectByMachineInfo.Add(record, o);
    Object2DByMachineInfo.Set(record, f);
    _ActiveMachines.Add(o);
    _MachineAnimators.Add(o->GetComponent<Animator>());
    wireOverviewMachine(o);
    MachinepanelInfoByMachineInfo->Add(record, mpanelInfo);
    if (rec)
        rec->MachinepanelInfoByMachineInfo = MachinepanelInfoByMachineInfo;

    // The placing sound and the machine count.
    playEffect(kSoundMachinePlaced);
    UpdateMachineText();
    return record;
}

// Restores one floor image from its saved position. A position that is already occupied is
// skipped, so a repeated call does not stack a second image on the first.
void FaktoryManager::InstantiateMachineFactoryPanel(MachineFactoryPanelInfoPtr info) {
    if (!info || BuildMaschineByPosition.ContainsKey(info->position))
        return;
    const std::int32_t type = toInt(info->selectedMachine);
    if (type < 0 || type >= _MaschineObjectList.Count()) {
        world().services.log.Log("Saved floor image has no machine type " + std::to_string(type));
        return;
    }
    Node* floorNode = _FactoryFloorCG ? &_FactoryFloorCG->node() : nullptr;
    GameObject f = world().Instantiate(_MaschineObjectList[type], floorNode,
                                       Vector3{info->xPosition, info->yPosition, info->zPosition});
    // Entered without a partner on purpose: BuildMaschineInOverviewInstant pairs the first such
    // entry with the machine it builds, so images and machines have to be restored in matching
    // order.
    Objects2Dto3D.Add(f, GameObject());
    BuildMaschineByPosition.Add(info->position, f);
}

MaschineInfoPtr FaktoryManager::BuildMaschineInOverviewInstant(std::int32_t xIndex, std::int32_t yIndex,
                                                               MaschineInfoPtr machineInfo) {
    if (!machineInfo)
        return machineInfo;
    const std::int32_t type = toInt(machineInfo->MaschineType());
    List<GameObject>* places = overviewList(xIndex);
    if (!places || yIndex < 1 || yIndex > places->Count() || type < 0 || type >= _MaschineTemplates.Count()) {
        // A damaged record: the machine is left out rather than put somewhere wrong.
        world().services.log.Log("Saved machine has no overview place (" + std::to_string(xIndex) + ", " +
                                 std::to_string(yIndex) + ")");
        return machineInfo;
    }

    // The animated machine takes the placeholder's place.
    GameObject placeholder = (*places)[yIndex - 1];
    const OverviewSpot spot = takeSpotOf(placeholder);
    GameObject o = world().Instantiate(_MaschineTemplates[type], spot.container);
    o->SetSiblingIndex(spot.sibling);
    nameOverviewMachine(o, xIndex, yIndex);
    MaschineInfoByObj.Add(o, machineInfo);
    ObjectByMachineInfo.Add(machineInfo, o);
    _ActiveMachines.Add(o);
    _MachineAnimators.Add(o->GetComponent<Animator>());

    // The restore left a provisional entry per saved centre that still
    // stands for the machine type rather than a machine: the first one of this
    // machine's type becomes this machine.
    const std::string templateName = o->name.substr(0, o->name.size() - 7);
    const PlayerInfo* rec = saveRecord(*this);
    for (auto [centre, entry] : Instantiated3DMaschines) {
        bool provisional = false;
        if (entry)
            provisional = entry->name == templateName;
        else if (rec)
            provisional = rec->Instantiated3DMaschines->TryGet(centre) &&
                          *rec->Instantiated3DMaschines->TryGet(centre) == type;
        if (!provisional)
            continue;
        const Position c = centre;
        Instantiated3DMaschines.Remove(c);
        Instantiated3DMaschines.Add(c, o);
        break;
    }

    // Pair it with the floor image just restored for it.
    GameObject f;
    for (auto [floorImage, overview] : Objects2Dto3D)
        if (!overview) {
            f = floorImage;
            break;
        }
    if (f) {
        if (NamesPairUp(f->name, o->name))
            Objects2Dto3D.Set(f, o);
        else
            world().services.log.Log("Objects didnt belong together in objects2Dto3D  2: " + f->name +
                                     " and " + o->name);
    }
    Object2DByMachineInfo.Set(machineInfo, f);

    // Its buttons and the machine count.
    wireOverviewMachine(o);
    UpdateMachineText();
    return machineInfo;
}

// Shows the placeholder again at the place a machine has given up. The record's SiblingIndex is
// the column group and its PanelIndex the slot counted from 1.
void FaktoryManager::ActivatePlaceHoldersAfterDeletedMaschine(MaschineInfoPtr mInfo, Position /*pos*/) {
    if (!mInfo)
        return;
    List<GameObject>* places = overviewList(mInfo->SiblingIndex());
    if (!places || places->Count() == 0 || !(*places)[0])
        return;
    // Any placeholder of the group leads to the shared container, so the first one is enough.
    Node* container = (*places)[0]->parent();
    if (!container)
        return;
    std::int32_t machines = 0;
    // Children are recognised as machines by the first letter of their name alone, so another
    // child whose name starts with M would be counted too.
    for (const auto& child : container->children())
        if (!child->name.empty() && child->name[0] == 'M')
            ++machines;
    // A count of exactly four still passes; from five on, the placeholder stays hidden and only a
    // log entry is made.
    if (machines > 4) {
        world().services.log.Log("more than 4 childs active");
        return;
    }
    const std::int32_t slot = mInfo->PanelIndex();
    if (slot >= 1 && slot <= places->Count() && (*places)[slot - 1])
        (*places)[slot - 1]->SetActive(true);
}

bool FaktoryManager::Machine2DCorresponsTo3DMaschine(GameObject _3d, GameObject _2d) {
    // Both tests have to agree: the table must pair exactly these two objects, and their names
    // must belong to the same type.
    const GameObject* partner = Objects2Dto3D.TryGet(_2d);
    if (!partner || !(*partner == _3d) || !_2d || !_3d)
        return false;
    return NamesCorrespondExactly(_2d->name, _3d->name);
}

Position FaktoryManager::getPositionBy2DObject(Maschine m, const List<PlacedMachine>& MachinesList) {
    const std::string typeName = ToString(m);
    const std::int32_t t = toInt(m);
    if (t < 0 || t >= _MaschineObjectList.Count())
        return {0, 0};
    const std::string& templateName = _MaschineObjectList[t].name;
    for (auto [c, f] : BuildMaschineByPosition) {
        if (!f)
            continue;
        const std::string& name = f->name;
        if (name.compare(0, 9, typeName) != 0 || name.size() < 9)
            continue;
        if (MachinesList.Contains({m, c}) || !_UsableMachines->Contains({m, c}))
            continue;
        if (name.size() >= 14 && name.compare(0, 14, templateName) == 0)
            return c;
    }
    return {0, 0};
}

List<std::int32_t> FaktoryManager::GetPlacedMachinesList() {
    List<std::int32_t> counts{0, 0, 0};
    for (const PlacedMachine& entry : *_UsableMachines) {
        const std::int32_t t = toInt(entry.type);
        if (t >= 0 && t < 3)
            counts.Set(t, counts[t] + 1);
    }
    return counts;
}

bool FaktoryManager::UsableMachinesContainsAllThreeMaschines() {
    const List<std::int32_t> counts = GetPlacedMachinesList();
    return counts[0] > 0 && counts[1] > 0 && counts[2] > 0;
}

void FaktoryManager::SwapToMaschineBuild() {
    // A carried floor image never survives a change of view.
    dropCarriedMachine();
    if (!_ContractExplanationActivated)
        return;
    DisableArrows();
    if (_MaschineBuildActive) {
        if (!_FirstMachinePurchase) {
            _FirstMachinePurchase = true;
            if (_ArrowsCGS.Count() > 1 && _ArrowsCGS[1])
                _ArrowsCGS[1]->alpha = 0;
            ActivateNotifyPanel(texts::kBuildModeLeftNotice);
            if (_PurchaseWorkerArrows.Count() > 0 && _PurchaseWorkerArrows[0])
                _PurchaseWorkerArrows[0]->alpha = 1;
        }
        DeaktivatePanelGroup(_FactoryFloorCG);
        DeaktivatePanelGroup(_MaschineSelectionPanel);
        ActivatePanelGroup(_FactoryOverviewBackground);
        _MaschineBuildActive = false;
        if (_SelectedMaschine)
            world().Destroy(_SelectedMaschine);
        _SelectedMaschine = GameObject();
        if (_SwapButtonImage)
            _SwapButtonImage->picture = _MaschineBuildSprite;
        _OpenPanel = PanelTypes::None;
    } else {
        if (!_FirstMachineInfoDone) {
            ActivateNotifyPanel(texts::kBuildModeEnteredNotice);
            _FirstMachineInfoDone = true;
        }
        DeaktivatePanelGroup(_FactoryOverviewBackground);
        ActivatePanelGroup(_FactoryFloorCG);
        ActivatePanelGroup(_MaschineSelectionPanel);
        if (_SwapButtonImage)
            _SwapButtonImage->picture = _FactorySprite;
        _MaschineBuildActive = true;
        DeaktivateOpenOtherPanels();
        _OpenPanel = PanelTypes::FactoryPanel;
    }
}

} // namespace akk
