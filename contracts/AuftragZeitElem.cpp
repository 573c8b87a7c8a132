/*
 * Writes each text straight into its label and keeps no copy, so an update for an unset label is
 * simply lost.
 */
#include "contracts/AuftragZeitElem.h"

#include <string>

namespace akk {

void AuftragZeitElem::SetAuftragsBeschreibung(const std::string& text) {
    if (_AuftragsBeschreibungsText)
        _AuftragsBeschreibungsText->text = text;
}

void AuftragZeitElem::UpdateAuftragsProzent(std::int32_t prozent) {
    if (_AuftragsProzentText)
        _AuftragsProzentText->text = std::to_string(prozent) + " %";
}

} // namespace akk
