/*
 * Puts the manager's tables into a chosen state, then asks for its event decision directly and
 * reads back the answer and the notice. Struck, Bought and AtLevel write straight to the manager's
 * fields, so a test calls them before Ask. Contract supplies a contract in which only the hours
 * vary.
 */
#pragma once
// The real factory scene with helpers to mark events struck, modules bought,
// and to ask the event catalogue directly.
#include "contracts/ContractsFixture.h"

#include <tuple>
#include <utility>
#include <vector>

namespace akk::testing {

class EventsFixture : public ContractsFixture {
protected:
    using Answer = std::tuple<bool, float, bool>;

    void Struck(std::int32_t level, std::int32_t index, bool value = true) {
        fm->EreignissePerLevelActivated->at(level)->Set(index, value);
    }
    bool IsStruck(std::int32_t level, std::int32_t index) const {
        return (*fm->EreignissePerLevelActivated->at(level))[index];
    }
    std::int32_t StruckCount() const {
        std::int32_t n = 0;
        // Levels are keys from 1 to 5 with three flags each, so a full table counts 15.
        for (std::int32_t l = 1; l <= 5; ++l)
            for (std::int32_t i = 0; i < 3; ++i)
                n += IsStruck(l, i);
        return n;
    }
    void Bought(std::int32_t module) { fm->MESProductBought->Set(module, true); }
    // Neither value reaches the record, so a test that also reads the record must set it there
    // itself.
    void AtLevel(std::int32_t level, std::int32_t finished) {
        fm->_LevelIndex.setWithoutRecord(level);
        fm->_FinishedContracts.setWithoutRecord(finished);
    }
    AufgabePtr Contract(float hours = 1) {
        return std::make_shared<Aufgabe>(Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 10, 2,
                                         hours, 100.0f, 1000.0f);
    }
    Answer Ask(const AufgabePtr& c, float t, float s) { return fm->ManageContractEreignisse(c, t, s); }
    bool NoticeShown() const { return fm->_NotifyPanel->shown(); }
    const std::string& NoticeText() const { return fm->_NotifyPanelText->text; }
    const std::string& EventText(std::int32_t level, std::int32_t index) const {
        return (*fm->EreignissePerLevel->at(level))[index];
    }
    void HideNotice() { PutAwayMessages(); }
};

} // namespace akk::testing
