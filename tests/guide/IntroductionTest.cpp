// The guided introduction from the welcome to the first coin collected,
// through the real scene's buttons, once straight through and once with the
// game closed and started again after every step.
#include "guide/GuideFixture.h"

#include "catalogue/ProduktSheet.h"
#include "records/MaschineInfo.h"

#include <functional>
#include <tuple>
#include <vector>

namespace akk::testing {
namespace {

class Introduction : public GuideFixture {
protected:
    struct Step {
        const char* what;
        std::function<void()> act;
        ArrowSet arrows;          // what the player sees after the step
        std::string notice;       // the notice on screen after it, "" for none
        ArrowSet afterRestart;    // what a restarted game shows (no notice ever)
        bool needsNotice = false; // a "Weiter" on a notice that a restart has put away
    };

    // --- what the player does, from wherever the game stands ---
    void ReadNotice() {
        if (!Notice().empty())
            Continue();
    }
    // A panel opened through its navigation button, unless it shows already.
    void OpenThrough(Button* nav, PanelGroup* panel) {
        if (!Visible(panel))
            Tap(nav);
        ASSERT_TRUE(panel->shown());
    }
    void OpenBoard() { OpenThrough(parts.navContracts, fm->_AuftragsÜbersichtPanel); }
    void OpenFirstOffer() {
        OpenBoard();
        auto first = fm->AuftragByObj.First();
        ASSERT_TRUE(first);
        offer = first->second;
        Tap(*first->first);
        ASSERT_TRUE(fm->_AuftragsDetailPanel->shown());
    }
    // "Zurück" leads to the board, its close button to the hall.
    void BackToHall() {
        if (Visible(fm->_AuftragsDetailPanel))
            Tap(In(fm->_AuftragsDetailPanel, "BackButton"));
        OpenBoard();
        Tap(In(fm->_AuftragsÜbersichtPanel, "CloseButton"));
        ASSERT_EQ(fm->_OpenPanel, PanelTypes::None);
    }
    void EnterBuildMode() {
        if (!fm->_MaschineBuildActive)
            Tap(parts.navBuild);
        ASSERT_TRUE(fm->_MaschineBuildActive);
    }
    // One machine of each type on the bottom row of the floor, unless already there.
    void PlaceThreeMachines() {
        EnterBuildMode();
        ReadNotice();
        for (std::int32_t k = 0; k < 3; ++k) {
            const Position centre(2 + 5 * k, 1);
            if (fm->BuildMaschineByPosition.ContainsKey(centre))
                continue;
            Tap(*fm->_MaschineSelectionPanel->node().Find("MaschineButton" + std::to_string(k + 1)));
            Tap(*fm->TileObjByPosition.at(centre));
            ASSERT_TRUE(fm->BuildMaschineByPosition.ContainsKey(centre)) << "machine " << k + 1;
        }
    }
    void LeaveBuildMode() {
        if (!fm->_MaschineBuildActive)
            Tap(parts.navBuild); // a restarted game starts in the hall
        Tap(parts.navBuild);
        ASSERT_FALSE(fm->_MaschineBuildActive);
    }
    void OpenWorkers() { OpenThrough(parts.navWorkers, fm->_WorkersPanelCG); }
    void HireThree() {
        OpenWorkers();
        while (fm->_ArbeiterAnzahl < 3)
            Tap(fm->_BuyWorkersButton);
    }
    void CloseWorkers() {
        OpenWorkers();
        Tap(In(fm->_WorkersPanelCG, "CloseButton"));
    }
    void OpenStore() { OpenThrough(parts.navMaterials, fm->_StorepanelCG); }
    // Lots of 100 of each material until the first offer's needs are met.
    void BuyForFirstOffer() {
        OpenStore();
        const AufgabePtr c = (*fm->_PossibleContracts)[0];
        const ProduktCost n = fm->PSInstance->GetProduktCost(c->produkt);
        const std::int32_t need[4] = {n.lithium * c->anzahl, n.graphit * c->anzahl, n.aluminium * c->anzahl,
                                      n.kunstoff * c->anzahl};
        const Mirrored<std::int32_t>* stock[4] = {&fm->_CurrentLithiumAmount, &fm->_CurrentGraphitAmount,
                                                  &fm->_CurrentAluminiumAmount, &fm->_CurrentKunstoffAmount};
        const char* columns[4] = {"MaterialLithium", "MaterialGraphit", "MaterialAluminium",
                                  "MaterialKunstoff"};
        for (int i = 0; i < 4; ++i) {
            Node& buy = *In(fm->_StorepanelCG, columns[i]).Find("BuyButton");
            while (*stock[i] < need[i])
                Tap(buy);
        }
    }
    void CloseStore() {
        OpenStore();
        Tap(In(fm->_StorepanelCG, "CloseButton"));
    }
    void Accept() {
        if (!Visible(fm->_AuftragsDetailPanel))
            OpenFirstOffer();
        offer = fm->_CurrentSelectedContract;
        Tap(In(fm->_AuftragsDetailPanel, "AcceptButton"));
        ASSERT_TRUE(fm->_ActiveContractsInfos->Contains(offer));
    }
    void OpenRunning() { Tap(parts.navRunningContracts); }
    void RunToTheEnd() {
        if (Visible(fm->_ActiveContractPanel))
            Tap(In(fm->_ActiveContractPanel, "CloseButton"));
        for (int i = 0; i < 20000 && fm->_FinishedContracts == 0; ++i)
            world.Frame(kStep);
        ASSERT_EQ(fm->_FinishedContracts, 1);
        // The first contract strikes no event, so its notice is the last word.
        Frames(2);
    }
    void CollectCoin() {
        ReadNotice();
        moneyBefore = fm->_CurrentMoneyAmount;
        toCollect = fm->_MoneyToCollect;
        // The coin the arrow points at: the arrow's tip is on its card's top
        // edge, above the coin, and its words are beside the coin.
        world.ApplyLayout();
        GameObject coin;
        for (auto [centre, machine] : fm->Instantiated3DMaschines)
            if (const auto* elem = machine->GetComponent<MaschinenElem>(); Visible(elem->_ArrowCG)) {
                coin = machine->Child(4);
                const World::Box arrow = world.WorldRect(elem->_ArrowCG->node());
                const World::Box at = world.WorldRect(*coin);
                EXPECT_GT((arrow.x0 + arrow.x1) / 2, at.x0);
                EXPECT_LT((arrow.x0 + arrow.x1) / 2, at.x1);
                EXPECT_GE(arrow.y0, at.y1) << "above the coin";
                EXPECT_LT(arrow.y0 - at.y1, 90)
                    << "and close to it " << coin->localPosition().y << " " << coin->parent()->name << " "
                    << world.WorldRect(*coin->parent()).y1 << " " << arrow.y0 << " " << at.y0 << " "
                    << coin->rect.pivot.y;
                EXPECT_TRUE(TextSeenByPlayer(
                    elem->_ArrowCG->node().Find("CollectHint")->GetComponentInChildren<TextLabel>()));
            }
        ASSERT_TRUE(coin) << "no arrow on a coin";
        ASSERT_TRUE(Visible(coin.get()));
        Tap(*coin->GetChild(0));
    }

    // Everything a restart must keep, as one comparable value.
    auto Kept() const {
        const FaktoryManager& m = *fm;
        return std::make_tuple(
            std::vector<bool>{m._FirstTimerPanel, m._FirstContract, m._FirstMachinePurchase,
                              m._FirstMaterialPurchase, m._FirstMachineExplenation,
                              m._ContractExplanationActivated, m._SecondContractNoticeActive,
                              m._FirstContractAccepted, m._FirstWorkerPurchase, m._FirstDetailsArrow,
                              m._FirstMachineInfoDone, m._FirstContractFinished, m._WorkerNotificationgiven,
                              m.arrowForSmartFactoryActivated},
            std::vector<std::int32_t>{m._CurrentMoneyAmount, m._ArbeiterAnzahl, m._CurrentLithiumAmount,
                                      m._CurrentGraphitAmount, m._CurrentAluminiumAmount,
                                      m._CurrentKunstoffAmount, m._FinishedContracts, m._MoneyToCollect,
                                      m.BuildMaschineByPosition.Count(), m._ActiveContractsInfos->Count()});
    }

    std::vector<Step> Steps() {
        using namespace texts;
        const std::string n0(kNotices[0].text), n1(kNotices[1].text);
        // clang-format off
        // A step per row: its name and what the player does; beneath, the arrows and
        // the notice after it, the arrows of a game restarted after it, and (true)
        // whether it taps a notice's "Weiter", which a restart has put away.
        return {
            {"new game",                              [] {},
             {},                                    n0,                           {"ArrowAuftraege"}},
            {"Weiter on the welcome",                 [this] { Continue(); },
             {},                                    n1,                           {"ArrowAuftraege"}, true},
            {"Weiter on the first contract's notice", [this] { Continue(); },
             {"ArrowAuftraege"},                    "",                           {"ArrowAuftraege"}, true},
            // The board's backdrop dims the navigation bar: its arrow waits.
            {"board opened",                          [this] { OpenBoard(); },
             {"BoardEntryArrow"},                   "",                           {"ArrowAuftraege"}},
            // Nothing can be accepted yet, so no arrow at the accept button.
            {"first offer opened",                    [this] { OpenFirstOffer(); },
             {},                                    "",                           {"ArrowAuftraege"}},
            {"board closed the first time",           [this] { BackToHall(); },
             {"ArrowBauen"},                        kFirstBoardCloseNotice,       {"ArrowBauen"}},
            {"build mode opened",                     [this] { ReadNotice(); EnterBuildMode(); },
             {},                                    kBuildModeEnteredNotice,      {"ArrowBauen"}},
            {"three machines placed",                 [this] { PlaceThreeMachines(); },
             {"ArrowBauen"},                        "",                           {"ArrowBauen"}},
            {"build mode left",                       [this] { LeaveBuildMode(); },
             {"ArrowMitarbeiter"},                  kBuildModeLeftNotice,         {"ArrowMitarbeiter"}},
            {"workers panel opened",                  [this] { ReadNotice(); OpenWorkers(); },
             {"ArrowEinstellen"},                   "",                           {"ArrowMitarbeiter"}},
            {"three workers hired",                   [this] { HireThree(); },
             {},                                    "",                           {"ArrowRohstoffe"}},
            {"workers panel closed",                  [this] { CloseWorkers(); },
             {"ArrowRohstoffe"},                    kMaterialsNeededNotice,       {"ArrowRohstoffe"}},
            {"materials bought",                      [this] { ReadNotice(); BuyForFirstOffer(); },
             {},                                    "",                           {"ArrowRohstoffe"}},
            {"store closed",                          [this] { BuyForFirstOffer(); CloseStore(); },
             {"ArrowAuftraege"},                    kReadyForFirstContractNotice, {"ArrowAuftraege"}},
            {"first offer opened again",              [this] { ReadNotice(); OpenFirstOffer(); },
             {"ContractAcceptArrow"},               "",                           {"ArrowAuftraege"}},
            {"contract accepted",                     [this] { Accept(); },
             {"ArrowAktiveAuftraege"},              kFirstAcceptNotice,           {"ArrowAktiveAuftraege"}},
            {"running contracts opened",              [this] { ReadNotice(); OpenRunning(); },
             {},                                    "",                           {}},
            // The arrow on the first coin says that a tap collects it.
            {"contract finished",                     [this] { RunToTheEnd(); },
             {"CoinArrow"},                         kFirstFinishedNotice,         {"CoinArrow"}},
            {"coin collected",                        [this] { CollectCoin(); },
             {},                                    "",                           {}},
        };
        // clang-format on
    }

    void Play(bool restartAfterEachStep) {
        for (const Step& s : Steps()) {
            if (restartAfterEachStep && s.needsNotice)
                continue;
            SCOPED_TRACE(s.what);
            s.act();
            if (HasFatalFailure())
                return;
            EXPECT_EQ(Arrows(), s.arrows);
            EXPECT_EQ(Notice(), s.notice);
            if (!restartAfterEachStep)
                continue;
            const auto kept = Kept();
            Restart();
            SCOPED_TRACE("after a restart");
            EXPECT_EQ(Kept(), kept);
            EXPECT_EQ(Notice(), "") << "the chain does not start again";
            EXPECT_EQ(Arrows(), s.afterRestart);
            EXPECT_EQ(fm->_CurrentNotifyIndex, 1);
        }
        // The first contract is done and its income is in the purse.
        EXPECT_EQ(fm->_FinishedContracts, 1);
        EXPECT_EQ(fm->_MoneyToCollect, 0);
        EXPECT_GT(toCollect, 0);
        EXPECT_EQ(fm->_CurrentMoneyAmount, moneyBefore + toCollect);
        EXPECT_EQ(fm->_CurrentNotifyIndex, 1) << "nothing moves the chain past its first run";
    }

    AufgabePtr offer;
    std::int32_t moneyBefore = 0;
    std::int32_t toCollect = 0;
};

TEST_F(Introduction, LeadsANewPlayerFromTheWelcomeToTheFirstCoin) {
    Play(false);
}

TEST_F(Introduction, ARestartAfterAnyStepRepeatsNothingAndLosesNothing) {
    Play(true);
}

} // namespace
} // namespace akk::testing
