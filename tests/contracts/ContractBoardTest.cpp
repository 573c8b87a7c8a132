// The contract board and the detail view on the real scene.
#include "floor/FloorFixture.h"

#include "contracts/AuftragElem.h"
#include "scene/SceneKit.h"

#include <memory>

namespace akk::testing {
namespace {

constexpr const char* kFirstCloseNotice =
    "Auf Basis der Auftragsdaten können Sie nun die benötigten Maschinen erwerben, Mitarbeiter einstellen "
    "und "
    "entsprechende Rohstoffe einkaufen. \n \nDank Ihrer Investitionen, können wir direkt die benötigten "
    "Maschinen erwerben und in der Produktionshalle platzieren.";

// An offer with known figures. It carries no machine counts yet: these are settled when the board
// first shows it, unless a test fills them in before.
AufgabePtr Offer(Produkt p, std::int32_t anzahl, std::int32_t workers, float hours, float xp, float income) {
    return std::make_shared<Aufgabe>(p, LeistungsSpektrum::Niedrig, anzahl, workers, hours, xp, income);
}

// Works the board through its real buttons, so that a test covers the click as well as the
// controller's reaction. Offers changes only the list of contracts and makes no entries, so it has
// to come before Open for the board to show the new list.
class Board : public FloorFixture {
protected:
    // Replaces the generated offers by known ones (the record shares the list).
    void Offers(std::initializer_list<AufgabePtr> offers) {
        fm->_PossibleContracts->Clear();
        for (const AufgabePtr& a : offers)
            fm->_PossibleContracts->Add(a);
    }
    void Open() { Click(parts.navContracts); }
    void Close() {
        Button* close =
            scenekit::CardOf(*fm->_AuftragsÜbersichtPanel).Find("CloseButton")->GetComponent<Button>();
        Click(close);
    }
    // The live entries in the order they hang below the panel. Destroyed ones are skipped, since a
    // removed entry may still be among the children for a while and would be counted as well.
    std::vector<AuftragElem*> Entries() {
        std::vector<AuftragElem*> out;
        for (const auto& child : fm->_AuftragsInnerPanel->children())
            if (!child->destroyed())
                out.push_back(child->GetComponent<AuftragElem>());
        return out;
    }
};

TEST_F(Board, OffersWithoutAThirdMachineShrinkOnceAtTheFirstLook) {
    Offers({Offer(Produkt::Smartphone, 100, 3, 1, 50, 1000), Offer(Produkt::Notebook, 900, 3, 2, 562, 6750)});
    random.Push(0); // first offer: no type-3 machine
    random.Push(1); // second offer: one
    Open();
    const AufgabePtr small = (*fm->_PossibleContracts)[0];
    const AufgabePtr kept = (*fm->_PossibleContracts)[1];
    EXPECT_EQ(small->anzahl, 0);
    // An offer that gets by without the third machine keeps 66 % of its experience and income: 50
    // becomes 33 and 1000 becomes 660. The second offer drew a third machine and keeps its
    // figures.
    EXPECT_EQ(small->erfahrung, 33.0f);
    EXPECT_EQ(small->einkommen, 660.0f);
    EXPECT_EQ(kept->anzahl, 900);
    const std::vector<AuftragElem*> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->_BeschreibungsText->text, "0x Akkus für Smartphone");
    EXPECT_EQ(entries[0]->_EinkommenText->text, "660 VELK$");
    EXPECT_EQ(entries[1]->_BeschreibungsText->text, "900x Akkus für Notebook");
    EXPECT_EQ(entries[0]->currentAufgabe, small);

    // Looked at again: no new draw, no second shrink.
    const std::size_t draws = random.Draws().size();
    Close();
    Open();
    EXPECT_EQ(random.Draws().size(), draws);
    EXPECT_EQ(small->einkommen, 660.0f);
    EXPECT_EQ(Entries().size(), 2u) << "the entries are refilled, not made anew";

    // The detail view shows the machine counts of the shrunk offer.
    Click(entries[0]->node().GetComponent<Button>());
    // The draw of 0 comes back here as the missing third machine, while the first two types stay
    // at one each.
    EXPECT_EQ(fm->_NeededMachinenAmountTexts[0]->text, "1x");
    EXPECT_EQ(fm->_NeededMachinenAmountTexts[1]->text, "1x");
    EXPECT_EQ(fm->_NeededMachinenAmountTexts[2]->text, "0x");
}

TEST_F(Board, DetailViewShowsWhatAnOfferNeedsAndPays) {
    // Notebook batteries need 3 lithium, 2 graphite, 2 aluminium and 4 plastic each.
    const AufgabePtr offer = Offer(Produkt::Notebook, 300, 5, 2, 150, 5000);
    Offers({offer});
    Open();
    ASSERT_EQ(Entries().size(), 1u);
    Click(Entries()[0]->node().GetComponent<Button>());
    // The detail view takes the board's place: one closes as the other opens, and the open panel
    // is noted in the controller and in the record.
    EXPECT_FALSE(fm->_AuftragsÜbersichtPanel->shown());
    EXPECT_TRUE(fm->_AuftragsDetailPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::ContractDetailPanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::ContractDetailPanel);
    EXPECT_EQ(fm->_CurrentSelectedContract, offer);
    EXPECT_EQ(record()._CurrentSelectedContract, offer);
    EXPECT_EQ(fm->_ADPBeschreibungsText->text, "300x Akkus für Notebook");
    EXPECT_EQ(fm->_ADPEinkommenText->text, "5000 VELK$");
    // The amounts are the need of one battery times the 300 ordered: 3 * 300 = 900 lithium, 2 *
    // 300 = 600 graphite and aluminium, 4 * 300 = 1200 plastic.
    EXPECT_EQ(fm->_ADPLithiumText->text, "x 900");
    EXPECT_EQ(fm->_ADPGraphitText->text, "x 600");
    EXPECT_EQ(fm->_ADPAluminiumText->text, "x 600");
    EXPECT_EQ(fm->_ADPKunstoffText->text, "x 1200");
    EXPECT_EQ(fm->_ADPMitarbeiterText->text, "x 5");
    EXPECT_EQ(fm->_ADPAusführungsZeitText->text, "2 h");
    EXPECT_EQ(fm->_ADPExperienceText->text, "150");
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(fm->_NeededMachinenAmountTexts[i]->text, "1x");

    // Back to the board: the same single entry.
    Button* back = scenekit::CardOf(*fm->_AuftragsDetailPanel).Find("BackButton")->GetComponent<Button>();
    Click(back);
    EXPECT_FALSE(fm->_AuftragsDetailPanel->shown());
    EXPECT_TRUE(fm->_AuftragsÜbersichtPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::ContractPanel);
    EXPECT_EQ(Entries().size(), 1u);
    EXPECT_EQ(fm->_CurrentSelectedContract, offer) << "the last viewed offer stays selected";
}

TEST_F(Board, OpeningAnOpenBoardMakesNoEntries) {
    Offers({Offer(Produkt::Smartphone, 400, 5, 1, 50, 1000)});
    Open();
    // Called directly on the controller while the panel is already open. A second filling would
    // show as two entries, or as a second row in the table from entry to offer.
    fm->ActivateAuftragsÜbersichtPanel();
    world.Frame(kDt);
    EXPECT_EQ(Entries().size(), 1u);
    EXPECT_EQ(fm->AuftragByObj.Count(), 1);
}

TEST_F(Board, NewOffersWhileOpenLeaveTheBoardEmptyUntilReopened) {
    Open();
    ASSERT_GT(Entries().size(), 0u);
    InFrame([this] { fm->UpdateAufträge(); });
    // The old entries belong to offers that are gone, so they and their table rows are removed at
    // once. New ones are made only when the board is opened again, which is why the counts match
    // after Close and Open.
    EXPECT_EQ(Entries().size(), 0u);
    EXPECT_EQ(fm->AuftragElemByObj.Count(), 0);
    EXPECT_EQ(record()._PossibleContracts, fm->_PossibleContracts);
    Close();
    Open();
    EXPECT_EQ(Entries().size(), static_cast<std::size_t>(fm->_PossibleContracts->Count()));
}

TEST_F(Board, AnEmptyBoardDrawsOffersWhenOpened) {
    // With no offers left, opening draws new ones before it makes the entries. How many is left
    // open here; it matters only that each offer gets an entry.
    fm->_PossibleContracts->Clear();
    Open();
    EXPECT_GT(fm->_PossibleContracts->Count(), 0);
    EXPECT_EQ(Entries().size(), static_cast<std::size_t>(fm->_PossibleContracts->Count()));
}

TEST_F(Board, FirstCloseExplainsTheNextStepOnce) {
    // The opening notices read, as the explanation would wait behind them.
    while (fm->_NotifyPanel->shown())
        InFrame([this] { parts.notifyContinueButton->Click(); });
    Open();
    // Lit by hand so that the close has something to put out. After it the first arrow is dark and
    // the second one lit, which moves the player on to the next step.
    fm->_ArrowsCGS[0]->alpha = 1;
    Close();
    EXPECT_EQ(fm->_NotifyPanelText->text, kFirstCloseNotice);
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_TRUE(fm->_ContractExplanationActivated);
    EXPECT_TRUE(record()._FirstMachineExplenation);
    EXPECT_EQ(fm->_ArrowsCGS[1]->alpha, 1.0f);
    EXPECT_EQ(fm->_ArrowsCGS[0]->alpha, 0.0f);
    EXPECT_FALSE(fm->_AuftragsÜbersichtPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);

    // The label is emptied because it would otherwise still hold the first notice, and a repeated
    // explanation could not be told from the old text.
    fm->_NotifyPanelText->text = "";
    fm->_ArrowsCGS[0]->alpha = 1;
    Open();
    Close();
    EXPECT_EQ(fm->_NotifyPanelText->text, "");
    // The second close gives no text. It only sets this flag and puts out the first arrow, and
    // from the third close on not even that happens.
    EXPECT_TRUE(fm->_SecondContractNoticeActive);
    EXPECT_EQ(fm->_ArrowsCGS[0]->alpha, 0.0f);
    fm->_ArrowsCGS[0]->alpha = 1;
    Open();
    Close();
    EXPECT_EQ(fm->_ArrowsCGS[0]->alpha, 1.0f) << "later closes leave the arrows alone";
}

TEST_F(Board, FirstEntryCarriesTheArrowUntilADetailViewOpens) {
    Offers({Offer(Produkt::Smartphone, 400, 5, 1, 50, 1000), Offer(Produkt::Notebook, 300, 5, 1, 50, 1000)});
    Open();
    const std::vector<AuftragElem*> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(fm->_FirstContractElem, entries[0]);
    EXPECT_EQ(entries[0]->_ArrowCG->alpha, 1.0f);
    EXPECT_EQ(entries[1]->_ArrowCG->alpha, 0.0f);
    // The second entry is clicked on purpose: opening any offer's details puts out the arrow,
    // though it sits on the first entry.
    Click(entries[1]->node().GetComponent<Button>());
    EXPECT_EQ(entries[0]->_ArrowCG->alpha, 0.0f);
    EXPECT_FALSE(fm->_FirstDetailsArrow);
    EXPECT_FALSE(record()._FirstDetailsArrow);
}

TEST_F(Board, AcceptArrowPointsAtTheButtonDuringTheFirstContract) {
    Offers({Offer(Produkt::Smartphone, 400, 5, 1, 50, 1000)});
    Open();
    Close(); // the explanation is given now
    Open();
    // The arrow appears in the first contract's stage: the explanation has been given by the first
    // close, and this flag is still false when the detail view opens.
    fm->_SecondContractNoticeActive.setWithoutRecord(false);
    Click(Entries()[0]->node().GetComponent<Button>());
    EXPECT_EQ(fm->_ContractAcceptArrow->alpha, 1.0f);
}

TEST_F(Board, ReadinessCirclesNeedProductionPlanning) {
    Offers({Offer(Produkt::Smartphone, 100, 3, 1, 50, 1000)});
    (*fm->_PossibleContracts)[0]->_NeededAmountMachines =
        std::make_shared<List<std::int32_t>>(List<std::int32_t>{1, 1, 1});
    Open();
    AuftragElem* entry = Entries()[0];
    // The colour an entry has before any update. Without production planning it must stay, even
    // though UpdateContractInfos runs with enough workers for the offer.
    const Color untouched = entry->_InfoCircleImages[0]->color;
    fm->_ArbeiterAnzahl.setWithoutRecord(10);
    fm->UpdateContractInfos();
    EXPECT_EQ(entry->_RessourcesInfoPanels[0]->alpha, 0.0f);
    for (Image* circle : entry->_InfoCircleImages)
        EXPECT_EQ(circle->color, untouched);
    Close();

    // Bought: new entries show the circles, and every update recolours them.
    fm->_ProductionPlaningBought.setWithoutRecord(true);
    // Reopening the board reuses existing entries, so the one made before the purchase has to go.
    // Drawing new offers removes it, and Offers then puts the known offer in place of the drawn
    // ones.
    InFrame([this] { fm->UpdateAufträge(); });
    Offers({Offer(Produkt::Smartphone, 100, 3, 1, 50, 1000)});
    AufgabePtr offer = (*fm->_PossibleContracts)[0];
    // With the counts filled in by hand the offer is not shrunk at the first look. It stays at 100
    // batteries, on which the stock figures below rely.
    offer->_NeededAmountMachines = std::make_shared<List<std::int32_t>>(List<std::int32_t>{1, 1, 1});
    Open();
    entry = Entries()[0];
    EXPECT_EQ(entry->_RessourcesInfoPanels[0]->alpha, 1.0f);
    const Color yes = entry->_EnoughColor, no = entry->_NotEnoughColor;
    fm->_ArbeiterAnzahl.setWithoutRecord(2);
    fm->UpdateContractInfos();
    // The circles stand for machines, materials and workers, in this order, and are judged
    // independently of each other.
    EXPECT_EQ(entry->_InfoCircleImages[0]->color, no) << "no machines";
    EXPECT_EQ(entry->_InfoCircleImages[1]->color, no) << "no materials";
    EXPECT_EQ(entry->_InfoCircleImages[2]->color, no) << "two workers for three";

    // Smartphone batteries: 2 lithium, 1 graphite, 1 aluminium, 3 plastic each.
    fm->_CurrentLithiumAmount.setWithoutRecord(200);
    fm->_CurrentGraphitAmount.setWithoutRecord(100);
    fm->_CurrentAluminiumAmount.setWithoutRecord(100);
    fm->_CurrentKunstoffAmount.setWithoutRecord(300);
    fm->_ArbeiterAnzahl.setWithoutRecord(3);
    Close();
    EnterBuildMode();
    SetMoney(100000);
    PlaceAt(0, {2, 10});
    PlaceAt(1, {7, 10});
    // The entry outlives the closing of the board, so its circles can still be read through the
    // same pointer while machines are placed.
    EXPECT_EQ(entry->_InfoCircleImages[0]->color, no) << "no machine of type 3 yet";
    // Placing refreshes the circles before the new machine is on the floor's
    // tables, so the circle catches up at the next refresh: opening the board.
    PlaceAt(2, {12, 10});
    EXPECT_EQ(entry->_InfoCircleImages[0]->color, no);
    Open();
    EXPECT_EQ(entry->_InfoCircleImages[0]->color, yes);
    EXPECT_EQ(entry->_InfoCircleImages[1]->color, yes);
    EXPECT_EQ(entry->_InfoCircleImages[2]->color, yes);
    // The refresh that turns the machine circle also stores the chosen machines in the offer, one
    // for each needed, with the third type last.
    ASSERT_EQ(offer->_NeededMachines->Count(), 3);
    EXPECT_EQ((*offer->_NeededMachines)[2], PlacedMachine(Maschine::Maschine3, Position(12, 10)));
    // One unit below the 300 needed. Exactly enough counts as enough, and a single unit less turns
    // the circle back.
    fm->_CurrentKunstoffAmount.setWithoutRecord(299);
    fm->UpdateContractInfos();
    EXPECT_EQ(entry->_InfoCircleImages[1]->color, no);
}

TEST_F(Board, NeededMachinesMarkWhatIsMissing) {
    EnterBuildMode();
    SetMoney(100000);
    PlaceAt(0, {2, 10});
    PlaceAt(1, {7, 10});
    AufgabePtr offer = Offer(Produkt::Notebook, 300, 7, 1, 50, 1000); // 2, 1, 1 machines
    const ListPtr<PlacedMachine> chosen = fm->getNeededMachinesForContract(offer);
    // The result has one place for each needed machine, grouped by type: 2 + 1 + 1 = 4. The floor
    // has one machine of the first type and one of the second, so places 1 and 3 stay unfilled.
    ASSERT_EQ(chosen->Count(), 4);
    // An unfilled place is marked with type None at (-1, -1) and not left out, so the length of
    // the list tells the need and not what was found. Code that goes through the list has to
    // expect this mark.
    const PlacedMachine missing{Maschine::None, Position(-1, -1)};
    EXPECT_EQ((*chosen)[0], PlacedMachine(Maschine::Maschine1, Position(2, 10)));
    EXPECT_EQ((*chosen)[1], missing);
    EXPECT_EQ((*chosen)[2], PlacedMachine(Maschine::Maschine2, Position(7, 10)));
    EXPECT_EQ((*chosen)[3], missing);
    // Asking for the machines directly leaves the order size alone, unlike the board's first look,
    // which may shrink an offer.
    EXPECT_EQ(offer->anzahl, 300) << "no size adjustment here";
}

} // namespace
} // namespace akk::testing
