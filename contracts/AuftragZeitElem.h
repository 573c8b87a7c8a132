#pragma once
// One entry of the running-contracts panel: the contract's description and
// how far it has got, in percent.
#include "view/Components.h"

#include <cstdint>
#include <string>

namespace akk {

class AuftragZeitElem : public Component {
public:
    // Scene configuration of the entry template.
    TextLabel* _AuftragsProzentText = nullptr;
    TextLabel* _AuftragsBeschreibungsText = nullptr;

    void SetAuftragsBeschreibung(const std::string& text);
    void UpdateAuftragsProzent(std::int32_t prozent);
};

} // namespace akk
