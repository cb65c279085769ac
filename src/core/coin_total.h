#pragma once

#include <functional>

namespace sudsy {

// The player's coin total ("TotalCoins"), shared by the race, the rewarded video and the selection screen. It never
// reads below 0 (a negative stored value counts as 0) and stops at the largest int rather than overflowing.
class CoinTotal {
public:
    static int Get();
    // Adds amount (0 or more) and returns the stored total.
    static int Add(int amount);
    // Takes price from the total and makes the purchase's own writes in the same store transaction, so that both
    // land or neither does (a kill in between leaves the store as it was). False, with nothing written, when the
    // total is below the price, the price is negative or the store refused the writes.
    static bool Spend(int price, const std::function<void()>& purchase);
};

} // namespace sudsy
