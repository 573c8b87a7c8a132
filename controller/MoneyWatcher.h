#pragma once
// What shows changes of money on screen (the rising amounts, the coins flying
// home, the counter's blink) hears of each from the controller's money
// operations as it happens: what was paid or earned, and where.
#include "view/Object.h"

#include <cstdint>
#include <vector>

namespace akk {

class MoneyWatcher : public Component {
public:
    // `change` came in (negative: was paid) at `at`: the button tapped, the
    // coin, the machine put down or sold back; nothing for money no tap
    // caused.
    virtual void MoneyChanged(std::int32_t change, const Node* at) = 0;
    // A purchase of `price` the money did not cover by `missing`.
    virtual void MoneyRefused(std::int32_t price, std::int64_t missing) = 0;
    // The payout coins being collected, told while they still stand where
    // they were shown.
    virtual void CoinsCollected(const std::vector<GameObject>& coins) = 0;
    // Starting over: the money is a new game's, and nothing was paid.
    virtual void MoneyStartedOver() = 0;
};

} // namespace akk
