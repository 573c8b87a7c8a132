// Build mode on the tile floor: hover and highlight, the suggested free place,
// choosing a machine type, the tap dispatch and putting a machine down.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "floor/FloorGeometry.h"
#include "floor/MaschinenElem.h"
#include "floor/TileSkript.h"
#include "records/ActivMachineInfo.h"
#include "records/MachineFactoryPanelInfo.h"
#include "records/MaschineInfo.h"
#include "shell/ZoomScript.h"
#include "view/World.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace akk {

using namespace controller;

void FaktoryManager::TileMouseOver(GameObject tile) {
    if (_SelectedMaschine) {
        if (tile) {
            _SelectedMaschine->setPosition(tile->position());
            keepPreviewOnFloor();
        }
        _SelectedTyle = tile;
        HighlightTilesInRange();
    } else {
        _SelectedTyle = tile;
    }
}

// Over a tile near the floor's edge the machine's footprint does not fit (its
// tiles light as not buildable); its picture stays on the floor, at the edge,
// rather than hanging over it. Where it fits, it stands on its tile as before.
void FaktoryManager::keepPreviewOnFloor() {
    const GameObject* first = TileObjByPosition.TryGet(Position(0, 0));
    const GameObject* last = TileObjByPosition.TryGet(Position(19, 11));
    Node* image = _SelectedMaschine.get();
    if (!first || !last || !*first || !*last || !image)
        return;
    World& w = world();
    const World::Box a = w.WorldRect(**first), b = w.WorldRect(**last), m = w.WorldRect(*image);
    const World::Box floor{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                           std::max(a.y1, b.y1)};
    auto inside = [](float lo, float hi, float from, float to) {
        return lo < from ? from - lo : (hi > to ? to - hi : 0.0f);
    };
    const float dx = inside(m.x0, m.x1, floor.x0, floor.x1);
    const float dy = inside(m.y0, m.y1, floor.y0, floor.y1);
    if (dx != 0 || dy != 0) {
        const Vector3 p = image->position();
        image->setPosition({p.x + dx, p.y + dy, p.z});
    }
}

void FaktoryManager::HighlightTilesInRange() {
    _PositionsBuildable = true;

    Position range(2, 1);
    if (const Position* r = MaschineHeightAndWithByEnum.TryGet(_SelectedMaschineType))
        range = *r;
    for (const GameObject& tile : _HighlightedTiles)
        colourTile(tile, _BaseColorTiles);
    _HighlightedTiles.Clear();

    const Position* centre = PositionByTileObj.TryGet(_SelectedTyle);
    List<Position> free;
    if (centre)
        free = GetPositionsInRange(*centre, range);
    const std::int32_t footprint = (2 * range.X() + 1) * (2 * range.Y() + 1);
    const bool buildable = centre && free.Count() == footprint;
    if (!buildable)
        _PositionsBuildable = false;
    for (const Position& p : free) {
        GameObject tile;
        if (!TileObjByPosition.TryGetValue(p, tile))
            continue;
        colourTile(tile, buildable ? _HighlightedColor : _NotBuildableColor);
        _HighlightedTiles.Add(tile);
    }
}

List<Position> FaktoryManager::GetPositionsInRange(Position currentPosition, Position Range) {
    List<Position> out;
    for (std::int32_t x = currentPosition.X() - Range.X(); x <= currentPosition.X() + Range.X(); ++x)
        for (std::int32_t y = currentPosition.Y() - Range.Y(); y <= currentPosition.Y() + Range.Y(); ++y)
            if (_AllValidPositions->Contains(Position(x, y)))
                out.Add(Position(x, y));
    return out;
}

Position FaktoryManager::GetMinPositionOfHightlightedTyles() {
    Position m(100, 100);
    for (const GameObject& tile : _HighlightedTiles) {
        const Position* p = PositionByTileObj.TryGet(tile);
        if (p && p->Y() <= m.Y() && p->X() <= m.X())
            m = *p;
    }
    return m;
}

Vector3 FaktoryManager::FindAvailablePositionToInstantiate() {
    std::vector<Position> w(_AllValidPositions->begin(), _AllValidPositions->end());
    SortByFallingY(w);
    for (const Position& c : w) {
        bool free = true;
        for (std::int32_t dx = -2; dx <= 2 && free; dx += 2)
            for (std::int32_t dy = -1; dy <= 1 && free; ++dy)
                free = _AllValidPositions->Contains(Position(c.X() + dx, c.Y() + dy));
        if (!free)
            continue;
        GameObject tile;
        if (!TileObjByPosition.TryGetValue(c, tile) || !tile)
            continue;
        if (auto* relay = tile->GetComponent<TileSkript>())
            relay->OnPointerEnter();
        else
            TileMouseOver(tile);
        return tile->position();
    }
    return {0, 0, 0};
}

void FaktoryManager::SelectMaschine(std::int32_t Index) {
    if (Index < 0 || Index >= _MaschineObjectList.Count())
        return;
    // A picked-up machine keeps its own type: choosing another one now would
    // turn the moved machine into a free machine of the new type.
    if (inEditMode)
        return;
    Vector3 p = FindAvailablePositionToInstantiate();
    if (p == Vector3{0, 0, 0}) {
        ActivateErrorPanel(texts::kNoPlaceLeft);
        return;
    }
    _LastSelectedMachineIndex = Index;
    _SelectedMaschineType = static_cast<Maschine>(Index);
    _SelectionActiv = true;
    if (_SelectedMaschine) {
        p = _SelectedMaschine->position();
        world().Destroy(_SelectedMaschine);
    }
    Node* floorNode = _FactoryFloorCG ? &_FactoryFloorCG->node() : nullptr;
    _SelectedMaschine = world().Instantiate(_MaschineObjectList[Index], floorNode, p);
    HighlightTilesInRange();

    // A floor image not yet paired with an overview machine is dropped for the
    // new one, unless it is already gone (then a later commit clears it).
    for (auto [floorImage, overview] : Objects2Dto3D) {
        if (overview)
            continue;
        if (floorImage) {
            const GameObject stale = floorImage;
            Objects2Dto3D.Remove(stale);
        }
        break;
    }
    Objects2Dto3D.Add(_SelectedMaschine, GameObject());
}

void FaktoryManager::TileMouseClick() {
    if (_SelectionActiv) {
        if (_PositionsBuildable)
            placeCarriedMachine();
        return;
    }
    pickUpMachineUnderTile();
}

void FaktoryManager::showWorkerFigures(GameObject overviewMachine, float workers) {
    if (!overviewMachine)
        return;
    auto* elem = overviewMachine->GetComponent<MaschinenElem>();
    if (!elem)
        return;
    const auto n = static_cast<std::int32_t>(workers);
    if (n == 1) {
        elem->ActivateWorker(1);
    } else if (n == 2) {
        elem->ActivateWorker(1);
        elem->ActivateWorker(2);
    }
}

void FaktoryManager::placeCarriedMachine() {
    const Position* centre = PositionByTileObj.TryGet(_SelectedTyle);
    const std::int32_t k = _LastSelectedMachineIndex;
    if (!centre || !_SelectedMaschine || k < 0 || k >= _MaschineTemplates.Count() ||
        k >= _MaschineCosts.Count())
        return;
    const Position c = *centre;
    PlayerInfo* rec = saveRecord(*this);
    const Maschine type = static_cast<Maschine>(k);

    // A new machine is paid when it is put down; a moved one is free.
    if (!inEditMode && !Spend(_MaschineCosts[k], _SelectedMaschine.get()))
        return;
    // The machine is free for contracts and its tiles are taken.
    _UsableMachines->Add({type, c});
    UpdateContractInfos();
    UpdateMoneyText();
    for (const GameObject& tile : _HighlightedTiles)
        if (const Position* p = PositionByTileObj.TryGet(tile))
            _AllValidPositions->Remove(*p);
    BuildMaschineByPosition.Add(c, _SelectedMaschine);

    // Only a moved machine can already have a record for this floor image;
    // a floor image moved several times has one per move, the latest last.
    MaschineInfoPtr earlier;
    for (auto [record, floorImage] : Object2DByMachineInfo)
        if (floorImage == _SelectedMaschine)
            earlier = record;
    if (earlier) {
        _SelectedMachineInfo = _SelectedMaschineInfo = earlier;
        _SelectedMaschineID = earlier->ID();
    }

    // Where the floor image stands, and its counterpart in the overview.
    auto info = std::make_shared<MachineFactoryPanelInfo>();
    info->position = c;
    // Kept as it stands with the hall unzoomed, so a restart finds it on its tiles.
    const Vector3 wp = ZoomScript::RestingPosition(*_SelectedMaschine);
    info->xPosition = wp.x;
    info->yPosition = wp.y;
    info->zPosition = wp.z;
    info->selectedMachine = type;
    MaschineInfoPtr record = BuildMaschineInOverview(info);
    world().services.log.Log("MaschineType: " + ToString(record->MaschineType()) +
                             ", real one: " + ToString(type));
    _SelectedMachineInfo = _SelectedMaschineInfo = record;

    // Performance values: a moved machine keeps its own.
    MaschineInfoToUpgrades->Add(record, inEditMode ? _LastMaschineUpgrades : kNewMachineValues);

    // The tiles lose their highlight, build mode's arrow lights once all three types stand, and the
    // machine joins the placed ones.
    for (const GameObject& tile : _HighlightedTiles)
        colourTile(tile, _BaseColorTiles);
    if (UsableMachinesContainsAllThreeMaschines() && _FinishedContracts < 1 && _ArrowsCGS.Count() > 1 &&
        _ArrowsCGS[1])
        _ArrowsCGS[1]->alpha = 1;
    _HighlightedTiles.Clear();
    _SelectionActiv = false;
    ActivMachineInfosList->Add(std::make_shared<ActivMachineInfo>(c, record));
    if (rec) {
        rec->_UsableMachines = _UsableMachines;
        rec->_AllValidPositions = _AllValidPositions;
        rec->machineInfos = ActivMachineInfosList;
        rec->MaschineInfoToUpgrades = MaschineInfoToUpgrades;
    }

    // Worker figures of a moved machine, and the repair of a floor image
    // the commit could not pair.
    const GameObject* partner = Objects2Dto3D.TryGet(_SelectedMaschine);
    if (_PreviousWorkerAmount > 0 && record->WorkerAmount() > 0 && partner && *partner) {
        showWorkerFigures(*partner, _PreviousWorkerAmount);
    } else if (partner && !*partner) {
        world().services.log.Log("obj2d3d de SelectedMaschine is null");
        for (auto [centreTile, overview] : Instantiated3DMaschines) {
            bool paired = false;
            for (auto [floorImage, other] : Objects2Dto3D)
                if (other == overview) {
                    paired = true;
                    break;
                }
            if (paired)
                continue;
            const GameObject o = overview;
            Objects2Dto3D.Set(_SelectedMaschine, o);
            showWorkerFigures(o, _PreviousWorkerAmount);
            world().services.log.Log("Solved it with obj2d3d");
            break;
        }
    }

    // Workers display: the machines' workers, out of two per machine.
    std::int32_t amount = 0;
    for (auto [machine, overview] : ObjectByMachineInfo)
        amount += static_cast<std::int32_t>(machine->WorkerAmount());
    _CurrentWorkersAmount = amount;
    refreshWorkersDisplay();
    if (_WorkersSlider) {
        if (_WorkersSlider->maxValue > _WorkersSlider->value() && _BuyWorkersButton) {
            _BuyWorkersButton->interactable = true;
            setText(childLabel(_BuyWorkersButton, 1), texts::kHireWorker);
            if (Node* deco = _BuyWorkersButton->node().GetChild(2))
                deco->SetActive(true);
        }
    }

    // Nothing is carried any more.
    _SelectedMaschine = GameObject();
    _PreviousWorkerAmount = 0;
    _SelectedMaschineID = -1;
    inEditMode = false;
}

std::int32_t FaktoryManager::getIndexInMaschineList(const std::string& name) {
    if (name.size() < 14)
        return -1;
    const std::string head = name.substr(0, 14);
    for (std::int32_t i = 0; i < _MaschineObjectList.Count(); ++i)
        if (_MaschineObjectList[i].name == head)
            return i;
    return -1;
}

void FaktoryManager::UpdateMachineText() {
    setText(_WorkerAmountText, std::to_string(_ActiveMachines.Count()));
}

} // namespace akk
