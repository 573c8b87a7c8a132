#pragma once
// The real factory scene of a new game with the helpers of build mode: taps
// delivered during a frame as input is (so destroyed objects read absent only
// from the frame's end), and the floor invariant checked after every tap.
// BuildModeFixture starts in build mode.
#include "controller/FaktoryManager.h"
#include "records/ActivMachineInfo.h"
#include "records/MachineFactoryPanelInfo.h"
#include "support/FactoryFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace akk::testing {

// Runs queued actions in the update phase of the next frame.
class FrameActions : public Component {
public:
    std::vector<std::function<void()>> queued;
    void Update(float) override {
        auto now = std::move(queued);
        queued.clear();
        for (auto& a : now)
            a();
    }
};

inline std::vector<Position> FootprintOf(Position c) {
    std::vector<Position> out;
    for (std::int32_t x = c.X() - 2; x <= c.X() + 2; ++x)
        for (std::int32_t y = c.Y() - 1; y <= c.Y() + 1; ++y)
            out.emplace_back(x, y);
    return out;
}

// Every placed machine is in each floor and overview table once, its tiles
// are taken, and it is free for contracts or booked to exactly one; the free
// list holds only floor tiles, each once.
inline ::testing::AssertionResult FloorInvariantHolds(FaktoryManager& fm) {
    std::set<std::pair<std::int32_t, std::int32_t>> free;
    for (const Position& p : *fm._AllValidPositions) {
        if (p.X() < 0 || p.X() > 19 || p.Y() < 0 || p.Y() > 11)
            return ::testing::AssertionFailure() << "free list holds " << p.ToString();
        if (!free.insert({p.X(), p.Y()}).second)
            return ::testing::AssertionFailure() << "free list holds " << p.ToString() << " twice";
    }
    const std::int32_t placed = fm.BuildMaschineByPosition.Count();
    if (fm.Instantiated3DMaschines.Count() != placed || fm.ActivMachineInfosList->Count() != placed ||
        fm.MachinepanelInfoByMachineInfo->Count() != placed)
        return ::testing::AssertionFailure() << "tables disagree: floor images " << placed
                                             << ", overview machines " << fm.Instantiated3DMaschines.Count()
                                             << ", machine infos " << fm.ActivMachineInfosList->Count()
                                             << ", panel infos " << fm.MachinepanelInfoByMachineInfo->Count();
    for (auto [c, floorImage] : fm.BuildMaschineByPosition) {
        if (!fm.Instantiated3DMaschines.ContainsKey(c))
            return ::testing::AssertionFailure() << "no overview machine at " << c.ToString();
        int infos = 0, panels = 0;
        for (const auto& info : *fm.ActivMachineInfosList)
            infos += info->machinePosition == c;
        for (auto [record, panel] : *fm.MachinepanelInfoByMachineInfo)
            panels += panel->position == c;
        if (infos != 1 || panels != 1)
            return ::testing::AssertionFailure()
                   << c.ToString() << " has " << infos << " machine infos and " << panels << " panel infos";
        for (const Position& p : FootprintOf(c))
            if (free.count({p.X(), p.Y()}))
                return ::testing::AssertionFailure()
                       << "tile " << p.ToString() << " of " << c.ToString() << " is listed free";
        if (!floorImage)
            return ::testing::AssertionFailure() << "floor image at " << c.ToString() << " is gone";
        const PlacedMachine placed{static_cast<Maschine>(fm.getIndexInMaschineList(floorImage->name)), c};
        int uses = 0;
        for (const PlacedMachine& m : *fm._UsableMachines)
            uses += m == placed;
        for (auto [contract, booked] : *fm.MachinesInUseByContract)
            for (const PlacedMachine& m : *booked)
                uses += m == placed;
        if (uses != 1)
            return ::testing::AssertionFailure()
                   << "machine at " << c.ToString() << " is listed " << uses << " times as free or booked";
    }
    return ::testing::AssertionSuccess();
}

class FloorFixture : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        StartNewGame();
        actions = &world.Create("TestActions")->AddComponent<FrameActions>();
        world.Frame(0.0f);
    }

    // One frame in which the action happens during the update phase.
    void InFrame(std::function<void()> action) {
        actions->queued.push_back(std::move(action));
        world.Frame(kDt);
    }
    // The first close of the board opens the way to build mode; then the "Bauen" button.
    void EnterBuildMode() {
        InFrame([this] {
            fm->ActivateAuftragsÜbersichtPanel();
            fm->DeaktivateAuftragsÜbersichtPanel();
        });
        Click(parts.navBuild);
        ASSERT_TRUE(fm->_MaschineBuildActive);
    }
    // A tap on a button; the floor invariant holds after it as after a tile tap.
    void Click(Button* b) {
        InFrame([b] { b->Click(); });
        EXPECT_TRUE(FloorInvariantHolds(*fm)) << "after a tap on " << b->node().name;
    }
    Button* MachineButton(std::int32_t k) {
        Node* panel = &fm->_MaschineSelectionPanel->node();
        return panel->Find("MaschineButton" + std::to_string(k + 1))->GetComponent<Button>();
    }
    Button* EraseButton() {
        return fm->_MaschineSelectionPanel->node().Find("EraseButton")->GetComponent<Button>();
    }
    void Choose(std::int32_t k) { Click(MachineButton(k)); }

    GameObject Tile(std::int32_t x, std::int32_t y) { return fm->TileObjByPosition.at(Position(x, y)); }
    void Hover(std::int32_t x, std::int32_t y) {
        GameObject t = Tile(x, y);
        InFrame([this, t] { world.EnterObject(t); });
    }
    // A finger on a tile: pointer-enter, then the press; the invariant must hold afterwards.
    void TapTile(std::int32_t x, std::int32_t y) {
        GameObject t = Tile(x, y);
        InFrame([this, t] { world.TapObject(t); });
        EXPECT_TRUE(FloorInvariantHolds(*fm)) << "after a tap on (" << x << ", " << y << ")";
    }
    // Chooses a type and puts the machine down with its centre on a tile.
    void PlaceAt(std::int32_t k, Position c) {
        Choose(k);
        TapTile(c.X(), c.Y());
        ASSERT_TRUE(fm->BuildMaschineByPosition.ContainsKey(c)) << "no machine at " << c.ToString();
    }
    void SetPrice(std::int32_t k, std::int32_t price) { fm->_MaschineCosts.Set(k, price); }
    void SetMoney(std::int32_t money) {
        fm->_CurrentMoneyAmount.setWithoutRecord(money);
        record().currentMoneyAmount = money;
    }
    Color TileColor(std::int32_t x, std::int32_t y) { return Tile(x, y)->GetComponent<Image>()->color; }
    MaschineInfoPtr RecordAt(Position c) {
        for (const auto& info : *fm->ActivMachineInfosList)
            if (info->machinePosition == c)
                return info->machineInfo;
        return nullptr;
    }
    bool ErrorShown(const std::string& text) const {
        return fm->_ErrorPanel->shown() && fm->_ErrorPanelText->text == text;
    }

    static constexpr float kDt = 1.0f / 60.0f;
    FrameActions* actions = nullptr;
};

// In build mode, with money for as many machines as the floor holds.
class BuildModeFixture : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        EnterBuildMode();
        // The introduction's notices so far (the welcome, the board, build
        // mode) would otherwise stand in line before every later message.
        PutAwayMessages();
        SetMoney(1000000);
    }
};

} // namespace akk::testing
