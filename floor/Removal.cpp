// Taking a placed machine off the floor: the pick-up that starts a move, and
// discarding the carried floor image (a moved machine sells for half its price).
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "floor/FloorGeometry.h"
#include "records/ActivMachineInfo.h"
#include "records/MaschineInfo.h"
#include "view/World.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace akk {

using namespace controller;

namespace {
constexpr std::int32_t kCoinChild = 4;
} // namespace

float FaktoryManager::getDistanceToMaschine(Position one, Position two) {
    return TileDistance(one, two);
}

void FaktoryManager::pickUpMachineUnderTile() {
    const Position* tapped = PositionByTileObj.TryGet(_SelectedTyle);
    if (!tapped)
        return;
    const Position t = *tapped;

    // The nearest machine; of equally near ones the earlier in the table.
    float best = 1000.0f;
    bool found = false;
    Position c;
    GameObject f;
    for (auto [centre, floorImage] : BuildMaschineByPosition) {
        const float d = getDistanceToMaschine(t, centre);
        if (d < best) {
            best = d;
            c = centre;
            f = floorImage;
            found = true;
        }
    }
    if (!found || std::abs(c.X() - t.X()) > 2 || std::abs(c.Y() - t.Y()) > 1 || !f)
        return;

    // The machine picked up, by type and centre.
    _LastPosition = c;
    const std::int32_t k = getIndexInMaschineList(f->name);
    // A refused pick-up leaves the record's choice as it was; the record takes it once the pick-up stands.
    _LastSelectedMachineIndex.setWithoutRecord(k);
    _SelectedMaschineType.setWithoutRecord(static_cast<Maschine>(k));
    const PlacedMachine placed{static_cast<Maschine>(k), c};

    // Machines at work or with money waiting stay where they are.
    for (auto [contract, booked] : *MachinesInUseByContract)
        if (booked && booked->Contains(placed)) {
            ActivateErrorPanel(texts::kBookedToContract);
            inEditMode = false;
            return;
        }
    if (const GameObject* o = Objects2Dto3D.TryGet(f); o && *o) {
        bool placed = false;
        for (auto [record, overview] : ObjectByMachineInfo)
            if (overview == *o) {
                placed = true;
                break;
            }
        Node* coin = placed ? (*o)->GetChild(kCoinChild) : nullptr;
        const PanelGroup* coinGroup = coin ? coin->GetComponent<PanelGroup>() : nullptr;
        if (coinGroup && coinGroup->alpha == 1.0f) {
            ActivateErrorPanel(texts::kCoinNotCollected);
            inEditMode = false;
            return;
        }
    }

    // The floor image is carried from here on.
    PlayerInfo* rec = saveRecord(*this);
    _SelectionActiv = true;
    _SelectedMaschine = f;

    // The machine's record, repairing a lost pairing if need be.
    auto findRecord = [&](bool requireOwnEntry) -> MaschineInfoPtr {
        for (auto [record, overview] : ObjectByMachineInfo) {
            if (!Machine2DCorresponsTo3DMaschine(overview, f))
                continue;
            if (requireOwnEntry) {
                const MaschineInfoPtr* own = MaschineInfoByObj.TryGet(overview);
                if (!own || *own != record)
                    continue;
            }
            return record;
        }
        return nullptr;
    };
    MaschineInfoPtr r = findRecord(true);
    if (!r) {
        world().services.log.Log("mInfo is null.....1");
        if (const GameObject* o = Instantiated3DMaschines.TryGet(c))
            Objects2Dto3D.Set(f, *o);
        r = findRecord(false);
    }
    if (r) {
        _PreviousWorkerAmount = r->WorkerAmount();
        _SelectedMachineInfo = _SelectedMaschineInfo = r;
        _SelectedMaschineID = r->ID();
        if (const PerformanceValues* values = MaschineInfoToUpgrades->TryGet(r)) {
            _LastMaschineUpgrades = *values;
            MaschineInfoToUpgrades->Remove(r);
        }
    } else {
        world().services.log.Log("mInfo is null.....2");
        _SelectedMachineInfo = std::make_shared<MaschineInfo>();
        _SelectedMaschineInfo = std::make_shared<MaschineInfo>();
        _SelectedMaschineID = -1;
    }

    // Off every table: tiles, overview machine, free-machine entry.
    freeUnsuedTiles(c.X(), c.Y());
    destroyUnusedMaschine(c);
    _UsableMachines->Remove(placed);
    setText(_WorkerAmountText, std::to_string(_ActiveMachines.Count()));
    Instantiated3DMaschines.Remove(c);
    _LastSelectedMachineIndex.writeThrough();
    _SelectedMaschineType.writeThrough();
    if (rec) {
        rec->Instantiated3DMaschines->Remove(c);
        rec->_UsableMachines = _UsableMachines;
    }
    BuildMaschineByPosition.Remove(c);

    // The floor image stays put until the finger moves on.
    HighlightTilesInRange();
    inEditMode = true;
}

void FaktoryManager::freeUnsuedTiles(std::int32_t x, std::int32_t y) {
    // Covers 5 by 3 tiles: for a centre of (4,3), X runs from 2 to 6 and Y from 2 to 4. Tiles
    // already listed are skipped so that none is entered twice.
    for (std::int32_t X = x - 2; X <= x + 2; ++X)
        for (std::int32_t Y = y - 1; Y <= y + 1; ++Y) {
            const Position p(X, Y);
            // Only floor tiles are ever free.
            if (TileObjByPosition.ContainsKey(p) && !_AllValidPositions->Contains(p))
                _AllValidPositions->Add(p);
        }
}

void FaktoryManager::destroyUnusedMaschine(Position pos) {
    const GameObject* found = Instantiated3DMaschines.TryGet(pos);
    if (!found)
        return;
    // Object and record are copied out because the removals below delete the table entries these
    // pointers lead to.
    const GameObject o = *found;
    const MaschineInfoPtr* known = MaschineInfoByObj.TryGet(o);
    const MaschineInfoPtr r = known ? *known : nullptr;

    if (r)
        _UsableMachines->Remove({r->MaschineType(), pos});
    MaschineInfoByObj.Remove(o);
    if (r) {
        ObjectByMachineInfo.Remove(r);
        MachinepanelInfoByMachineInfo->Remove(r);
    }
    _ActiveMachines.Remove(o);
    if (o)
        _MachineAnimators.Remove(o->GetComponent<Animator>());
    for (std::int32_t i = 0; i < ActivMachineInfosList->Count(); ++i)
        if ((*ActivMachineInfosList)[i]->machinePosition == pos) {
            ActivMachineInfosList->RemoveAt(i);
            break;
        }
    if (PlayerInfo* rec = saveRecord(*this)) {
        rec->MachinepanelInfoByMachineInfo = MachinepanelInfoByMachineInfo;
        rec->_UsableMachines = _UsableMachines;
        rec->_AllValidPositions = _AllValidPositions;
        rec->machineInfos = ActivMachineInfosList;
    }
    if (r)
        ActivatePlaceHoldersAfterDeletedMaschine(r, pos);
    // Destroyed last, since the steps above still use the object as a key and fetch its Animator.
    world().Destroy(o);
}

void FaktoryManager::EraseMaschine() {
    // Nothing carried: the player is told what the button needs first.
    if (!_SelectionActiv) {
        ActivateErrorPanel(std::string(texts::kChooseMachineFirst));
        return;
    }
    discardFloorImage(_SelectedMaschine, _SelectedMaschineInfo);
    _SelectionActiv = false;
}

void FaktoryManager::EraseMaschine(GameObject g) {
    discardFloorImage(g, _SelectedMachineInfo);
}

void FaktoryManager::discardFloorImage(GameObject floorImage, const MaschineInfoPtr& record) {
    // The tiles lose their highlight.
    for (const GameObject& tile : _HighlightedTiles)
        colourTile(tile, _BaseColorTiles);
    _HighlightedTiles.Clear();

    // A moved machine takes its workers with it.
    if (inEditMode && record) {
        const auto leaving = static_cast<std::int32_t>(record->WorkerAmount());
        _CurrentWorkersAmount = std::max(0, _CurrentWorkersAmount - leaving);
        if (_WorkersSlider)
            _WorkersSlider->SetValue(_WorkersSlider->value() - static_cast<float>(leaving));
    }

    // Gone; a moved machine is sold back for a share of its price.
    // The record keeps the choice of the last pick-up or selection.
    const std::int32_t k = floorImage ? getIndexInMaschineList(floorImage->name) : -1;
    _LastSelectedMachineIndex.setWithoutRecord(k);
    _SelectedMaschineType.setWithoutRecord(static_cast<Maschine>(k));
    world().Destroy(floorImage);
    setText(_WorkerAmountText, std::to_string(_ActiveMachines.Count()));
    if (inEditMode && k >= 0 && k < _MaschineCosts.Count())
        Earn(_MaschineCosts[k] / balance::kSellBackDivisor, floorImage.get());
    // Workers display for the capacity that is left.
    refreshWorkersDisplay();

    // Nothing is carried any more.
    inEditMode = false;
    _PreviousWorkerAmount = 0;
}

void FaktoryManager::dropCarriedMachine() {
    if (!_SelectionActiv)
        return;
    _SelectionActiv = false;
    EraseMaschine(_SelectedMaschine);
}

} // namespace akk
