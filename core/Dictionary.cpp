/*
 * Chooses bucket counts for the hash table. hashPrime takes the first listed prime that is large
 * enough and searches by trial division only beyond the list; expandPrime passes it twice the old
 * size, so a full table of 7 asks for 14 and gets 17.
 */
#include "core/Dictionary.h"

#include <array>

namespace akk::detail {

namespace {
constexpr std::array<std::int32_t, 72> kPrimes{
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool isPrime(std::int32_t n) {
    if ((n & 1) == 0)
        return n == 2;
    for (std::int32_t d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}
} // namespace

std::int32_t hashPrime(std::int32_t minimum) {
    for (std::int32_t p : kPrimes)
        if (p >= minimum)
            return p;
    // Setting the lowest bit starts the search at an odd number, and steps of 2 then skip the even
    // ones.
    for (std::int32_t n = minimum | 1; n < 0x7fffffff; n += 2)
        if (isPrime(n) && (n - 1) % 101 != 0)
            return n;
    return minimum;
}

std::int32_t expandPrime(std::int32_t oldSize) {
    return hashPrime(2 * oldSize);
}

} // namespace akk::detail
